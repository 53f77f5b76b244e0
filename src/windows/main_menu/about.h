#pragma once

#include "platform/form.h"

#include <QString>

class QLabel;
class QPushButton;

namespace platform {
class ControlEvents;
}

// Who makes Vantor III, as the About box names them. Neutral texts; the addresses lie in the
// domain reserved for examples.
namespace Maker {
inline const QString kName = QStringLiteral("Example Labs");
inline const QString kCopyright = QStringLiteral("Copyright \u00a9 2026 Example Labs");
inline const QString kMailAddress = QStringLiteral("labs@example.org");
inline const QString kWebAddress = QStringLiteral("www.example.org");
}  // namespace Maker

// About Vantor III: the version, the maker's mail and web links, and the system information.
class About : public platform::Form {
    Q_OBJECT
public:
    About();

    QLabel* Label4;         // mail link
    QLabel* Label5;         // web link
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // System Info...

    void Command1_Click();
    void Command2_Click();
    void Label4_Click();
    void Label5_Click();

protected:
    void load() override;

private:
    void buildTexts();
    QLabel* makeLink(const QString& text, QPoint at);

    platform::ControlEvents* linkEvents_;
};
