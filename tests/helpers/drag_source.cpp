// A small window that offers its files for dragging, as a file manager does: press on it and
// move. Used to drive a real drag and drop under Xvfb with xdotool.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {

class DragSource : public QLabel {
public:
    explicit DragSource(const QStringList& files)
        : QLabel(files.join(QLatin1Char('\n'))), files_(files)
    {
        setMargin(12);
        setWindowTitle(QStringLiteral("Drag source"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton)) return;
        if ((event->position().toPoint() - pressedAt_).manhattanLength()
            < QApplication::startDragDistance()) {
            return;
        }
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& file : files_) urls << QUrl::fromLocalFile(file);
        data->setUrls(urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction done =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        qInfo("drop action %d", int(done));
    }

private:
    QStringList files_;
    QPoint pressedAt_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    DragSource source(app.arguments().mid(1));
    source.move(700, 40);
    source.show();
    return app.exec();
}
