// The real error box, looked at while it is open and closed with its OK
// button, for the tests that let the program show it instead of capturing
// the report.
#pragma once

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QTimer>

namespace conversor::test_support {

// What the error box looked like while it was open.
struct SeenErrorBox {
    bool seen = false;
    QString caption, text, detailedText;
    Qt::TextFormat format = Qt::AutoText;
    // The label that shows the text, as the user reads it.
    QString labelText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    Qt::WindowModality modality = Qt::NonModal;
    bool okVisible = false;
    bool okInsideBox = false;
    bool okIsDefault = false;     // Enter presses OK
    Qt::WindowFlags flags;        // which frame buttons the box asks for
    QRect okOnScreen, frame, screen;  // global; screen is the available part

    bool FitsScreen() const { return frame.width() <= screen.width() && frame.height() <= screen.height(); }
    bool OkReachable() const { return okVisible && okInsideBox; }
};

// From its making until it goes, watches for the modal error box; once the
// box is open it is read and closed with its OK button, so the code that
// opened it returns. Make it just before the action that opens the box.
class ErrorBoxWatcher {
public:
    ErrorBoxWatcher();
    ErrorBoxWatcher(const ErrorBoxWatcher&) = delete;
    ErrorBoxWatcher& operator=(const ErrorBoxWatcher&) = delete;

    const SeenErrorBox& Seen() const { return seen_; }

private:
    void Poll();

    QTimer poll_;
    SeenErrorBox seen_;
};

}  // namespace conversor::test_support
