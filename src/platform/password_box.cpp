/*
 * Creates a masked line edit at a given place; the style sheet fixes its mask character over the
 * style's own.
 */
#include "platform/password_box.h"

#include <QLineEdit>

namespace platform {

QLineEdit* makePasswordBox(QWidget* parent, const QRect& geometry)
{
    auto* box = new QLineEdit(parent);
    box->setGeometry(geometry);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    return box;
}

}  // namespace platform
