// The sync that runs by itself, with two programs (two data folders) and Radicale: an
// edit saved on one appears on the other within a period without moving its place or
// losing what is typed there; a removal waits for the person; a server that goes away is
// said quietly and found again. The period is one second here.
#include "core/program/auto_sync.h"
#include "core/sync/sync_settings.h"
#include "support/bytes.h"
#include "support/radicale.h"
#include "support/window_fixture.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/entry_list.h"
#include "ui/main_window/velmora.h"
#include "ui/sync/auto_sync_strip.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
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
    const SyncSettings settings{server.address().toString(), kUser, kBook, true};
    QCOMPARE(writeSyncSettings(syncSettingsPath(f.platform.configDirectory()), settings),
             QString());
    f.platform.secrets.secrets.insert(settings.secretKey(), kPassword);
}

AutoSyncStrip& strip(WindowFixture& f) {
    return *f.window->findChild<AutoSyncStrip*>(QStringLiteral("syncStatus"));
}

QString status(WindowFixture& f) {
    return strip(f).statusText();
}

// Types into a field of the editor as a person does: the field focused, keys to the window.
void typeInto(WindowFixture& f, QLineEdit* field, const QString& text) {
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

QTEST_MAIN(TestAutoSync)
#include "tst_auto_sync.moc"
