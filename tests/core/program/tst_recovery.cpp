// The recovery copy while the program runs, and what the next start makes of it.
#include "core/data/entry_identities.h"
#include "core/data/recovery_file.h"
#include "core/program/recovery_keeper.h"
#include "core/program/recovery_offer.h"
#include "core/program/update_form.h"
#include "support/fake_platform.h"
#include "support/table_column.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Replaces the whole book with entries that have only a first name. Entries count from 1, so the
// count is raised before each one is written, and current = 1 expects at least one name. The table
// is marked as changed.
void setNames(AddressTable& table, const QStringList& names) {
    table.count = 0;
    for (const QString& name : names) {
        table[++table.count] = AddressRecord{};
        table[table.count].setText(Field::vn, name);
    }
    table.current = 1;
    table.dataChanged = true;
}

// A data folder whose data file holds Ann and Bob, as saved by the program.
struct SavedBook {
    // Identities are given before the save, so the data file and a later recovery copy know Ann
    // and Bob by the same ones. A failed save ends the program, because a QVERIFY here would only
    // leave the constructor and the test would run on without its data file.
    SavedBook() : platform(dir.path()), state(platform) {
        state.startUp();
        setNames(state.table, {QStringLiteral("Ann"), QStringLiteral("Bob")});
        giveIdentities(state.table);
        if (!state.writeBook().written)
            qFatal("the book was not saved");
    }
    // Worked out from the settings at each call, so it moves when the data path does; a test that
    // needs the old place must remember it first.
    QString copyPath() const { return recoveryPath(state.settings.dataPath); }

    // The order of these three matters: the platform needs the folder's path and the state needs
    // the platform, and they are destroyed in reverse.
    QTemporaryDir dir;
    FakePlatform platform;
    UpdateForm state;
};

QStringList names(const AddressTable& table) {
    return column(table, &AddressRecord::vn);
}

} // namespace

// Each test plays one or two runs of the program on a temporary folder. A RecoveryKeeper writes
// the copy for the run that ends, and offerRecovery, called after startUp on a fresh state or on
// the saved book, decides what becomes of it. Answers are queued in the fake platform beforehand,
// and its recorded questions and boxes are checked afterwards.
class TestRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keeperWritesWhatIsTyped();
    void keeperFollowsTheDataFile();
    void offer_data();
    void offer();
    void aDamagedCopyIsPutAside();
    void aFirstRunCountsWhatWasTyped();
};

