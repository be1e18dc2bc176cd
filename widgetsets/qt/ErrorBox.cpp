#include "widgetsets/qt/ErrorBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

QString ErrorBoxShownText(const QString& text, bool* cut)
{
    const QByteArray message = text.toUtf8();
    return QString::fromStdString(::ErrorBoxShownText(std::string_view(message.constData(), message.size()), cut));
}

namespace {

// Ctrl+C in the error box copies the whole report: caption, text and
// buttons between rules, the message uncut even where the box shows it cut
// (docs/behaviour.md). Qt's message box does that only on Windows.
class ErrorMessageBox : public QMessageBox {
public:
    explicit ErrorMessageBox(QString fullText) : fullText_(std::move(fullText)) {}

protected:
    // Some window managers (openbox) keep a minimise box on every dialog.
    // Minimised, the box would leave the windows it blocks refusing input
    // for no visible reason, so it comes straight back.
    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && isMinimized())
            QTimer::singleShot(0, this, [this] {
                if (isMinimized()) {
                    showNormal();
                    raise();
                    activateWindow();
                }
            });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event != QKeySequence::Copy) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        const QString rule = QStringLiteral("---------------------------\n");
        QString copied = rule + windowTitle() + u'\n' + rule + fullText_ + u'\n' + rule;
        for (const QAbstractButton* button : buttons())
            copied += button->text().remove(u'&') + QStringLiteral("   ");
        copied += u'\n' + rule;
        QGuiApplication::clipboard()->setText(copied);
    }

private:
    QString fullText_;  // the whole message, also when the box shows it cut
};

}  // namespace

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& caption, const QString& text)
{
    auto box = std::make_unique<ErrorMessageBox>(text);
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(caption);
    // A message may hold what the user typed: never read it as markup.
    box->setTextFormat(Qt::PlainText);
    // A cut message is copied whole with Ctrl+C; details would add a second
    // button that Enter could press instead of OK.
    box->setText(ErrorBoxShownText(text));
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    // A box that could be minimised would leave every window of the
    // program refusing input for no visible reason.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    return box;
}

void ShowErrorBox(const QString& caption, const QString& text)
{
    // Application-modal: every window of the program takes no input while
    // the box is open, but all of them go on painting.
    auto box = MakeErrorBox(caption, text);
    box->exec();
}
