// A text that sizes itself: to the extent of its text in its font, plus a
// fixed extra for a border. It keeps its left and top and follows every
// change of its text or font (a font inherited from the window included).
#pragma once

#include <QLabel>
#include <QString>

class TAutoSizeText : public QLabel {
    Q_OBJECT

public:
    // Sets the text and sizes the control to it.
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

    // The size the control takes for its current text and font.
    QSize AutoSizeExtent() const;

protected:
    TAutoSizeText(QWidget* parent, int extra);
    void changeEvent(QEvent* event) override;

private:
    void AdjustBounds();

    int extra_;
};
