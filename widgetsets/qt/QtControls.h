// The Qt controls beneath the components that need more than Qt's own:
// each passes what the user does to its component.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QValidator>
#include <QWidget>

class TControl;

// A push button that offers its keys to its component first (Enter, the
// arrow keys); Qt's own Space still presses it.
class QtButton : public QPushButton {
    Q_OBJECT

public:
    QtButton(QWidget* parent, TControl& control);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TControl& control_;
};

// A label or static text: shown as it stands (no markup, no access keys,
// one line), its background painted where it has a colour of its own. Its
// component sizes it, also when Qt maps its font to another face.
class QtText : public QLabel {
    Q_OBJECT

public:
    QtText(QWidget* parent, TControl& control);

protected:
    void changeEvent(QEvent* event) override;

private:
    TControl& control_;
};

// A control that its component draws itself (the shape, the image). It
// has no background of its own: where the component does not paint, what
// lies beneath shows.
class QtPaintBox : public QWidget {
    Q_OBJECT

public:
    QtPaintBox(QWidget* parent, TControl& control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TControl& control_;
};

// Keeps an entry box to one line (TEdit::SingleLine) whatever brings text
// into it: Qt runs a box's validator after every change and takes the text
// it hands back.
class QtSingleLine : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
