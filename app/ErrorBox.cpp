#include "app/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& caption, const QString& text)
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(caption);
    // A message may hold what the user typed: never read it as markup.
    box->setTextFormat(Qt::PlainText);
    // Selectable text lets the box wrap a long word anywhere instead of
    // growing wider than the screen, and lets the user copy the message.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (text.size() > ErrorBoxShownLimit) {
        box->setText(text.left(ErrorBoxShownLimit) + QChar(0x2026));
        box->setDetailedText(text);
    } else {
        box->setText(text);
    }
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void ShowErrorBox(const QString& caption, const QString& text)
{
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();

    // Application-modal: every window of the program takes no input while
    // the box is open, but all of them go on painting.
    auto box = MakeErrorBox(caption, text);
    box->exec();
    box.reset();

    if (active && active->isVisible())
        active->activateWindow();
    if (focus && focus->isVisible())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}
