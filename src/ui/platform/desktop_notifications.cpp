/*
 * Sends notifications over the session bus and runs a stored function when one is clicked. send
 * gets an id from the service and files the function under it; actionInvoked looks it up by that
 * id, and closed drops it.
 */
#include "ui/platform/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr int kCallMs = 3000;

} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {}

bool DesktopNotifications::send(const QString& title, const QString& body,
                                const QString& actionText, const std::function<void()>& activated) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(kService).value())
        return false;
    // Connected once only, as a second connection would run the slots twice for each signal.
    if (!m_listening) {
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(actionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(closed(uint, uint)));
        m_listening = true;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    const QStringList actions{QStringLiteral("default"), actionText};
    // The order and exact types form the signature of Notify, hence the casts: uint 0 replaces no
    // earlier notification, and -1 leaves the display time to the service.
    call << QGuiApplication::applicationDisplayName() << uint(0)
         << QGuiApplication::desktopFileName() << title << body << actions << hints << int(-1);
    // Blocks the calling thread for up to 3 seconds, because the id is needed at once.
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, kCallMs);
    if (!reply.isValid())
        return false;
    m_actions.insert(reply.value(), activated);
    return true;
}

void DesktopNotifications::actionInvoked(uint id, const QString& action) {
    if (action != QLatin1String("default"))
        return;
    // Ids not filed here and empty functions are passed over.
    if (const auto found = m_actions.constFind(id); found != m_actions.constEnd() && *found)
        (*found)();
}

void DesktopNotifications::closed(uint id, uint) {
    m_actions.remove(id);
}
