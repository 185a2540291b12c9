// The sync window as a person uses it, against Radicale: the fields typed, Enter, the
// report confirmed; the password kept in the secret store, never in a file.
#include "core/data/data_file.h"
#include "core/platform/platform.h"
#include "core/program/update_form.h"
#include "core/sync/sync_session.h"
#include "core/sync/sync_settings.h"
#include "core/sync/sync_state.h"
#include "support/bytes.h"
#include "support/radicale.h"
#include "support/scripted_server.h"
#include "support/window_fixture.h"
#include "ui/main_window/entry_list.h"
#include "ui/main_window/velmora.h"
#include "ui/platform/choice_dialog.h"
#include "ui/platform/side_choice_dialog.h"
#include "ui/platform/termination_watcher.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

using namespace radicale;

class TestSyncWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedThenKeptInTheSecretStore();
    void withoutASecretStoreThePasswordIsAskedEachTime();
    void aSilentServerCanBeStopped();
    void mostGoneIsAskedApartThenUndone();
    void theSessionEndsDuringASync();
    void aConflictIsSettledPartByPart();
    void theSideChoiceAsAPersonUsesIt();
    void oneOfSeveralBooksIsChosen();
    void theChoiceAsAPersonUsesIt();
    void aLongQuestionIsShownWhole();
    void aCertificateIsTrustedOnce();
};

namespace {

void typeInto(SyncWindow& window, QLineEdit* field, const QString& text) {
    field->setFocus();
    typeKeys(window.windowHandle(), text);
}

// Types where the server is and who asks, the password too when asked.
void typeAccount(SyncWindow& window, const DavAccount& account, bool withPassword = true) {
    typeInto(window, window.server, account.server.toString());
    typeInto(window, window.user, account.user);
    typeInto(window, window.book, account.bookPath);
    if (withPassword)
        typeInto(window, window.password, account.password);
}

// Enter in the window, as a person starts the sync, and the wait until it has ended.
void pressEnterAndWait(SyncWindow& window) {
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!window.syncing(), 60000);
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
        typeAccount(window, server.account());
        f.platform.reportAnswers = {true};
        pressEnterAndWait(window);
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
    QTRY_COMPARE(again.password->placeholderText(), QStringLiteral("kept in the secret store"));
    f.platform.reportAnswers = {true};
    pressEnterAndWait(again);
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
    typeAccount(window, server.account(), false);
    f.platform.reportAnswers = {true};
    pressEnterAndWait(window);
    QVERIFY(f.platform.reports.isEmpty()); // nothing sent without a password
    QCOMPARE(window.status->text(), QStringLiteral("Enter the password."));
    QCOMPARE(server.cardFiles().size(), 0);
    typeInto(window, window.password, kPassword);
    pressEnterAndWait(window);
    QCOMPARE(server.cardFiles().size(), 1);
    QTRY_VERIFY(window.status->text().contains(QStringLiteral("could not be kept")));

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
    typeAccount(window, server.account());
    f.platform.reportAnswers = {true};
    pressEnterAndWait(window);
    QCOMPARE(server.cardFiles().size(), 12);

    // The server reinstalled: the question comes apart from the report; Yes puts them back.
    server.remakeBook();
    f.platform.boxes.clear();
    f.platform.answers = {Platform::Answer::Yes};
    f.platform.reportAnswers = {true};
    pressEnterAndWait(window);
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
    pressEnterAndWait(window);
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

