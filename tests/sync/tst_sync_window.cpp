// The sync window as a person uses it, against Radicale: the fields typed, Enter, the
// report confirmed; the password kept in the secret store, never in a file.
#include "main_window/entry_list.h"
#include "main_window/velmora.h"
#include "support/radicale.h"
#include "support/window_fixture.h"
#include "sync/sync_settings.h"
#include "sync/sync_window.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace radicale;

// Each test has its own Radicale and fixture and works the window by key events; what differs is
// whether the fake secret store is available.
class TestSyncWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedThenKeptInTheSecretStore();
    void withoutASecretStoreThePasswordIsAskedEachTime();
};

namespace {

void typeInto(SyncWindow& window, QLineEdit* field, const QString& text) {
    // typeKeys() sends to the window, which passes keys to its focus widget, so the field needs
    // the focus first.
    field->setFocus();
    typeKeys(window.windowHandle(), text);
}

QString fileText(const QString& path) {
    // A file that cannot be opened gives an empty text, the same as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

void TestSyncWindow::typedThenKeptInTheSecretStore() {
    Radicale server;
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann", "Bob"}));
    f.load();
    {
        // This window lives in a block of its own, so the one made later has to start from what
        // was kept and not from its fields.
        SyncWindow window(f.state, *f.window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        typeInto(window, window.server, server.address().toString());
        typeInto(window, window.user, kUser);
        typeInto(window, window.book, kBook);
        typeInto(window, window.password, kPassword);
        // The answer must be ready before Enter: the report is asked and the sync carried out
        // within the key click, so the results can be checked right after it.
        f.platform.reportAnswers = {true};
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QCOMPARE(f.platform.reports.size(), 1);
        // The server's book is empty and the data file has Ann and Bob, hence two new cards.
        QVERIFY(f.platform.reports[0].contains(QStringLiteral("2 new cards")));
        QCOMPARE(server.cardFiles().size(), 2);
        QVERIFY(window.status->text().startsWith(
            QStringLiteral("The address book and the server agree.")));
    }
    const SyncSettings kept = readSyncSettings(syncSettingsPath(f.platform.configDirectory()));
    QCOMPARE(kept.user, kUser);
    QCOMPARE(kept.bookPath, kBook);
    // The settings file holds user and book, while the password is found in the store under the
    // settings' own key.
    QVERIFY(!fileText(syncSettingsPath(f.platform.configDirectory())).contains(kPassword));
    QCOMPARE(f.platform.secrets.secrets.value(kept.secretKey()), kPassword);

    // Next time the store gives the password; the server has a change for the book.
    CardDavClient other(server.account());
    // A second client stores a card directly on the server, so the next sync has something to
    // bring into the book.
    QCOMPARE(other
                 .put(kBook + QStringLiteral("other.vcf"),
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:other\r\nFN:Cy Nox\r\nN:Nox;Cy;;;\r\n"
                      "END:VCARD\r\n",
                      {})
                 .status,
             CardStore::Reply::Status::Done);
    SyncWindow again(f.state, *f.window);
    again.show();
    QCOMPARE(again.server->text(), server.address().toString());
    // The field says where the password is instead of showing it; Enter then works with nothing
    // typed.
    QCOMPARE(again.password->placeholderText(), QStringLiteral("kept in the secret store"));
    f.platform.reportAnswers = {true};
    QTest::keyClick(again.windowHandle(), Qt::Key_Return);
    // Ann and Bob plus the card from the server; list rows count from 0, so row 2 is entry 3.
    QCOMPARE(f.state.table.count, 3);
    QCOMPARE(f.ui.List1->lineText(2), QStringLiteral("Cy Nox")); // the list shows it
}

void TestSyncWindow::withoutASecretStoreThePasswordIsAskedEachTime() {
    Radicale server;
    WindowFixture f;
    // Set before the window is made, so nothing can be fetched or kept from the start.
    f.platform.secrets.available = false;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann"}));
    f.load();
    SyncWindow window(f.state, *f.window);
    window.show();
    typeInto(window, window.server, server.address().toString());
    typeInto(window, window.user, kUser);
    typeInto(window, window.book, kBook);
    // The first Enter comes without a password and shows no report, so this answer is left for the
    // second.
    f.platform.reportAnswers = {true};
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QVERIFY(f.platform.reports.isEmpty()); // nothing sent without a password
    QCOMPARE(window.status->text(), QStringLiteral("Enter the password."));
    QCOMPARE(server.cardFiles().size(), 0);
    typeInto(window, window.password, kPassword);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(server.cardFiles().size(), 1);
    // Failing to keep the password does not stop the sync: the card is on the server, and the
    // status tells the person.
    QVERIFY(window.status->text().contains(QStringLiteral("could not be kept")));
}

QTEST_MAIN(TestSyncWindow)
#include "tst_sync_window.moc"
