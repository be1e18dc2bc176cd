// The application title and the start state, both read from what the
// system hands the program at start-up.
#include <QtTest>

#include "components/ApplicationTitle.h"
#include "widgetsets/qt/Platform.h"
#include "widgetsets/qt/StartState.h"

class TitleTest : public QObject {
    Q_OBJECT

private slots:
    void title_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "POLAR.EXE" << "Polar";
        QTest::newRow("cut at the first full stop") << "conv.polar.exe" << "conv";
        QTest::newRow("no full stop") << "Conversor" << "Conversor";
        QTest::newRow("directories") << "/usr/bin/Conversor.bin" << "Conversor";
        QTest::newRow("backslash directories") << "C:\\Archivos\\POLAR.EXE" << "Polar";
        QTest::newRow("full stop in a directory") << "/opt/app.d/CONVERSOR" << "Conversor";
        QTest::newRow("non-ASCII") << QStringLiteral("ÉXITO.EXE") << QStringLiteral("Éxito");
        QTest::newRow("first character kept lower") << "conversor" << "conversor";
        QTest::newRow("first character outside the BMP")
            << QStringLiteral("\U0001D400ABC.exe") << QStringLiteral("\U0001D400abc");
        QTest::newRow("hidden file") << "/home/u/.CONV" << "";
        QTest::newRow("empty") << "" << "";
    }

    void title()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        // Lower case as Qt's widgetset gives it: the full Unicode rules.
        const auto lowerCase = [](std::string_view text) {
            return QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toStdString();
        };
        QCOMPARE(QString::fromStdString(ApplicationTitle(path.toStdString(), lowerCase)), title);
    }

    void startState_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("state");
        QTest::newRow("nothing") << QStringList{"conversor"} << int(Qt::WindowNoState);
        QTest::newRow("ignored") << QStringList{"conversor", "file.txt", "-x"} << int(Qt::WindowNoState);
        QTest::newRow("iconic") << QStringList{"conversor", "-iconic"} << int(Qt::WindowMinimized);
        QTest::newRow("minimized") << QStringList{"conversor", "--minimized"} << int(Qt::WindowMinimized);
        QTest::newRow("maximized") << QStringList{"conversor", "--maximized"} << int(Qt::WindowMaximized);
        QTest::newRow("last wins") << QStringList{"conversor", "--maximized", "-iconic"} << int(Qt::WindowMinimized);
        QTest::newRow("program name is no option") << QStringList{"--maximized"} << int(Qt::WindowNoState);
    }

    void startState()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, state);
        QCOMPARE(int(StartStateFromArguments(arguments)), state);
    }

    void platform_data()
    {
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("X11 session") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("xcb");
        QTest::newRow("Wayland with Xwayland")
            << QByteArray() << QByteArray(":1") << QByteArray("wayland-0") << QByteArray("xcb");
        QTest::newRow("Wayland alone")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland");
        QTest::newRow("the user's choice wins")
            << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("no display: Qt's own message")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }

    void platform()
    {
        QFETCH(QByteArray, qpaPlatform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, chosen);
        QCOMPARE(PlatformForSession(qpaPlatform, display, waylandDisplay), chosen);
    }
};

QTEST_APPLESS_MAIN(TitleTest)
#include "tst_title.moc"
