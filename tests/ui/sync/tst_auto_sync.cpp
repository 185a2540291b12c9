// The sync that runs by itself, with two programs (two data folders) and Radicale: an
// edit saved on one appears on the other within a period without moving its place or
// losing what is typed there; a removal waits for the person; a server that goes away is
// said quietly and found again. The period is one second here.
#include "core/program/auto_sync.h"
#include "core/sync/sync_settings.h"
#include "support/bytes.h"
#include "support/radicale.h"
#include "support/scripted_server.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/entry_list.h"
#include "ui/main_window/velmora.h"
#include "ui/options/location_change.h"
#include "ui/sync/auto_sync_strip.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace radicale;

namespace {

constexpr int kWait = 30000; // ms: a sync against Radicale takes well under a second

// Ann and Bob, each with a phone number (which knows them again when a name is edited).
const QByteArray kAnnAndBob =
    bytes::record({"Ann", "", "1"}) + bytes::record({"Bob", "", "2"}) + bytes::endMark();

// A data folder with this book, syncing automatically with the server; the password in
// the secret store as the sync window keeps it there.
void setUp(WindowFixture& f, const Radicale& server, const QByteArray& book) {
    f.writeFile(QStringLiteral("Velmora.dat"), book);
    const SyncSettings settings{server.address().toString(), kUser, kBook, {}, true};
    QCOMPARE(writeSyncSettings(syncSettingsPath(f.platform.configDirectory()), settings),
             QString());
    f.platform.secrets.secrets.insert(settings.secretKey(), kPassword);
}

// The same against the scripted server, which can hold its answers.
void setUp(WindowFixture& f, const ScriptedServer& server, const QByteArray& book) {
    f.writeFile(QStringLiteral("Velmora.dat"), book);
    const DavAccount account = server.account();
    const SyncSettings settings{account.server.toString(), account.user, {}, {}, true};
    QCOMPARE(writeSyncSettings(syncSettingsPath(f.platform.configDirectory()), settings),
             QString());
    f.platform.secrets.secrets.insert(settings.secretKey(), account.password);
}

// The cards on the server that hold text, and their count.
QList<QByteArray> cardsWith(const ScriptedServer& server, const QByteArray& text) {
    QList<QByteArray> found;
    for (const QByteArray& card : server.cards()) {
        if (card.contains(text))
            found << card;
    }
    return found;
}

// The card's name on the server, for another client to replace it.
QString cardNameWith(const ScriptedServer& server, const QByteArray& text) {
    const QMap<QString, QByteArray> cards = server.cards();
    for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
        if (it.value().contains(text))
            return it.key().section(u'/', -1);
    }
    return {};
}

AutoSyncStrip& strip(WindowFixture& f);

// Ann and Bob, synced by themselves with the scripted server.
void startSynced(WindowFixture& a, const ScriptedServer& server) {
    setUp(a, server, kAnnAndBob);
    a.load();
    QTRY_VERIFY_WITH_TIMEOUT(strip(a).statusText().startsWith(QStringLiteral("Synced at")), kWait);
}

// Another client gives the card of the one named a city.
void movedElsewhere(ScriptedServer& server, const QByteArray& name, const QByteArray& city) {
    const QString card = cardNameWith(server, "FN:" + name);
    QByteArray changed = server.cards().value(QStringLiteral("/home/tester/book/") + card);
    changed.replace("END:VCARD", "ADR:;;;" + city + ";;;\r\nEND:VCARD");
    server.storeCard(card, changed);
}

AutoSyncStrip& strip(WindowFixture& f) {
    return *f.window->findChild<AutoSyncStrip*>(QStringLiteral("syncStatus"));
}

QString status(WindowFixture& f) {
    return strip(f).statusText();
}

// Types into a field of the editor as a person does: the field focused, keys to the window.
void typeInto(WindowFixture& f, QWidget* field, const QString& text) {
    field->setFocus();
    typeKeys(f.window->windowHandle(), text);
}

} // namespace

class TestAutoSync : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void offUntilTicked();
    void editsTravelRemovalsWaitAndAnOfflineServerIsFoundAgain();
    void twoSavesWhileAnUploadIsHeld_data();
    void twoSavesWhileAnUploadIsHeld();
    void exitWithoutSavingAfterASync();
    void aNewPlaceWaitsForItsFirstSave();
    void typingMeetsAChangeFromElsewhere_data();
    void typingMeetsAChangeFromElsewhere();
};

