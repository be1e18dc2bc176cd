#include "app/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

QString ErrorBoxShownText(const QString& text, bool* cut)
{
    // The box grows with its text, so a long message is cut to what a
    // screen can hold, and a long word gets places where the line may break
    // (a zero-width space) instead of widening the box past the screen.
    QString shown;
    int lines = 1;
    int word = 0;
    qsizetype i = 0;
    for (; i < text.size() && i < ErrorBoxShownLimit; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            if (++lines > ErrorBoxShownLines)
                break;
            word = 0;
        } else if (c.isSpace()) {
            word = 0;
        } else if (++word > ErrorBoxWordLimit && !c.isLowSurrogate()) {
            shown += QChar(0x200B);
            word = 1;
        }
        shown += c;
    }
    const bool left = i < text.size();
    if (left)
        shown += QChar(0x2026);
    if (cut)
        *cut = left;
    return shown;
}

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& caption, const QString& text)
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(caption);
    // A message may hold what the user typed: never read it as markup.
    box->setTextFormat(Qt::PlainText);
    bool cut = false;
    box->setText(ErrorBoxShownText(text, &cut));
    if (cut)
        box->setDetailedText(text);  // the whole message, in a scrolling field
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
