// The sync window as a person uses it, against Radicale: the fields typed, Enter, the
// report confirmed; the password kept in the secret store, never in a file.
#include "core/platform/platform.h"
#include "core/sync/sync_settings.h"
#include "support/radicale.h"
#include "support/window_fixture.h"
#include "ui/main_window/entry_list.h"
#include "ui/main_window/velmora.h"
#include "ui/sync/sync_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace radicale;

class TestSyncWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedThenKeptInTheSecretStore();
    void withoutASecretStoreThePasswordIsAskedEachTime();
    void aSilentServerCanBeStopped();
    void mostGoneIsAskedApartThenUndone();
};

namespace {

void typeInto(SyncWindow& window, QLineEdit* field, const QString& text) {
    field->setFocus();
    typeKeys(window.windowHandle(), text);
}

// Types where the server is and who asks, the password too when given.
void typeAccount(SyncWindow& window, const Radicale& server, const QString& password = {}) {
    typeInto(window, window.server, server.address().toString());
    typeInto(window, window.user, kUser);
    typeInto(window, window.book, kBook);
    if (!password.isEmpty())
        typeInto(window, window.password, password);
}

QString fileText(const QString& path) {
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
        SyncWindow window(f.state, *f.window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        typeAccount(window, server, kPassword);
        f.platform.reportAnswers = {true};
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QCOMPARE(f.platform.reports.size(), 1);
        QVERIFY(f.platform.reports[0].contains(QStringLiteral("2 new cards")));
        QCOMPARE(server.cardFiles().size(), 2);
        QVERIFY(window.status->text().startsWith(
            QStringLiteral("The address book and the server agree.")));
    }
    const SyncSettings kept = readSyncSettings(syncSettingsPath(f.platform.configDirectory()));
    QCOMPARE(kept.user, kUser);
    QCOMPARE(kept.bookPath, kBook);
    QVERIFY(!fileText(syncSettingsPath(f.platform.configDirectory())).contains(kPassword));
    QCOMPARE(f.platform.secrets.secrets.value(kept.secretKey()), kPassword);

    // Next time the store gives the password; the server has a change for the book.
    CardDavClient other(server.account());
    QUrl book;
    QCOMPARE(other.findAddressBook(book).status, AddressBookServer::Reply::Status::Done);
    QCOMPARE(other
                 .put(kBook + QStringLiteral("other.vcf"),
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:other\r\nFN:Cy Nox\r\nN:Nox;Cy;;;\r\n"
                      "END:VCARD\r\n",
                      {})
                 .status,
             AddressBookServer::Reply::Status::Done);
    SyncWindow again(f.state, *f.window);
    again.show();
    QCOMPARE(again.server->text(), server.address().toString());
    QCOMPARE(again.password->placeholderText(), QStringLiteral("kept in the secret store"));
    f.platform.reportAnswers = {true};
    QTest::keyClick(again.windowHandle(), Qt::Key_Return);
    QCOMPARE(f.state.table.count, 3);
    QCOMPARE(f.ui.List1->lineText(2), QStringLiteral("Cy Nox")); // the list shows it
}

void TestSyncWindow::withoutASecretStoreThePasswordIsAskedEachTime() {
    Radicale server;
    WindowFixture f;
    f.platform.secrets.available = false;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann"}));
    f.load();
    SyncWindow window(f.state, *f.window);
    window.show();
    typeAccount(window, server);
    f.platform.reportAnswers = {true};
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QVERIFY(f.platform.reports.isEmpty()); // nothing sent without a password
    QCOMPARE(window.status->text(), QStringLiteral("Enter the password."));
    QCOMPARE(server.cardFiles().size(), 0);
    typeInto(window, window.password, kPassword);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(server.cardFiles().size(), 1);
    QVERIFY(window.status->text().contains(QStringLiteral("could not be kept")));

    SyncWindow again(f.state, *f.window); // the address is kept: the typing starts at the password
    again.show();
    QVERIFY(QTest::qWaitForWindowActive(&again));
    QCOMPARE(again.focusWidget(), again.password);
}

void TestSyncWindow::mostGoneIsAskedApartThenUndone() {
    Radicale server;
    WindowFixture f;
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("P%1").arg(i);
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile(names));
    f.load();
    SyncWindow window(f.state, *f.window);
    window.show();
    typeAccount(window, server, kPassword);
    f.platform.reportAnswers = {true};
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(server.cardFiles().size(), 12);

    // The server reinstalled: the question comes apart from the report; Yes puts them back.
    server.remakeBook();
    f.platform.boxes.clear();
    f.platform.answers = {Platform::Answer::Yes};
    f.platform.reportAnswers = {true};
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(f.platform.boxes.size(), 2); // the question, then how it ended
    QVERIFY(f.platform.boxes[1].text.startsWith(
        QStringLiteral("The address book and the server agree.")));
    QVERIFY2(f.platform.boxes[0].text.contains(
                 QStringLiteral("The server's address book is empty, but 12 entries")),
             qPrintable(f.platform.boxes[0].text));
    QCOMPARE(f.platform.boxes[0].buttons, Platform::Buttons::YesNoCancel);
    QCOMPARE(server.cardFiles().size(), 12);
    QCOMPARE(f.state.table.count, 12);

    // Emptied again, and this time removed here too; then the removal is undone.
    server.remakeBook();
    f.platform.boxes.clear();
    f.platform.answers = {Platform::Answer::No};
    f.platform.reportAnswers = {true};
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(f.ui.List1->count(), 1); // the one empty entry a book keeps
    f.platform.boxes.clear();
    f.platform.answers = {Platform::Answer::Yes};
    f.ui.mnurechts->findChild<QAction*>(QStringLiteral("m_undoSync"))->trigger();
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY(f.platform.boxes[0].text.startsWith(
        QStringLiteral("Put the address book back as it was before the sync of")));
    QCOMPARE(f.state.table.count, 12);
    QCOMPARE(f.ui.List1->count(), 12);
    QVERIFY(!f.state.table.dataChanged); // written
}

// A server that takes the connection and never answers, as a big address book can keep a
// server busy: the progress comes up, Escape stops the sync, nothing has changed.
void TestSyncWindow::aSilentServerCanBeStopped() {
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann"}));
    f.load();
    SyncWindow window(f.state, *f.window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    typeInto(window, window.server, QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    typeInto(window, window.user, kUser);
    typeInto(window, window.password, kPassword);
    QString shown;
    bool escapeFailed = false;
    QElapsedTimer since;
    since.start();
    QTimer watch; // the sync runs inside the key press: the stop comes from here
    connect(&watch, &QTimer::timeout, &window, [&] {
        auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("syncProgress"));
        if (!progress || !progress->isVisible())
            return;
        if (shown.isEmpty())
            shown = progress->labelText();
        if (since.elapsed() > 20000) { // Escape never took: end the sync, fail below
            escapeFailed = true;
            progress->cancel();
        } else if (QApplication::activeWindow() == progress) { // keys go to the active window
            QTest::keyClick(progress->windowHandle(), Qt::Key_Escape);
        }
    });
    watch.start(50);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QVERIFY(!escapeFailed);
    QVERIFY2(shown.startsWith(QStringLiteral("Finding the address book")), qPrintable(shown));
    QCOMPARE(window.status->text(), QStringLiteral("The sync was stopped; nothing was changed."));
    QVERIFY(f.platform.reports.isEmpty());
    QVERIFY(!QFile::exists(f.path(QStringLiteral("Velmora.sync"))));
}

QTEST_MAIN(TestSyncWindow)
#include "tst_sync_window.moc"