void TestAutoSync::initTestCase() {
    qputenv("VELMORA_SYNC_PERIOD_SECONDS", "1");
}

// Without the tick (and before any sync went through) nothing syncs and no line is shown.
void TestAutoSync::offUntilTicked() {
    Radicale server;
    WindowFixture f;
    setUp(f, server, WindowFixture::dataFile({"Ann"}));
    SyncSettings settings = readSyncSettings(syncSettingsPath(f.platform.configDirectory()));
    settings.automatic.reset();
    QFile::remove(syncSettingsPath(f.platform.configDirectory()));
    QCOMPARE(writeSyncSettings(syncSettingsPath(f.platform.configDirectory()), settings),
             QString());
    f.load();
    QVERIFY(strip(f).isHidden());
    QTest::qWait(2500); // more than two periods
    QVERIFY(server.cardFiles().isEmpty());
    QVERIFY(strip(f).isHidden());
}

void TestAutoSync::editsTravelRemovalsWaitAndAnOfflineServerIsFoundAgain() {
    Radicale server;
    WindowFixture a;
    setUp(a, server, kAnnAndBob);
    a.load();
    QTRY_VERIFY_WITH_TIMEOUT(status(a).startsWith(QStringLiteral("Synced at")), kWait);
    QVERIFY(!strip(a).isHidden());
    QVERIFY(strip(a).geometry().bottom() < a.window->height()); // the window made room
    const auto* below = a.window->findChild<QPushButton*>(QStringLiteral("bildknopf"));
    QVERIFY(below->y() >= a.window->height()); // still out of sight
    QCOMPARE(server.cardFiles().size(), 2);

    // The second program holds the same entries: matched, nothing doubled.
    WindowFixture b;
    setUp(b, server, kAnnAndBob);
    b.load();
    QTRY_VERIFY_WITH_TIMEOUT(status(b).startsWith(QStringLiteral("Synced at")), kWait);
    QCOMPARE(server.cardFiles().size(), 2);

    // On b the person is typing Ann's street, not stored yet; on a Bob gets a family name,
    // saved. It reaches b within a period or two, around what is typed there.
    typeInto(b, b.ui.Frame1->str, QStringLiteral("Elm St"));
    a.ui.List1->setCurrentRow(1);
    typeInto(a, a.ui.Frame1->nn, QStringLiteral("Lee"));
    a.ui.menu_speichern->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(b.ui.List1->lineText(1), QStringLiteral("Bob Lee"), kWait);
    QCOMPARE(b.ui.List1->currentRow(), 0);
    QCOMPARE(b.ui.Frame1->str->text(), QStringLiteral("Elm St"));
    QCOMPARE(b.ui.Frame1->vn->text(), QStringLiteral("Ann"));
    QCOMPARE(b.state.table[2].text(Field::nn), QStringLiteral("Lee"));
    QVERIFY(b.readFile(QStringLiteral("Velmora.dat")).contains("Lee")); // and saved

    // Ann removed on a: the removal waits for the person, on both sides.
    a.ui.List1->setCurrentRow(0);
    a.platform.answers = {Platform::Answer::Yes};
    a.ui.Image3->click();
    QCOMPARE(a.state.table.count, 1);
    a.ui.menu_speichern->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(status(a), QStringLiteral("Sync: 1 changes wait for you"), kWait);
    // A click on the line opens the sync window with its report of what waits.
    a.platform.reportAnswers = {false};
    QTimer closer; // closes the window once its report has been seen
    connect(&closer, &QTimer::timeout, [&a] {
        if (!a.platform.reports.isEmpty() && QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    closer.start(50);
    QTest::mouseClick(&strip(a), Qt::LeftButton);
    closer.stop();
    QCOMPARE(a.platform.reports.size(), 1);
    QVERIFY2(a.platform.reports[0].contains(
                 QStringLiteral("Removed from the server (removed in this book):\n  Ann")),
             qPrintable(a.platform.reports[0]));
    QCOMPARE(server.cardFiles().size(), 2); // cancelled: nothing changed

    QSignalSpy bSyncs(&strip(b).autoSync(), &AutoSync::statusChanged);
    QTRY_VERIFY_WITH_TIMEOUT(bSyncs.count() >= 2, kWait);
    QCOMPARE(server.cardFiles().size(), 2);
    QCOMPARE(b.state.table.count, 2);
    QCOMPARE(b.ui.Frame1->str->text(), QStringLiteral("Elm St")); // still typing

    // The server goes away: said in the line, no message box; then it is found again.
    const qsizetype boxes = b.platform.boxes.size();
    server.stop();
    QTRY_VERIFY_WITH_TIMEOUT(status(b).startsWith(QStringLiteral("Server not reached at ")), kWait);
    QVERIFY2(status(b).contains(QStringLiteral("; trying again at ")), qPrintable(status(b)));
    QCOMPARE(b.platform.boxes.size(), boxes);
    server.start();
    QTRY_VERIFY_WITH_TIMEOUT(status(b).startsWith(QStringLiteral("Synced at")), kWait);
}

void TestAutoSync::twoSavesWhileAnUploadIsHeld_data() {
    QTest::addColumn<bool>("newEntry"); // else Ann, synced before
    QTest::newRow("a new entry") << true;
    QTest::newRow("an entry synced before") << false;
}

void TestAutoSync::twoSavesWhileAnUploadIsHeld() {
    // Saved, its upload held by a slow server, changed and saved again: one card, with the
    // second change, and no conflict.
    QFETCH(bool, newEntry);
    ScriptedServer server;
    WindowFixture a;
    startSynced(a, server);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(server.cards().size(), 2);
    server.setMode("put=held");
    if (newEntry) {
        a.ui.Image2->click();
        typeInto(a, a.ui.Frame1->vn, QStringLiteral("Eve"));
    } else {
        a.ui.List1->setCurrentRow(0);
        typeInto(a, a.ui.Frame1->str, QStringLiteral("Elm St"));
    }
    const QByteArray who = newEntry ? "Eve" : "Elm St";
    a.ui.menu_speichern->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(cardsWith(server, who).size(), 1, kWait); // taken, not answered
    typeInto(a, a.ui.Frame1->ort, QStringLiteral("Rome"));
    a.ui.menu_speichern->trigger();
    server.setMode("sane");
    server.release();
    QTRY_VERIFY_WITH_TIMEOUT(cardsWith(server, "Rome").size() == 1 &&
                                 status(a).startsWith(QStringLiteral("Synced at")),
                             kWait);
    QCOMPARE(cardsWith(server, who).size(), 1);
    QVERIFY(cardsWith(server, who).first().contains("Rome"));
    QCOMPARE(server.cards().size(), newEntry ? 3 : 2);
    QCOMPARE(a.state.table.count, newEntry ? 3 : 2);
    QVERIFY(!status(a).contains(QStringLiteral("wait")));

    // A second program finds one entry, as every device does.
    WindowFixture b;
    setUp(b, server, bytes::endMark()); // a new book
    b.load();
    QTRY_VERIFY_WITH_TIMEOUT(status(b).startsWith(QStringLiteral("Synced at")), kWait);
    int same = 0;
    for (int i = 1; i <= b.state.table.count; ++i) {
        if (b.state.table[i].text(Field::vn) == (newEntry ? u"Eve" : u"Ann")) {
            ++same;
            QCOMPARE(b.state.table[i].text(Field::ort), QStringLiteral("Rome"));
        }
    }
    QCOMPARE(same, 1);
}

void TestAutoSync::exitWithoutSavingAfterASync() {
    // A city stored in the entry but not saved goes nowhere, not with a sync that brings
    // another client's change down, and not after "Exit without saving".
    ScriptedServer server;
    WindowFixture a;
    startSynced(a, server);
    if (QTest::currentTestFailed())
        return;
    a.ui.List1->setCurrentRow(0);
    typeInto(a, a.ui.Frame1->ort, QStringLiteral("Oslo"));
    a.ui.List1->setFocus(); // stored into Ann, not saved
    a.ui.List1->setCurrentRow(1);
    QCOMPARE(a.state.table[1].text(Field::ort), QStringLiteral("Oslo"));
    movedElsewhere(server, "Bob", "Graz");
    QTRY_COMPARE_WITH_TIMEOUT(a.state.table[2].text(Field::ort), QStringLiteral("Graz"), kWait);
    QVERIFY(a.readFile(QStringLiteral("Velmora.dat")).contains("Graz"));
    QVERIFY(!a.readFile(QStringLiteral("Velmora.dat")).contains("Oslo"));
    QCOMPARE(a.state.table[1].text(Field::ort), QStringLiteral("Oslo")); // still not saved
    QVERIFY(a.state.table.dataChanged);
    QVERIFY(cardsWith(server, "Oslo").isEmpty());
    a.ui.mnurechtsSub2->trigger();
    QVERIFY(a.state.ended);
    QVERIFY(!a.readFile(QStringLiteral("Velmora.dat")).contains("Oslo"));
    QVERIFY(cardsWith(server, "Oslo").isEmpty());
}

void TestAutoSync::aNewPlaceWaitsForItsFirstSave() {
    // The person chose another file to keep the book in, to be replaced at the next save:
    // until then no sync writes that file, and "Exit without saving" leaves it as it was.
    ScriptedServer server;
    WindowFixture a;
    startSynced(a, server);
    if (QTest::currentTestFailed())
        return;
    const QByteArray other = WindowFixture::dataFile({"X", "Y"});
    a.writeFile(QStringLiteral("other.dat"), other);
    a.platform.fileChoices = {a.path(QStringLiteral("other.dat"))};
    a.platform.answers = {Platform::Answer::No};
    QVERIFY(changeDataFileLocation(a.state, *a.window));
    movedElsewhere(server, "Ann", "Graz");
    // Two turns of the timer, each of which would have synced.
    const AutoSync& sync = strip(a).autoSync();
    for (int turn = 0; turn < 2; ++turn) {
        const QDateTime due = sync.nextTry();
        QTRY_VERIFY_WITH_TIMEOUT(sync.nextTry() > due && !sync.busy(), kWait);
    }
    QCOMPARE(a.readFile(QStringLiteral("other.dat")), other);
    a.ui.mnurechtsSub2->trigger();
    QCOMPARE(a.readFile(QStringLiteral("other.dat")), other);
}

void TestAutoSync::typingMeetsAChangeFromElsewhere_data() {
    QTest::addColumn<bool>("sameField"); // the person types the city, else the note
    QTest::newRow("the city typed here, changed there: asked") << true;
    QTest::newRow("the note typed here, the city changed there: both kept") << false;
}

void TestAutoSync::typingMeetsAChangeFromElsewhere() {
    // Another client changes Ann's city; the next sync, started by a save of Bob, plans to
    // bring it here, and while Bob's upload is held the person starts typing in Ann's entry.
    // The typing is never saved over the other change without a word.
    QFETCH(bool, sameField);
    ScriptedServer server;
    WindowFixture a;
    startSynced(a, server);
    if (QTest::currentTestFailed())
        return;
    movedElsewhere(server, "Ann", "Graz");
    server.setMode("put=held");
    a.ui.List1->setCurrentRow(1);
    typeInto(a, a.ui.Frame1->nn, QStringLiteral("Marr"));
    a.ui.menu_speichern->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(cardsWith(server, "Marr").size(), 1, kWait); // planned, under way
    a.ui.List1->setFocus();
    a.ui.List1->setCurrentRow(0);
    if (sameField)
        typeInto(a, a.ui.Frame1->ort, QStringLiteral("Oslo"));
    else
        typeInto(a, a.ui.Frame1->info, QStringLiteral("Met in May"));
    QSignalSpy syncs(&strip(a).autoSync(), &AutoSync::statusChanged);
    server.setMode("sane");
    server.release();
    QTRY_VERIFY_WITH_TIMEOUT(!syncs.isEmpty(), kWait); // that sync ended
    if (sameField) {
        QCOMPARE(a.ui.Frame1->ort->text(), QStringLiteral("Oslo")); // the typing stays
    } else {
        QCOMPARE(a.ui.Frame1->ort->text(), QStringLiteral("Graz")); // the city follows
        QCOMPARE(a.ui.Frame1->info->toPlainText(), QStringLiteral("Met in May"));
    }
    a.ui.menu_speichern->trigger();
    if (sameField) {
        QTRY_COMPARE_WITH_TIMEOUT(status(a), QStringLiteral("Sync: 1 changes wait for you"), kWait);
        QVERIFY(cardsWith(server, "Oslo").isEmpty());
        QCOMPARE(cardsWith(server, "Graz").size(), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(cardsWith(server, "Met in May").size(), 1, kWait);
        QVERIFY(cardsWith(server, "Met in May").first().contains("Graz"));
        QCOMPARE(a.state.table[1].text(Field::ort), QStringLiteral("Graz"));
    }
}

QTEST_MAIN(TestAutoSync)
#include "tst_auto_sync.moc"
