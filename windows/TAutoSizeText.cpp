#include "windows/TAutoSizeText.h"

#include <QEvent>
#include <QFontMetrics>

TAutoSizeText::TAutoSizeText(QWidget* parent, int extra)
    : QLabel(parent), extra_(extra)
{
    // The texts are shown as they stand: no markup, no access keys, one line.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setFocusPolicy(Qt::NoFocus);
    // The background is painted, in the parent's colour unless one is set.
    setAutoFillBackground(true);
}

void TAutoSizeText::SetCaption(const QString& caption)
{
    setText(caption);
    AdjustBounds();
}

QSize TAutoSizeText::AutoSizeExtent() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + extra_, metrics.height() + extra_};
}

void TAutoSizeText::AdjustBounds()
{
    resize(AutoSizeExtent());
}

void TAutoSizeText::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}
