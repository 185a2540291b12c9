// The desktop's secret store itself (gnome-keyring on a private D-Bus session, started
// by with_keyring.sh): the password goes in and comes back, and a sync from the terminal
// finds it there.
#include "core/platform/keychain_store.h"
#include "core/sync/sync_settings.h"
#include "support/people.h"
#include "support/radicale.h"
#include "support/sync_terminal.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

class TestSecretService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void keptReadAndErased();
    void theTerminalTakesThePasswordFromTheStore();
};

// Qt runs this before the tests and skips them all if it fails, so without a D-Bus session there
// is one clear message.
void TestSecretService::initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
             "run through tests/support/with_keyring.sh");
}

void TestSecretService::keptReadAndErased() {
    KeychainStore store;
    const QString key = QStringLiteral("carddav:ann@https://dav.example.org");
    SecretStore::Found found = store.read(key);
    QVERIFY(found.available);
    // The store answered but holds nothing under this key: available and found are separate
    // answers.
    QVERIFY(!found.found);

    QCOMPARE(store.write(key, QStringLiteral("first")), QString());
    // Writing under a key that exists replaces the secret. An empty string returned means success,
    // here and for erase.
    QCOMPARE(store.write(key, QStringLiteral("pässwörd with spaces ;:")), QString());
    // A key that merely begins with the first one must stay a separate item, which the check after
    // the erase confirms.
    QCOMPARE(store.write(key + QStringLiteral("-other"), QStringLiteral("other")), QString());
    found = store.read(key);
    QVERIFY(found.found);
    QCOMPARE(found.secret, QStringLiteral("pässwörd with spaces ;:"));

    QCOMPARE(store.erase(key), QString());
    QVERIFY(!store.read(key).found);
    QCOMPARE(store.read(key + QStringLiteral("-other")).secret, QStringLiteral("other"));
    QCOMPARE(store.erase(key), QString()); // erasing what is not there is no failure
}

// Puts the server's password into the store, then runs a sync that has no other source for it.
void TestSecretService::theTerminalTakesThePasswordFromTheStore() {
    Radicale server;
    const SyncTerminal terminal(server, {person("Ann", "Lee")});
    // The settings come from the file the terminal run will use, so secretKey() gives the key
    // under which the program looks.
    const SyncSettings settings =
        readSyncSettings(terminal.configFolder() + QStringLiteral("/sync.ini"));
    QVERIFY(settings.isSet());
    KeychainStore store;
    QCOMPARE(store.write(settings.secretKey(), radicale::kPassword), QString());

    const auto [status, out, err] = terminal.run({"--sync", "--yes"}, {}); // nothing typed
    QVERIFY2(status == 0, qPrintable(out + err));
    // The one person in the book has arrived as one card, so the login with the stored password
    // worked.
    QCOMPARE(server.cardFiles().size(), 1);

    // The password is in no file the program wrote.
    for (const QString& folder : {terminal.dataFolder(), terminal.configFolder()}) {
        // Subfolders are searched too, and the files are compared as raw bytes with the password
        // in UTF-8.
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(radicale::kPassword.toUtf8()),
                     qPrintable(file.fileName()));
        }
    }
}

QTEST_GUILESS_MAIN(TestSecretService)
#include "tst_secret_service.moc"