    // Undone again: nothing newer to undo; the undo itself can be undone.
    f.platform.boxes.clear();
    f.platform.answers = {Platform::Answer::Yes};
    f.ui.mnurechts->findChild<QAction*>(QStringLiteral("m_undoSync"))->trigger();
    QCOMPARE(f.platform.boxes.size(), 1);
    QVERIFY2(f.platform.boxes[0].text.contains(QStringLiteral("there is nothing newer to undo")),
             qPrintable(f.platform.boxes[0].text));
    QCOMPARE(f.ui.List1->count(), 1); // the book as the undo found it
    QVERIFY(!f.state.table.dataChanged);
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
    pressEnterAndWait(window);
    QVERIFY(!escapeFailed);
    QVERIFY2(shown.startsWith(QStringLiteral("Finding the address book")), qPrintable(shown));
    QCOMPARE(window.status->text(), QStringLiteral("The sync was stopped; nothing was changed."));
    QVERIFY(f.platform.reports.isEmpty());
    QVERIFY(!QFile::exists(f.path(QStringLiteral("Velmora.sync"))));
}

// SIGTERM (a session that ends, a shutdown) while the server is slow to take the cards: the
// sync stops as Stop stops it, the book and the state are written, the program ends
// without a question. The next sync neither loses nor doubles an entry, though the server
// took a card whose answer never came.
void TestSyncWindow::theSessionEndsDuringASync() {
    ScriptedServer server;
    server.storeCard(QStringLiteral("other.vcf"),
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:other\r\nFN:Cy Nox\r\nN:Nox;Cy;;;\r\n"
                     "END:VCARD\r\n");
    server.setMode("put=slow");
    WindowFixture f;
    const QStringList ours = {"Ann", "Bob", "Dan", "Eve", "Fay"};
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile(ours));
    f.load();
    TerminationWatcher termination;
    connect(&termination, &TerminationWatcher::terminationRequested, f.window.get(),
            &Velmora::sessionEnding);
    auto* window = new SyncWindow(f.state, *f.window); // the main window's, as the menu opens it
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    typeAccount(*window, server.account());
    f.platform.reportAnswers = {true};
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    // The card from elsewhere came down; the server holds two of ours, the second not
    // answered yet.
    QTRY_COMPARE_WITH_TIMEOUT(server.cards().size(), 3, 30000);
    QVERIFY(window->syncing());
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(f.state.ended, 10000);
    QVERIFY(!window->syncing());
    QVERIFY(f.platform.reports.size() == 1); // the report only: nothing asked at the end
    SyncState kept; // the card the server answered for; the one it took silently is not
    QCOMPARE(readSyncState(f.path(QStringLiteral("Velmora.sync")), kept), QString());
    QCOMPARE(kept.cards.size(), 1);

    // The program starts again, and syncs with the server answering at once.
    server.setMode("sane");
    FakePlatform platform(f.dir.path());
    UpdateForm program(platform);
    program.startUp();
    // A stop leaves the book as it was: the card from elsewhere comes with the next sync.
    QCOMPARE(program.table.count, 5);
    CardDavClient client(server.account());
    SyncSession session(program.syncBook(), client);
    QVERIFY2(session.prepare(), qPrintable(session.serverError() + session.fileError()));
    QVERIFY2(session.plan().entriesToRemove.isEmpty(), qPrintable(session.report()));
    session.carryOut();
    session.record(
        [&program] { return speichern(program.table, program.settings.dataPath).errorText; });
    QVERIFY2(session.fileError().isEmpty(), qPrintable(session.fileError()));
    QVERIFY(session.outcome().stoppedBy.isEmpty());
    QCOMPARE(program.table.count, 6);
    QStringList names;
    for (const QByteArray& card : server.cards())
        names << QString::fromUtf8(card).section(QStringLiteral("FN:"), 1).section(u'\r', 0, 0);
    names.sort();
    QCOMPARE(names, (QStringList{"Ann", "Bob", "Cy Nox", "Dan", "Eve", "Fay"}));
}

