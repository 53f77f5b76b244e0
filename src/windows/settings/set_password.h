#pragma once

#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Set Password: stores a new password after checking the old one.
class SetPassword : public platform::Form {
    Q_OBJECT
public:
    SetPassword();

    QLineEdit* Text3;       // old password
    QLineEdit* Text2;       // new password
    QLineEdit* Text1;       // new password again
    QPushButton* Command2;  // OK
    QPushButton* Command1;  // Cancel

    void Command2_Click();
    void Command1_Click();

protected:
    void load() override;
};
