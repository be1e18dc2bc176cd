// Texts that size themselves: a label to the extent of its text in its
// font, a static text to that extent plus four times the border width and
// height. Both keep their left and top, and follow every change of their
// text or font (a font inherited from the window included).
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

class TLabel : public TAutoSizeText {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent) : TAutoSizeText(parent, 0) {}
};

class TStaticText : public TAutoSizeText {
    Q_OBJECT

public:
    // The system's border is one pixel wide and high.
    static constexpr int BorderWidth = 1;

    explicit TStaticText(QWidget* parent) : TAutoSizeText(parent, 4 * BorderWidth) {}
};
