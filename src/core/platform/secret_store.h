#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The desktop's store for secrets (a password is never written to a file of ours).
class SecretStore {
public:
    struct Found {
        bool available = false; // there is a store to ask
        bool found = false;
        QString secret;
    };

    virtual ~SecretStore() = default;
    // These wait for the store's answer: for the terminal, where nothing else goes on.
    virtual Found read(const QString& key) = 0;
    // The reason of a failure, empty on success.
    virtual QString write(const QString& key, const QString& secret) = 0;
    virtual QString erase(const QString& key) = 0;

    // These do not wait, for the windows: the answer comes later on context's thread
    // (never within the call), and not at all once context is gone. A store that answers
    // at once (none, or the tests') answers through the event loop all the same.
    virtual void readLater(const QString& key, QObject* context,
                           std::function<void(const Found&)> done) {
        QMetaObject::invokeMethod(
            context, [found = read(key), done = std::move(done)] { done(found); },
            Qt::QueuedConnection);
    }
    virtual void writeLater(const QString& key, const QString& secret, QObject* context,
                            std::function<void(const QString&)> done) {
        QMetaObject::invokeMethod(
            context, [error = write(key, secret), done = std::move(done)] { done(error); },
            Qt::QueuedConnection);
    }
};
