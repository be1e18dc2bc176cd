// A filled rectangle with an optional outline, painted over whatever lies
// beneath it in its parent.
#pragma once

#include <QColor>
#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT

public:
    explicit TShape(QWidget* parent);

    QColor BrushColor() const { return brushColor_; }
    void SetBrushColor(const QColor& colour);
    // Off: no outline is drawn and the fill reaches the edges.
    bool PenVisible() const { return penVisible_; }
    void SetPenVisible(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brushColor_ = Qt::white;
    bool penVisible_ = true;
};