void TestSyncWindow::aConflictIsSettledPartByPart() {
    // Ann's phone and city changed here and by another client: the person is shown both
    // texts of each and keeps this book's phone and the server's city. One entry, one card.
    ScriptedServer server;
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"),
                bytes::record({"Ann", "Lee", "0170 1", "", "Bonn"}) + bytes::endMark());
    f.load();
    SyncWindow window(f.state, *f.window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    typeAccount(window, server.account());
    f.platform.reportAnswers = {true};
    pressEnterAndWait(window);
    QCOMPARE(server.cards().size(), 1);
    const QString href = server.cards().firstKey();
    QByteArray theirs = server.cards().first();
    theirs.replace("0170 1", "0170 6").replace("Bonn", "Rome");
    server.storeCard(href.section(u'/', -1), theirs);
    AddressRecord ann = f.state.table[1].toRecord();
    ann.tel = QStringLiteral("0170 5");
    ann.ort = QStringLiteral("Oslo");
    f.state.table[1].store(ann);
    f.state.table.dataChanged = true;
    f.platform.sideAnswers = {QList<bool>{false, true}};
    f.platform.reportAnswers = {true};
    pressEnterAndWait(window);
    QCOMPARE(f.platform.sidesAsked,
             QStringList{"Ann Lee\nphone: 0170 5 / 0170 6\naddress: Oslo / Rome"});
    QVERIFY2(!f.platform.reports.last().contains(QStringLiteral("both versions kept")),
             qPrintable(f.platform.reports.last()));
    QCOMPARE(f.state.table.count, 1);
    QCOMPARE(f.state.table[1].text(Field::tel), QStringLiteral("0170 5"));
    QCOMPARE(f.state.table[1].text(Field::ort), QStringLiteral("Rome"));
    QCOMPARE(server.cards().size(), 1);
    QVERIFY(server.cards().first().contains("0170 5"));
    QVERIFY(server.cards().first().contains("Rome"));
}

