#pragma once

#include "platform/form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Enter Password: stands between the main menu and a protected section, and opens that section
// when the typed password is the stored one.
class Password1 : public platform::Form {
    Q_OBJECT
public:
    Password1();

    QLabel* Image1;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command2;  // OK
    QPushButton* Command1;  // Cancel

    // Hidden cells.
    QString Label2;  // the stored password (its hash), or "^^" when none is stored
    QString Label3;  // the section to open: "myprograms" or "settings"

    void Command2_Click();
    void Command1_Click();

protected:
    void load() override;

private:
    // Opens the section that Label3 names; false for a tag that names none.
    bool openTarget();
};
