// The windows the person may not minimise, under a real window manager (Xvfb and openbox,
// tests/support/with_openbox.sh): their hints say no minimise and no maximise, and when the
// window manager minimises one anyway it comes back.
#include "support/window_fixture.h"
#include "ui/birthday/gebcheck.h"
#include "ui/main_window/velmora.h"
#include "ui/options/optionen.h"
#include "ui/sort/sortieren.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTest>

namespace {

// A property of window as xprop prints it.
QString property(QWidget& window, const char* name) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QString::fromLatin1(name)});
    xprop.waitForFinished(10000);
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

// The motif hints' functions (the second number): which the window offers.
unsigned motifFunctions(QWidget& window) {
    const QString hints = property(window, "_MOTIF_WM_HINTS");
    const QStringList numbers = hints.section(u'=', 1).split(u',');
    return numbers.size() >= 2 ? numbers[1].trimmed().toUInt(nullptr, 16) : 0xFFFFFFFFu;
}

// Notes whether the window was ever minimised.
class MinimizedSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange &&
            static_cast<QWidget*>(watched)->isMinimized())
            seen = true;
        return false;
    }
};

constexpr unsigned kMinimize = 0x08;
constexpr unsigned kMaximize = 0x10;

void neverMinimized(QWidget& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const unsigned functions = motifFunctions(window);
    QVERIFY2(!(functions & kMinimize) && !(functions & kMaximize),
             qPrintable(property(window, "_MOTIF_WM_HINTS")));
    MinimizedSeen minimized;
    window.installEventFilter(&minimized);
    // As the title bar's first button does under openbox.
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowminimize"), QString::number(window.winId())});
    QTRY_VERIFY(minimized.seen); // the window manager did minimise it
    QTRY_VERIFY(!window.isMinimized());
    QTRY_VERIFY(!property(window, "_NET_WM_STATE").contains(QStringLiteral("HIDDEN")));
    QVERIFY(window.isVisible());
    window.removeEventFilter(&minimized);
    window.hide();
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void noMinimizeWhereTheWindowsSayNone();
};

void TestWindowManager::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server and a window manager (run through with_openbox.sh)");
}

void TestWindowManager::noMinimizeWhereTheWindowsSayNone() {
    WindowFixture f;
    f.loadActive();
    gebcheck checker(f.state, *f.window);
    neverMinimized(checker);
    Optionen options(f.state, *f.window);
    neverMinimized(options);
    sortieren sort(f.state, *f.window);
    neverMinimized(sort);
}

QTEST_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
