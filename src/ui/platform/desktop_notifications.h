#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// Notifications through the desktop's notification service (org.freedesktop.Notifications
// on the session bus), with one action, which runs a function of the program's when the
// person clicks the notification or the action's button.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifications(QObject* parent = nullptr);

    // False when there is no session bus or no service on it.
    bool send(const QString& title, const QString& body, const QString& actionText,
              const std::function<void()>& activated);

private Q_SLOTS:
    void actionInvoked(uint id, const QString& action);
    void closed(uint id, uint reason);

private:
    bool m_listening = false;
    QHash<uint, std::function<void()>> m_actions;
};
