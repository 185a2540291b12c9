#pragma once

#include <QString>

// The desktop's store for secrets (a password is never written to a file of ours).
class SecretStore {
public:
    struct Found {
        bool available = false; // there is a store to ask
        bool found = false;
        QString secret;
    };

    virtual ~SecretStore() = default;
    virtual Found read(const QString& key) = 0;
    // The reason of a failure, empty on success.
    virtual QString write(const QString& key, const QString& secret) = 0;
    virtual QString erase(const QString& key) = 0;
};
