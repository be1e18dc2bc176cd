// The yardstick for the program's start-up: the least a Qt Widgets program
// does to put a window on the screen. It shows one empty window of the
// main window's size and ends as soon as that window has been painted.
#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace {

class FirstPaintWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_)
            return;
        painted_ = true;
        // Queued, so that it runs once the painting is on the screen.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FirstPaintWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(541, 430);
    window.move(148, 106);
    window.show();
    return application.exec();
}
