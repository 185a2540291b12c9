// Every fixed-size window under a real Wayland compositor (tests/support/with_weston.sh):
// maximized, as the title bar's button does, and back, the compositor keeps the program (a
// wrong answer to its configure ends the connection, and the program with it).
#include "support/window_fixture.h"
#include "ui/birthday/gebcheck.h"
#include "ui/main_window/starty.h"
#include "ui/main_window/velmora.h"
#include "ui/options/optionen.h"
#include "ui/platform/choice_dialog.h"
#include "ui/sort/sortieren.h"
#include "ui/sync/sync_window.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// A round trip through the compositor: a new surface is exposed only after it has answered
// everything asked before it.
void roundTrip() {
    QWidget probe;
    probe.setWindowFlag(Qt::ToolTip);
    probe.resize(8, 8);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
}

// Maximized with the title bar's button and back: the compositor keeps the program, and the
// window is never smaller than its contents.
void maximizeAndBack(QWidget& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize size = window.size();
    // What the maximize button of the title bar does.
    window.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_VERIFY(window.width() > size.width() || window.height() > size.height());
    roundTrip(); // the configure answered and a frame committed
    window.windowHandle()->setWindowStates(Qt::WindowNoState);
    roundTrip();
    roundTrip();
    QVERIFY(window.width() >= size.width() && window.height() >= size.height());
    QVERIFY(!(window.windowHandle()->windowStates() & Qt::WindowMaximized));
}

} // namespace

class TestWaylandWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fixedWindowsMaximizeAndBack();
};

void TestWaylandWindows::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QSKIP("needs a Wayland compositor (run through with_weston.sh)");
}

void TestWaylandWindows::fixedWindowsMaximizeAndBack() {
    WindowFixture f;
    f.load();
    maximizeAndBack(*f.window);
    gebcheck checker(f.state, *f.window);
    maximizeAndBack(checker);
    Optionen options(f.state, *f.window);
    maximizeAndBack(options);
    sortieren sort(f.state, *f.window);
    maximizeAndBack(sort);
    // The windows of their own size: opened, maximized and back as well.
    SyncWindow sync(f.state, *f.window);
    maximizeAndBack(sync);
    ChoiceDialog choice(QStringLiteral("Recover"), QStringLiteral("Which one?"),
                        {QStringLiteral("one"), QStringLiteral("two")}, f.window.get());
    maximizeAndBack(choice);
    starty* splash = f.window->splash();
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
}

QTEST_MAIN(TestWaylandWindows)
#include "tst_wayland_windows.moc"
