// Renders the project's SVG drawings to the PNG or BMP files the program embeds:
//   render_svg input.svg output.png [width height]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3) return 2;
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) return 3;
    QSize size = svg.defaultSize();
    if (argc >= 5) size = QSize(atoi(argv[3]), atoi(argv[4]));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    const QString output = QString::fromLocal8Bit(argv[2]);
    // A BMP is for an opaque picture that must load fast: no alpha, no compression.
    if (output.endsWith(QLatin1String(".bmp")))
        image = image.convertToFormat(QImage::Format_RGB888);
    return image.save(output) ? 0 : 4;
}
