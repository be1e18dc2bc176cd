// A push button that is neither default nor cancel button: Space and Enter
// press it while it has the focus, and the arrow keys move the focus among
// the controls of its own parent (its group box), wrapping around.
#pragma once

#include <QPushButton>

class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveFocusInParent(bool forward);
};
