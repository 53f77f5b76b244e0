/*
 * Both boxes share setUp for modality, title and plain text, then add their own icon and buttons,
 * run through runModal and map the button pressed to a small answer enum.
 */
#include "platform/message_box.h"

#include "platform/form.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

void setUp(QMessageBox& box, const QString& text, const QString& title)
{
    // Application modality blocks input to every other window of the program until the box closes.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(title);
    // Messages quote stored names and paths: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

}  // namespace

MsgAnswer MessageBox(const QString& text, MsgIcon icon, const QString& title)
{
    QMessageBox box(Forms::active());
    setUp(box, text, title);
    switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (icon == MsgIcon::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // With No as the escape button, Escape or the close button reports No.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int answer = runModal(box);
    // Boxes other than questions have only OK, so they answer Ok whatever closed them.
    if (icon != MsgIcon::Question) return MsgAnswer::Ok;
    return answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

RetryAnswer RetryOrQuit(const QString& text, const QString& title)
{
    QMessageBox box(Forms::active());
    setUp(box, text, title);
    box.setIcon(QMessageBox::Warning);
    QPushButton* retry = box.addButton(QMessageBox::Retry);
    QPushButton* quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    box.setDefaultButton(retry);
    box.setEscapeButton(quit);
    runModal(box);
    // Any outcome but a click on Retry, Escape included, counts as Quit.
    return box.clickedButton() == retry ? RetryAnswer::Retry : RetryAnswer::Quit;
}

}  // namespace platform
