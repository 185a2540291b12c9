// Every window under a real Wayland compositor (tests/support/with_weston.sh), maximized as
// the title bar's button does: the compositor keeps the program (a wrong answer to its
// configure ends the connection, and the program with it), and a fixed window stays its size.
#include "core/exchange/import_plan.h"
#include "support/window_fixture.h"
#include "ui/birthday/gebcheck.h"
#include "ui/exchange/import_progress_dialog.h"
#include "ui/main_window/starty.h"
#include "ui/main_window/velmora.h"
#include "ui/options/optionen.h"
#include "ui/platform/choice_dialog.h"
#include "ui/platform/qt_platform.h"
#include "ui/sort/sortieren.h"
#include "ui/sync/sync_window.h"
#include "ui/widgets/fixed_size.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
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

// Maximized with the title bar's button: the compositor keeps the program and a fixed
// window comes back to its own size, not maximized. A window of a size of its own (resizable)
// is maximized and back.
void maximize(QWidget& window, bool fixed) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize size = window.size();
    // What the maximize button of the title bar does.
    window.windowHandle()->setWindowStates(Qt::WindowMaximized);
    if (fixed) {
        // The compositor's configure for the whole screen comes, is answered, and the window
        // goes back.
        QTRY_VERIFY(!(window.windowHandle()->windowStates() & Qt::WindowMaximized));
        roundTrip();
        roundTrip();
        QTRY_COMPARE(window.size(), size);
        QVERIFY(!(window.windowHandle()->windowStates() & Qt::WindowMaximized));
        return;
    }
    QTRY_VERIFY(window.width() > size.width() || window.height() > size.height());
    roundTrip(); // the configure answered and a frame committed
    window.windowHandle()->setWindowStates(Qt::WindowNoState);
    roundTrip();
    roundTrip();
    QVERIFY(window.width() >= size.width() && window.height() >= size.height());
    QVERIFY(!(window.windowHandle()->windowStates() & Qt::WindowMaximized));
}

// Runs open, which shows a modal dialog and waits for it; meanwhile the dialog is maximized
// (as its title bar's button does) and then closed. The program outlives both.
void maximizeModal(const std::function<void()>& open) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || seen)
            return;
        seen = true;
        poll.stop();
        if (QTest::qWaitForWindowExposed(dialog)) {
            dialog->windowHandle()->setWindowStates(Qt::WindowMaximized);
            roundTrip();
            roundTrip();
        }
        dialog->close();
    });
    poll.start();
    open();
    QVERIFY(seen);
}

} // namespace

class TestWaylandWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fixedWindowsMaximizeNothing();
    void dialogsSurviveMaximize();
};

void TestWaylandWindows::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QSKIP("needs a Wayland compositor (run through with_weston.sh)");
    guardFixedSizes(*qApp); // as the program does at its start
}

void TestWaylandWindows::fixedWindowsMaximizeNothing() {
    WindowFixture f;
    f.load();
    maximize(*f.window, true);
    gebcheck checker(f.state, *f.window);
    maximize(checker, true);
    Optionen options(f.state, *f.window);
    maximize(options, true);
    sortieren sort(f.state, *f.window);
    maximize(sort, true);
    // The windows of their own size: opened, maximized and back.
    SyncWindow sync(f.state, *f.window);
    maximize(sync, false);
    ChoiceDialog choice(QStringLiteral("Recover"), QStringLiteral("Which one?"),
                        {QStringLiteral("one"), QStringLiteral("two")}, f.window.get());
    maximize(choice, false);
    starty* splash = f.window->splash();
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
}

void TestWaylandWindows::dialogsSurviveMaximize() {
    WindowFixture f;
    f.load();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QtPlatform platform;
    const QString caption = QStringLiteral("Velmora+");
    maximizeModal(
        [&] { platform.messageBox(QStringLiteral("Saved."), Platform::Buttons::Ok, caption); });
    maximizeModal([&] {
        platform.messageBox(QStringLiteral("Continue?"), Platform::Buttons::YesNoCancel, caption);
    });
    maximizeModal([&] { platform.inputBox(QStringLiteral("Search for:"), caption, QString()); });
    maximizeModal([&] {
        platform.fileDialog(Platform::FileDialogMode::Open, QStringLiteral("vCard|*.vcf"),
                            QString(), true);
    });
    maximizeModal([&] {
        platform.confirmReport(caption, QStringLiteral("2 entries are added."),
                               QStringLiteral("Import"));
    });
    maximizeModal([&] {
        platform.chooseOne(caption, QStringLiteral("Which one?"),
                           {QStringLiteral("one"), QStringLiteral("two")});
    });
    maximizeModal([&] {
        platform.chooseSides(
            caption, QStringLiteral("Anna"),
            {{QStringLiteral("City"), QStringLiteral("Bonn"), QStringLiteral("Köln")}});
    });
    // The progress of a long import: its work waits until the dialog has been shown and
    // maximized (Stop, or its closing, sets the request).
    ImportProgress progress;
    maximizeModal([&] {
        runWithProgress(*f.window, caption, QStringLiteral("Reading big.csv..."), progress, [&] {
            while (!progress.stopRequested)
                QThread::msleep(5);
        });
    });
}

QTEST_MAIN(TestWaylandWindows)
#include "tst_wayland_windows.moc"
