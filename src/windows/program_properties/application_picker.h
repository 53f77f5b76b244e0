#pragma once

#include "core/program_search.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QLineEdit;
class QListView;
class QPushButton;
template <class Window>
class FindItemsModel;

// Choose a Program: the installed applications with their icons and names, narrowed as the user
// types by the matching Find uses, and "Other file..." for any file the user may start. Modal;
// opened by Program Properties' Browse....
class ApplicationPicker : public QDialog {
    Q_OBJECT
public:
    explicit ApplicationPicker(QWidget* parent);
    ~ApplicationPicker() override;

    // Asks for a program: the launcher file of the application chosen, or the file "Other
    // file..." chose; an empty text when the user cancels.
    static QString choose(QWidget* parent);

    // Asks for any file the user may start; an empty text when the user cancels. Tests replace
    // it; by default it is the "Browse for Program" file dialog.
    using OtherFileChooser = std::function<QString(QWidget* parent)>;
    static OtherFileChooser chooseOtherFile;

    // Controls.
    QLineEdit* Query;
    QListView* Applications;
    QPushButton* OtherFile;
    QPushButton* OK;
    QPushButton* Cancel;

    // The lines shown, in order.
    int lineCount() const { return int(order_.size()); }
    const FindItem& line(int row) const { return items_[order_[row]]; }
    // The chosen line, or -1.
    int chosenLine() const;
    // What the dialog was closed with: a file, or empty.
    QString chosenFile() const { return chosenFile_; }

    // Handlers.
    void Query_Change();
    void Applications_Change();
    void Applications_DblClick(int row);
    void OK_Click();
    void OtherFile_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void showMatches();
    void choose(int row);
    bool moveChoice(int key);
    void closeWith(const QString& file);

    std::vector<FindItem> items_;
    std::vector<int> order_;
    FindItemsModel<ApplicationPicker>* model_;
    QString chosenFile_;
};
