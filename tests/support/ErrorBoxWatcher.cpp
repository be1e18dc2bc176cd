/*
 * Polls for an active modal message box, copies its state into seen_ and closes it, so that the
 * blocked code which opened it can go on. The timer stops at the first visible box, so one watcher
 * deals with one box.
 */
#include "tests/support/ErrorBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace conversor::test_support {

namespace {

SeenErrorBox Read(const QMessageBox& box)
{
    SeenErrorBox seen;
    seen.seen = true;
    seen.caption = box.windowTitle();
    seen.text = box.text();
    seen.detailedText = box.detailedText();
    seen.format = box.textFormat();
    // Qt's internal object name for the text label; if it is not found, labelText stays empty.
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.labelText = label->text();
        seen.labelFormat = label->textFormat();
    }
    seen.icon = box.icon();
    seen.buttons = box.standardButtons();
    seen.buttonCount = box.buttons().size();
    seen.modality = box.windowModality();
    if (const QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        seen.okVisible = ok->isVisible();
        seen.okInsideBox = box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size()));
        seen.okOnScreen = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        seen.okIsDefault = box.defaultButton() == ok;
    }
    seen.flags = box.windowFlags();
    seen.frame = box.frameGeometry();
    seen.screen = box.screen()->availableGeometry();
    return seen;
}

}  // namespace

// The box runs its own event loop, in which the timer goes on firing.
ErrorBoxWatcher::ErrorBoxWatcher()
{
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(20);
}

void ErrorBoxWatcher::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    poll_.stop();
    // Must come before the click: once closed, the box would report its OK button as hidden, and
    // its opener may destroy it.
    seen_ = Read(*box);
    // A box without an OK button is closed through done(), so the test does not hang.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->done(0);
}

}  // namespace conversor::test_support
