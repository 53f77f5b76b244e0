/*
 * Shows user text as plain text, shortened by shownPart; window captions keep their full text in a
 * property and escape Qt's modified-marker placeholder in the title.
 */
#include "platform/plain_text.h"

#include <QVariant>

namespace platform {

namespace {

const char* const kCaptionProperty = "vantorPlainCaption";
const QString kModifiedMark = QStringLiteral("[*]");

QString escapedCaption(const QString& caption)
{
    QString title = shownPart(caption);
    // Qt reads "[*]" in a window title as the modified marker and shows a doubled "[*][*]" as a
    // literal "[*]", so doubling keeps the caption exact.
    return title.replace(kModifiedMark, kModifiedMark + kModifiedMark);
}

}  // namespace

QString shownPart(const QString& value)
{
    if (value.size() <= kShownCharacters) return value;
    qsizetype cut = kShownCharacters;
    // A cut after a high surrogate would split a pair; the result is at most kShownCharacters
    // units plus the ellipsis.
    if (value[cut - 1].isHighSurrogate()) --cut;  // never half a character
    return value.left(cut) + QChar(0x2026);
}

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void PlainLabel::setText(const QString& value)
{
    value_ = value;
    QLabel::setText(shownPart(value));
}

void setPlainCaption(QWidget* window, const QString& caption)
{
    window->setProperty(kCaptionProperty, caption);
    window->setWindowTitle(escapedCaption(caption));
}

QString plainCaption(const QWidget* window)
{
    const QString caption = window->property(kCaptionProperty).toString();
    // The title may have been set directly since.
    return escapedCaption(caption) == window->windowTitle() ? caption : window->windowTitle();
}

QLabel* makePlainLabel(QWidget* parent, const QRect& geometry, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace platform