void TestSyncWindow::theSideChoiceAsAPersonUsesIt() {
    const QList<Platform::SideChoice> parts{{"phone", "0170 5", "0170 6"},
                                            {"address", "Oslo", "Rome"}};
    for (const bool keepBoth : {false, true}) {
        SideChoiceDialog dialog(QStringLiteral("Sync"), QStringLiteral("Ann Lee"), parts, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* there = dialog.findChild<QRadioButton*>(QStringLiteral("there1"));
        QCOMPARE(there->accessibleName(), QStringLiteral("address as on the server: Rome"));
        QTest::mouseClick(there, Qt::LeftButton, {}, QPoint(8, there->height() / 2)); // its dot
        QTest::mouseClick(dialog.findChild<QPushButton*>(keepBoth ? QStringLiteral("keepBoth")
                                                                  : QStringLiteral("keepChosen")),
                          Qt::LeftButton);
        QCOMPARE(dialog.result(), keepBoth ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(dialog.serversSide(), (QList<bool>{false, true}));
    }
}

void TestSyncWindow::oneOfSeveralBooksIsChosen() {
    // The server has two books and none is named: the person is asked, picks the second,
    // and the sync goes on with it; the choice is kept for the next time.
    Radicale server;
    server.addBook(QStringLiteral("/tester/family/"), QStringLiteral("Familie"));
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann"}));
    f.load();
    SyncWindow window(f.state, *f.window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    typeAccount(window, server.account(kPassword, {}));
    // Cancelled: nothing is synced, and the person reads why.
    f.platform.oneAnswers = {std::nullopt};
    pressEnterAndWait(window);
    QVERIFY(f.platform.reports.isEmpty());
    QVERIFY2(window.status->text().contains(QStringLiteral("Name the one to sync")),
             qPrintable(window.status->text()));

    f.platform.oneAnswers = {1};
    f.platform.reportAnswers = {true};
    pressEnterAndWait(window);
    QCOMPARE(f.platform.choicesAsked.size(), 2);
    QCOMPARE(f.platform.choicesAsked[1],
             QStringLiteral("The server has several address books. Which one is to be synced?\n"
                            "tester/book (/tester/book/)\nFamilie (/tester/family/)"));
    QCOMPARE(window.book->text(), QStringLiteral("/tester/family/"));
    QCOMPARE(f.platform.reports.size(), 1);
    QVERIFY2(f.platform.reports[0].contains(QStringLiteral("/tester/family/")),
             qPrintable(f.platform.reports[0]));
    QCOMPARE(server.cardFiles(QStringLiteral("/tester/family/")).size(), 1);
    QVERIFY(server.cardFiles().isEmpty());
    QCOMPARE(readSyncSettings(syncSettingsPath(f.platform.configDirectory())).bookPath,
             QStringLiteral("/tester/family/"));
}

void TestSyncWindow::aCertificateIsTrustedOnce() {
    // A self-signed certificate: the person is shown it, says no (nothing is synced),
    // then yes; it is kept for the account and not asked about again.
    Radicale server(true);
    const QString fingerprint = server.certificateFingerprint().section(u'=', 1).toUpper();
    WindowFixture f;
    f.writeFile(QStringLiteral("Velmora.dat"), WindowFixture::dataFile({"Ann"}));
    f.load();
    SyncWindow window(f.state, *f.window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    typeAccount(window, server.account());
    f.platform.answers = {Platform::Answer::No};
    pressEnterAndWait(window);
    QVERIFY(f.platform.reports.isEmpty());
    QVERIFY(server.cardFiles().isEmpty());
    const QString asked = f.platform.boxes[0].text;
    QVERIFY2(asked.contains(fingerprint) &&
                 asked.contains(QStringLiteral("Issued to: 127.0.0.1")) &&
                 asked.contains(QStringLiteral("Trust this certificate for this account?")),
             qPrintable(asked));

    f.platform.answers = {Platform::Answer::Yes};
    f.platform.reportAnswers = {true};
    pressEnterAndWait(window);
    QCOMPARE(server.cardFiles().size(), 1);
    QCOMPARE(readSyncSettings(syncSettingsPath(f.platform.configDirectory())).certificate,
             fingerprint);
    const qsizetype boxes = f.platform.boxes.size();
    pressEnterAndWait(window);
    for (qsizetype i = boxes; i < f.platform.boxes.size(); ++i)
        QVERIFY2(!f.platform.boxes[i].text.contains(fingerprint),
                 qPrintable(f.platform.boxes[i].text));
    QVERIFY2(
        window.status->text().startsWith(QStringLiteral("Nothing was changed")) ||
            window.status->text().startsWith(QStringLiteral("The address book and the server")),
        qPrintable(window.status->text()));
}

void TestSyncWindow::theChoiceAsAPersonUsesIt() {
    ChoiceDialog dialog(QStringLiteral("Sync"), QStringLiteral("Which one?"),
                        {QStringLiteral("Contacts"), QStringLiteral("Familie")}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Down);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosen(), 1);
}

void TestSyncWindow::aLongQuestionIsShownWhole() {
    // The start's question about a recovery copy: several lines that wrap.
    const QString text = QStringLiteral(
        "Velmora+ did not end as it should last time. A recovery copy of the address book, "
        "written 4 Jan 2027 23:10:42, holds changes that were not saved to\n"
        "/home/someone/.local/share/velmora/Velmora.dat\n\nNew entries: 2   Changed: 0   Removed: "
        "0");
    ChoiceDialog dialog(QStringLiteral("Recover"), text,
                        {QStringLiteral("Take it over"), QStringLiteral("Keep it aside"),
                         QStringLiteral("Throw it away")},
                        nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLabel* label = nullptr;
    for (QLabel* candidate : dialog.findChildren<QLabel*>()) {
        if (candidate->text() == text)
            label = candidate;
    }
    QVERIFY(label);
    QVERIFY2(label->height() >= label->heightForWidth(label->width()),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(label->height())
                            .arg(label->heightForWidth(label->width()))));
}

QTEST_MAIN(TestSyncWindow)
#include "tst_sync_window.moc"
