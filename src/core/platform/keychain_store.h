#pragma once

#include "core/platform/secret_store.h"

// The Secret Service of a Linux desktop (or what stands for it), through QtKeychain.
// Without a session bus or a store the answer is "not available", and the caller asks the
// person for the secret instead.
class KeychainStore : public SecretStore {
public:
    Found read(const QString& key) override;
    QString write(const QString& key, const QString& secret) override;
    QString erase(const QString& key) override;
    void readLater(const QString& key, QObject* context,
                   std::function<void(const Found&)> done) override;
    void writeLater(const QString& key, const QString& secret, QObject* context,
                    std::function<void(const QString&)> done) override;
};
