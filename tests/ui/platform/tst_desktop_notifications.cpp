// Notifications on a real session bus (the test runs under dbus-run-session), against a
// notification service this test answers for as a desktop's does.
#include "ui/platform/desktop_notifications.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>

// The desktop's notification service as a desktop runs it: Notify answers with an id.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Holds the arguments of one Notify call that the test compares; the replaced id and the
    // timeout are dropped.
    struct Call {
        QString app, icon, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> calls;

public Q_SLOTS:
    // QtDBus matches an incoming call to this slot by its argument types, so changing their types
    // or order would make calls miss it.
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout) {
        Q_UNUSED(replaces)
        Q_UNUSED(timeout)
        calls.append({app, icon, summary, body, actions, hints});
        // The size is taken after the append, so ids count up from 41: the first call gets 1 + 40
        // = 41, the second 42. The signals sent in sentAndClicked rely on these numbers.
        return uint(calls.size()) + 40;
    }
};

class TestDesktopNotifications : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the slots in the order declared. This one must stay first, because
    // sentAndClicked takes the service name on the bus and does not give it back.
    void noServiceNoNotification();
    void sentAndClicked();
};

namespace {

// Broadcasts a signal from the same connection that owns the service name. The D-Bus types follow
// the variants, so ids must be passed as uint.
void emitSignal(const char* name, const QList<QVariant>& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QString::fromLatin1(name));
    signal.setArguments(arguments);
    QDBusConnection::sessionBus().send(signal);
}

} // namespace

void TestDesktopNotifications::noServiceNoNotification() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    DesktopNotifications notifications;
    bool clicked = false;
    QVERIFY(!notifications.send(QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("Open"),
                                [&] { clicked = true; }));
}

void TestDesktopNotifications::sentAndClicked() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeNotificationService service;
    // The object is exported before the name is taken, so whoever sees the name already finds
    // Notify behind it.
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    DesktopNotifications notifications;
    int clicked = 0;
    QVERIFY(notifications.send(QStringLiteral("2 birthdays near"),
                               QStringLiteral("Anna: today\nBert: tomorrow"),
                               QStringLiteral("Open the checker"), [&] { ++clicked; }));
    QCOMPARE(service.calls.size(), 1);
    // Refers into the list, which the second send appends to, so it is read only before that.
    const FakeNotificationService::Call& call = service.calls[0];
    QCOMPARE(call.summary, QStringLiteral("2 birthdays near"));
    QCOMPARE(call.body, QStringLiteral("Anna: today\nBert: tomorrow"));
    // The list alternates key and label; "default" is the key that the click signals below carry.
    QCOMPARE(call.actions, (QStringList{"default", "Open the checker"}));
    // Matches the desktop file name set in main.
    QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("org.example.velmora"));

    emitSignal("ActionInvoked", {uint(99), QStringLiteral("default")}); // another program's
    emitSignal("ActionInvoked", {uint(41), QStringLiteral("other")});
    emitSignal("ActionInvoked", {uint(41), QStringLiteral("default")});
    QTRY_COMPARE(clicked, 1);
    emitSignal("NotificationClosed", {uint(41), uint(2)});
    emitSignal("ActionInvoked", {uint(41), QStringLiteral("default")}); // closed: no more
    // A second notification's click, which arrives after those: by then the first is done.
    bool secondClicked = false;
    QVERIFY(notifications.send(QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("Open"),
                               [&] { secondClicked = true; }));
    // Signals from one sender arrive in order, so once this click is seen, the earlier ones have
    // been handled and the final count of 1 is conclusive without a fixed wait.
    emitSignal("ActionInvoked", {uint(42), QStringLiteral("default")});
    QTRY_VERIFY(secondClicked);
    QCOMPARE(clicked, 1);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.velmora"));
    TestDesktopNotifications test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_notifications.moc"