void TestRecovery::keeperWritesWhatIsTyped() {
    // With this mask a plainly created file would be readable by everyone, so the permissions
    // checked below must come from the program itself. The mask belongs to the whole process and
    // is put back at the end.
    const mode_t umaskBefore = ::umask(022);
    SavedBook book;
    std::optional<AddressRecord> typed;
    // The keeper asks this function for the form's unsaved text; changing typed between two calls
    // of keepNow acts as typing.
    RecoveryKeeper keeper(book.state, [&typed] { return typed; });
    // Set although the keeper is not started, so that the missing start alone can be what prevents
    // the copy.
    book.state.table.dataChanged = true;
    keeper.keepNow();
    QVERIFY(!QFile::exists(book.copyPath())); // not started: nothing is written
    book.state.table.dataChanged = false;
    keeper.start();
    keeper.keepNow();
    QVERIFY(!QFile::exists(book.copyPath())); // nothing changed: nothing to keep

    book.state.table[3] = AddressRecord{};
    book.state.table[3].setText(Field::vn, QStringLiteral("Cid"));
    book.state.table.count = 3;
    // What is typed belongs to the current entry, so the copy must show it in entry 2 and nowhere
    // else.
    book.state.table.current = 2;
    book.state.table.dataChanged = true;
    typed = book.state.table[2].toRecord();
    typed->nn = QStringLiteral("Brown, half typ");
    keeper.keepNow();
    std::optional<RecoveryCopy> copy = readRecovery(book.copyPath());
    QVERIFY(copy);
    QCOMPARE(names(copy->table), (QStringList{"Ann", "Bob", "Cid"}));
    QCOMPARE(copy->table[2].text(Field::nn), QStringLiteral("Brown, half typ"));
    // The typed text replaces the fields but not the identity; otherwise the next start could not
    // tell a changed Bob from a new entry.
    QCOMPARE(copy->table[2].identity(), book.state.table[2].identity());
    QCOMPARE(copy->table.current, 2);
    // The copy remembers which state of the data file it started from, which lets the next start
    // notice that another program has written the file since.
    QVERIFY(sameFile(copy->base, stampOf(book.state.settings.dataPath)));
    // Reading and writing for the owner only. Qt reports the owner's rights a second time as the
    // current user's, hence four flags for two rights.
    QCOMPARE(QFile::permissions(book.copyPath()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadUser |
                                                      QFileDevice::WriteUser);
    QCOMPARE(book.state.table[2].text(Field::nn), QString()); // the book itself untouched

    // The copy is already there and the table has not changed since; new text in the form must
    // still replace it.
    typed->nn = QStringLiteral("Brown");
    keeper.keepNow();
    QCOMPARE(readRecovery(book.copyPath())->table[2].text(Field::nn), QStringLiteral("Brown"));

    // Saved: the copy goes.
    typed.reset();
    QVERIFY(book.state.writeBook().written);
    // The saved book has no changes left, so this call removes the copy instead of writing one.
    keeper.keepNow();
    QVERIFY(!QFile::exists(book.copyPath()));

    // No form text this time: a changed table alone is reason enough for a copy.
    book.state.table.dataChanged = true;
    keeper.keepNow();
    QVERIFY(QFile::exists(book.copyPath()));
    // The table still counts as changed here, so the copy goes because of discard and not because
    // of a save.
    keeper.discard(); // the run ends as the person chose
    QVERIFY(!QFile::exists(book.copyPath()));
    ::umask(umaskBefore);
}

void TestRecovery::keeperFollowsTheDataFile() {
    SavedBook book;
    // Without a function for the form's text, the keeper writes the table as it stands.
    RecoveryKeeper keeper(book.state, {});
    keeper.start();
    book.state.table.dataChanged = true;
    keeper.keepNow();
    const QString before = book.copyPath();
    QVERIFY(QFile::exists(before));
    QVERIFY(QDir(book.dir.path()).mkdir(QStringLiteral("elsewhere")));
    // Only the path changes, and no data file is written there. The copy takes its folder and base
    // name from it: family.dat gives family.recover.
    book.state.settings.dataPath = book.dir.filePath(QStringLiteral("elsewhere/family.dat"));
    keeper.keepNow();
    QVERIFY(!QFile::exists(before));
    QVERIFY(QFile::exists(book.dir.filePath(QStringLiteral("elsewhere/family.recover"))));
}

void TestRecovery::offer_data() {
    // The position of the chosen answer: 0 takes the copy over, 1 keeps it aside, 2 throws it
    // away. No value means the question was closed, which must not lose anything.
    QTest::addColumn<std::optional<int>>("choice");
    QTest::addColumn<bool>("fileRewritten"); // another program wrote the data file since
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("book"); // the book after the question
    QTest::addColumn<bool>("keptAside");   // a data file beside holds the copy
    const QStringList asRead{"Ann", "Bob"};
    const QStringList copy{"Ann", "Bobby", "Cid"};
    using O = RecoveryOutcome;
    QTest::newRow("taken over") << std::optional<int>(0) << false << int(O::TakenOver) << copy
                                << false;
    QTest::newRow("kept aside") << std::optional<int>(1) << false << int(O::KeptAside) << asRead
                                << true;
    QTest::newRow("question closed: kept aside")
        << std::optional<int>() << false << int(O::KeptAside) << asRead << true;
    QTest::newRow("thrown away") << std::optional<int>(2) << false << int(O::ThrownAway) << asRead
                                 << false;
    // The file now holds Ann, Bob, Dan and the copy Ann, Bobby, Cid. Ann is the same in both and
    // appears once, Bob and Bobby both stay, side by side, and Cid comes last.
    QTest::newRow("the file changed since: both put together")
        << std::optional<int>(0) << true << int(O::TakenOver)
        << QStringList{"Ann", "Bob", "Bobby", "Dan", "Cid"} << false;
}

void TestRecovery::offer() {
    QFETCH(std::optional<int>, choice);
    QFETCH(bool, fileRewritten);
    SavedBook book;
    // The run that died: Bob renamed, Cid added, none of it saved.
    book.state.table.current = 2;
    book.state.table[2].setText(Field::vn, QStringLiteral("Bobby"));
    book.state.table[3] = AddressRecord{};
    book.state.table[3].setText(Field::vn, QStringLiteral("Cid"));
    book.state.table.count = 3;
    book.state.table.dataChanged = true;
    {
        // The keeper goes out of scope without discard, as in a run that dies, and the copy stays
        // for the next start.
        RecoveryKeeper keeper(book.state, {});
        keeper.start();
        keeper.keepNow();
    }
    if (fileRewritten) { // a terminal import after the crash
        // Starts from the book as last saved, not from the table, since another program could not
        // know of Bobby and Cid.
        AddressTable other = book.state.savedBook;
        other[3] = AddressRecord{};
        other[3].setText(Field::vn, QStringLiteral("Dan"));
        other.count = 3;
        giveIdentities(other);
        // Written past the state, so the data file no longer matches the stamp kept in the copy.
        // An empty result means no error.
        QVERIFY(writeAddressFile(other, book.state.settings.dataPath).isEmpty());
    }

    // A new platform and state on the same folder: the next start knows only what is on disk.
    FakePlatform platform(book.dir.path());
    platform.oneAnswers = {choice};
    UpdateForm next(platform);
    next.startUp();
    QTEST(int(offerRecovery(next)), "outcome");
    QTEST(names(next.table), "book");
    QCOMPARE(platform.choicesAsked.size(), 1);
    const QString& question = platform.choicesAsked[0];
    // Measured against the data file: Cid is new and Bob became Bobby. Another program's entries
    // would shift these numbers, so they are not checked in that case.
    QVERIFY2(question.contains(QStringLiteral("New entries: 1   Changed: 1   Removed: 0")) ||
                 fileRewritten,
             qPrintable(question));
    QCOMPARE(question.contains(QStringLiteral("changed after that by another program")),
             fileRewritten);
    // After taking over, the copy may remain, because the entries are not yet in the data file.
    // After the other answers it must be gone.
    QVERIFY(!QFile::exists(book.copyPath()) || choice == 0);
    const QStringList aside =
        QDir(book.dir.path()).entryList({QStringLiteral("Velmora-recovered-*.dat")});
    QFETCH(bool, keptAside);
    QCOMPARE(aside.size(), keptAside ? 1 : 0);
    if (keptAside) {
        AddressTable kept;
        // What is kept aside is an ordinary data file that reads back whole, not a renamed
        // recovery copy.
        QCOMPARE(readAddressFile(book.dir.filePath(aside[0]), kept).status,
                 DataFileStatus::Complete);
        QCOMPARE(names(kept), (QStringList{"Ann", "Bobby", "Cid"}));
        QCOMPARE(platform.boxes.size(), 1);
        QVERIFY(platform.boxes[0].text.contains(aside[0]));
    }
    if (choice == 0)
        QVERIFY(next.table.dataChanged); // the next save writes it

    // Asked once: what the person chose holds at the next start too.
    if (choice != 0) {
        // Left out after taking over: nothing was saved there, so a copy may still be waiting.
        FakePlatform again(book.dir.path());
        UpdateForm third(again);
        third.startUp();
        QCOMPARE(offerRecovery(third), RecoveryOutcome::None);
        QVERIFY(again.choicesAsked.isEmpty());
    }
}

void TestRecovery::aDamagedCopyIsPutAside() {
    SavedBook book;
    QFile damaged(book.copyPath());
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("VELMORA-RECOVERY 1\nnot whole");
    damaged.close();
    // No answer is queued: a copy that cannot be read leaves nothing to choose, and the person is
    // only told in a box.
    QCOMPARE(offerRecovery(book.state), RecoveryOutcome::KeptAside);
    QVERIFY(!QFile::exists(book.copyPath()));
    // Renamed rather than deleted, so its contents are not lost.
    QCOMPARE(QDir(book.dir.path()).entryList({QStringLiteral("Velmora.recover-damaged-*")}).size(),
             1);
    QCOMPARE(book.platform.boxes.size(), 1);
    QVERIFY(book.platform.boxes[0].text.contains(QStringLiteral("cannot be read")));
    QCOMPARE(names(book.state.table), (QStringList{"Ann", "Bob"}));
}

// Before the first save there is no data file: the welcome entry (given a new identity at
// every start) is no change, and the copy is taken over as it is.
void TestRecovery::aFirstRunCountsWhatWasTyped() {
    QTemporaryDir dir;
    {
        FakePlatform platform(dir.path());
        UpdateForm state(platform);
        state.startUp();
        // Added behind the welcome entry that startUp put into the empty book.
        for (const QString& name : {QStringLiteral("Greta"), QStringLiteral("Hanno")}) {
            state.table[++state.table.count] = AddressRecord{};
            state.table[state.table.count].setText(Field::vn, name);
        }
        state.table.dataChanged = true;
        RecoveryKeeper keeper(state, {});
        keeper.start();
        keeper.keepNow();
    }
    FakePlatform platform(dir.path());
    platform.oneAnswers = {0};
    UpdateForm state(platform);
    state.startUp();
    QCOMPARE(offerRecovery(state), RecoveryOutcome::TakenOver);
    // The welcome entry has different identities in the copy and in this start; compared by
    // identity alone it would count as one more new and one removed. If nothing was asked,
    // value(0) gives an empty text and the check fails without an invalid access.
    QVERIFY2(platform.choicesAsked.value(0).contains(
                 QStringLiteral("New entries: 2   Changed: 0   Removed: 0")),
             qPrintable(platform.choicesAsked.value(0)));
    // Skips the welcome entry, which comes first.
    QCOMPARE(names(state.table).mid(1), (QStringList{"Greta", "Hanno"}));
}

QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
