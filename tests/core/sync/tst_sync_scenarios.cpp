// Two devices and other clients syncing through one server: which entry is which card,
// what each side gets, conflicts, interruptions. One list of scenarios, built three times:
// against the server in memory (tst_sync_scenarios_memory), against Radicale from Debian's
// package on 127.0.0.1 (tst_sync_scenarios_radicale) and against the tests' scripted server
// (tst_sync_scenarios_scripted). Each sync is one run of the program's sync session, the book
// read from and written to its data file.
#include "core/data/welcome_entry.h"
#include "core/dav/sync_progress.h"
#include "core/sync/sync_state.h"
#include "core/sync/sync_uids.h"
#include "core/vcard/vcard_reader.h"
#include "support/people.h"
#include "support/record_builder.h"
#include "support/sync_backend.h"
#include "support/sync_device.h"

#include <QDir>
#include <QFileInfo>
#include <QMultiMap>
#include <QStandardPaths>
#include <QTest>

namespace {

std::unique_ptr<SyncBackend> makeBackend() {
#if defined(VELMORA_SYNC_AGAINST_RADICALE)
    return radicaleBackend();
#elif defined(VELMORA_SYNC_AGAINST_SCRIPTED)
    return scriptedBackend();
#elif defined(VELMORA_SYNC_AGAINST_XANDIKOS)
    return xandikosBackend();
#elif defined(VELMORA_SYNC_AGAINST_SABREDAV)
    return sabreDavBackend();
#else
    return memoryBackend();
#endif
}

// Whether the server keeps a card's lines as they were sent (Radicale writes it anew, its
// property names in upper case and its own order).
bool serverKeepsBytes() {
#ifdef VELMORA_SYNC_AGAINST_RADICALE
    return false;
#else
    return true;
#endif
}

// Stops when the given number of cards has gone to the server: the person presses Stop,
// or the server goes away.
class StopAfter : public SyncProgress {
public:
    StopAfter(int sent, std::function<void()> serverGoes = {})
        : m_sent(sent), m_serverGoes(std::move(serverGoes)) {}
    void show(const QString& what, int done, int) override {
        if (m_done || !what.startsWith(QStringLiteral("Sending")) || done < m_sent)
            return;
        m_done = true;
        if (m_serverGoes)
            m_serverGoes();
    }
    bool stopped() const override { return m_done && !m_serverGoes; }

private:
    int m_sent;
    std::function<void()> m_serverGoes;
    bool m_done = false;
};

// The names on the server's cards, sorted.
QStringList serverNames(SyncBackend& backend) {
    QStringList names;
    for (const QByteArray& bytes : backend.cards()) {
        const VCardReadResult read = readVCards(bytes);
        const VCardProperty* fn =
            read.cards.isEmpty() ? nullptr : read.cards[0].first(QStringLiteral("FN"));
        names << (fn ? fn->value : QString());
    }
    names.sort();
    return names;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second run finds nothing to do on either side and leaves the server as it is.
void settled(SyncDevice& device, SyncBackend& backend) {
    const QStringList before = backend.cards().keys();
    QVERIFY2(device.sync(backend.server()), qPrintable(device.error));
    QVERIFY2(device.plan.changesNothing(), qPrintable(device.report));
    QCOMPARE(backend.cards().keys(), before);
}

const QByteArray kOtherClientsCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:other-1\r\n"
                                     "FN:Dora Dahl\r\nN:Dahl;Dora;;;\r\nORG:Acme\r\n"
                                     "TITLE:Engineer\r\nTEL;TYPE=CELL:0170 1234\r\n"
                                     "END:VCARD\r\n";

// The lines of a card, and back.
QList<QByteArray> linesOf(const QByteArray& card) {
    QList<QByteArray> lines = card.split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    lines.removeAll(QByteArray());
    return lines;
}

QByteArray cardOf(const QList<QByteArray>& lines) {
    return lines.join("\r\n") + "\r\n";
}

// Another client's change to a card, and this book's to the entry.
using CardEdit = std::function<QByteArray(QByteArray)>;
using BookEdit = std::function<void(AddressTable&)>;

// As khard writes every card it saves: the lines in another order, the TEL lines swapped.
QByteArray telLinesSwapped(const QByteArray& card) {
    QList<QByteArray> lines = linesOf(card);
    QList<int> tels;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith("TEL") || lines[i].contains(".TEL"))
            tels << i;
    }
    if (tels.size() >= 2)
        lines.swapItemsAt(tels[0], tels[1]);
    return cardOf(lines);
}

QByteArray withLine(const QByteArray& card, const QByteArray& line) {
    QByteArray changed = card;
    return changed.replace("END:VCARD", line + "\r\nEND:VCARD");
}

QByteArray replaced(const QByteArray& card, const QByteArray& from, const QByteArray& to) {
    QByteArray changed = card;
    return changed.replace(from, to);
}

// The one entry of a device's book, changed.
BookEdit entryChanged(const std::function<void(AddressRecord&)>& change) {
    return [change](AddressTable& t) {
        AddressRecord r = t[1].toRecord();
        change(r);
        t[1].store(r);
    };
}

} // namespace

Q_DECLARE_METATYPE(CardEdit)
Q_DECLARE_METATYPE(BookEdit)

class TestSyncScenarios : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstSyncUpThenNothing();
    void anExportAndTheServerShareTheUid();
    void firstSyncUpThenDownOnAnotherDevice();
    void theWelcomeEntryStaysHome();
    void firstSyncDownIntoAnEmptyBook();
    void bothSidesHoldingTheSameEntriesMeetWithoutDoubles();
    void twoDevicesEditAddAndRemove();
    void movingAndSortingChangeNothing();
    void anEditedEntryKeepsItsCard();
    void anotherClientsCardKeepsWhatAnEntryCannotHold();
    void theServerLostMostCards_data();
    void theServerLostMostCards();
    void aSyncIsUndone();
    void anUndoIsKeptAndNotRepeated();
    void theServersTextsOutliveTheBooksCopy_data();
    void theServersTextsOutliveTheBooksCopy();
    void changedOnBothSidesKeepsBoth();
    void anotherClientAndThisBookMeet_data();
    void anotherClientAndThisBookMeet();
    void aConflictSettledByPart();
    void labelledPhonesKeepTheirLabels_data();
    void labelledPhonesKeepTheirLabels();
    void startingAfreshSettles_data();
    void startingAfreshSettles();
    void removedOnOneSideChangedOnTheOther_data();
    void removedOnOneSideChangedOnTheOther();
    void interruptedInTheMiddle_data();
    void interruptedInTheMiddle();
    void aCardChangedMeanwhileIsLeftForTheNextSync();
    void byItselfRemovalsAndConflictsWait();
};

void TestSyncScenarios::initTestCase() {
#ifdef VELMORA_SYNC_AGAINST_RADICALE
    if (QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty())
        QFAIL("radicale is not installed (scripts/install-deps.sh installs it)");
#endif
#ifdef VELMORA_SYNC_AGAINST_SABREDAV
    if (!QFile::exists(QStringLiteral("/usr/share/php/Sabre/autoload.php")))
        QFAIL("php-sabre-dav is not installed (scripts/install-deps.sh installs it)");
#endif
#ifdef VELMORA_SYNC_AGAINST_XANDIKOS
    if (QStandardPaths::findExecutable(QStringLiteral("xandikos")).isEmpty())
        QFAIL("xandikos is not installed (scripts/install-deps.sh installs it)");
#endif
}

void TestSyncScenarios::firstSyncUpThenNothing() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr"), person("Cy", "Nox", "3")});
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(a.plan.uploads.size(), 3);
    QCOMPARE(serverNames(*backend), (QStringList{"Ann Lee", "Bob Marr", "Cy Nox"}));
    QCOMPARE(a.state().cards.size(), 3);
    QVERIFY(!a.outcome.bookChanged);
    settled(a, *backend);
}

// One UID rule for the export and the sync: the export before a first sync names each card
// as the sync then puts it on the server, and later exports keep the server's UID, also
// for an entry edited since.
void TestSyncScenarios::anExportAndTheServerShareTheUid() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Ann", "Lee", "1"), person("Bob", "Marr")});
    const QStringList before = exportUids(*a.book(), a.dataPath);
    QCOMPARE(QSet<QString>(before.begin(), before.end()).size(), 3); // equal entries too
    QCOMPARE(exportUids(*a.book(), a.dataPath), before);             // the same every time
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QVERIFY(!a.state().cards.isEmpty());
    for (const SyncedCard& card : a.state().cards)
        QVERIFY2(before.contains(card.uid), qPrintable(card.uid));
    a.change(
        [](AddressTable& table) { table[3].setText(Field::tel, QStringLiteral("555")); }); // Bob
    QCOMPARE(exportUids(*a.book(), a.dataPath), before);
}

void TestSyncScenarios::firstSyncUpThenDownOnAnotherDevice() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr"), person("Zoë", "Ünal", "3")});
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    QVERIFY(samePeople(a.entries(), b.entries()));
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::theWelcomeEntryStaysHome() {
    const auto backend = makeBackend();
    SyncDevice fresh({welcomeEntry()});
    QVERIFY(fresh.sync(backend->server()));
    QVERIFY(backend->cards().isEmpty());
    fresh.change(
        [](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("1")); }); // now an entry
    QVERIFY(fresh.sync(backend->server()));
    QCOMPARE(backend->cards().size(), 1);
}

void TestSyncScenarios::firstSyncDownIntoAnEmptyBook() {
    const auto backend = makeBackend();
    QVERIFY(backend->putCard(QStringLiteral("other-1.vcf"), kOtherClientsCard));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.entries().size(), 1);
    QCOMPARE(b.entries()[0].vn, QStringLiteral("Dora"));
    QCOMPARE(b.entries()[0].tel, QStringLiteral("mobile: 0170 1234")); // TYPE=CELL as a label
    QCOMPARE(b.book()->count, 1); // the empty entry took the card
    QCOMPARE(b.plan.unplaced.value(QStringLiteral("ORG")), 1);
    QVERIFY(b.report.contains(QStringLiteral("ORG on 1 card(s)")));
    settled(b, *backend);
}

void TestSyncScenarios::bothSidesHoldingTheSameEntriesMeetWithoutDoubles() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b({person("Bob", "Marr"), person("Ann", "Lee", "1"), person("Cy", "Nox")});
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.plan.agreements.size(), 2);
    QCOMPARE(backend->cards().size(), 3);
    QVERIFY(a.sync(backend->server()));
    QVERIFY(samePeople(a.entries(), b.entries()));
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::twoDevicesEditAddAndRemove() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr", "2"), person("Cy", "Nox", "3")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    QVERIFY(samePeople(a.entries(), b.entries()));

    // On a: Bob moves house and up the list, Cy is removed, Dee is new.
    a.change([](AddressTable& t) {
        t[2].setText(Field::ort, QStringLiteral("Bonn"));
        t[3] = person("Dee", "Ott", "4");
        std::swap(t[1], t[2]);
    });
    QVERIFY(a.sync(backend->server()));
    QCOMPARE(a.plan.removals.size(), 1);
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.plan.entriesToRemove.size(), 1);
    QVERIFY(samePeople(a.entries(), b.entries()));
    QCOMPARE(backend->cards().size(), 3);
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::movingAndSortingChangeNothing() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee"), person("Bob", "Marr"), person("Ann", "Lee")});
    QVERIFY(a.sync(backend->server()));
    QCOMPARE(backend->cards().size(), 3); // two equal entries are two cards
    a.change([](AddressTable& t) {
        std::swap(t[1], t[2]);
        std::swap(t[2], t[3]);
    });
    settled(a, *backend);
}

void TestSyncScenarios::anEditedEntryKeepsItsCard() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1", "Köln"), person("Bob", "Marr", "2")});
    QVERIFY(a.sync(backend->server()));
    const QStringList hrefs = backend->cards().keys();
    a.change([](AddressTable& t) {
        t[1].setText(Field::tel, QStringLiteral("9"));
        t[1].setText(Field::ort, QStringLiteral("Bonn"));
        std::swap(t[1], t[2]);
    });
    QVERIFY(a.sync(backend->server()));
    QCOMPARE(a.plan.uploads.size(), 1);
    QVERIFY(a.plan.removals.isEmpty());
    QCOMPARE(backend->cards().keys(), hrefs); // the same card, changed
    settled(a, *backend);
}

void TestSyncScenarios::anotherClientsCardKeepsWhatAnEntryCannotHold() {
    const auto backend = makeBackend();
    const QString name = QStringLiteral("other-1.vcf");
    QByteArray other = kOtherClientsCard;
    other.replace("END:VCARD", "TEL;TYPE=WORK:030 55\r\nEMAIL;TYPE=HOME:dora@example.org\r\n"
                               "END:VCARD");
    QVERIFY(backend->putCard(name, other));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    b.change([](AddressTable& t) {
        t[1].setText(Field::vn, QStringLiteral("Dorothea"));
        t[1].setText(Field::ort, QStringLiteral("Graz"));
        t[1].setText(Field::tel,
                     QStringLiteral("mobile: 0170 1234;0171 9")); // the work phone gone, one added
    });
    QVERIFY(b.sync(backend->server()));
    const QByteArray card = backend->cards().value(backend->book() + name);
    for (const char* kept :
         {"UID:other-1", "ORG:Acme", "TITLE:Engineer", "Dorothea", "ADR:;;;Graz;;;",
          "TEL;TYPE=CELL:0170 1234", "TEL:0171 9", "EMAIL;TYPE=HOME:dora@example.org"})
        QVERIFY2(card.contains(kept), card.constData());
    QVERIFY2(!card.contains("030 55"), card.constData());
    settled(b, *backend);
}

void TestSyncScenarios::theServerLostMostCards_data() {
    QTest::addColumn<bool>("remade"); // the book deleted and made anew, else emptied
    QTest::addColumn<bool>("edited"); // a book of 8, one entry edited here meanwhile
    QTest::addColumn<int>("choice");  // SyncDevice::WhenMostGo
    using Go = SyncDevice::WhenMostGo;
    QTest::newRow("emptied, put back") << false << false << int(Go::PutBack);
    QTest::newRow("emptied, removed here too") << false << false << int(Go::Remove);
    QTest::newRow("remade, put back") << true << false << int(Go::PutBack);
    // The edited entry goes up whatever is chosen; the other seven still ask first.
    QTest::newRow("remade, one edited, put back") << true << true << int(Go::PutBack);
    QTest::newRow("emptied, one edited, removed here too") << false << true << int(Go::Remove);
}

void TestSyncScenarios::theServerLostMostCards() {
    // Another client empties the server's book, or the server is reinstalled: a plain yes
    // removes nothing, the report names the count, and the person's choice is carried out.
    QFETCH(bool, remade);
    QFETCH(bool, edited);
    QFETCH(int, choice);
    const auto backend = makeBackend();
    const int count = edited ? 8 : 12;
    QList<AddressRecord> people;
    for (int i = 0; i < count; ++i)
        people << person(QStringLiteral("P%1").arg(i), QStringLiteral("Q"), QString::number(i));
    SyncDevice a(people);
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    if (remade)
        backend->remakeBook();
    else
        backend->wipeCards();
    if (edited)
        a.change([](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("0-edited")); });

    QVERIFY(!a.sync(backend->server())); // yes to the report alone
    QVERIFY2(a.report.contains(QStringLiteral("The server's address book is empty, but %1 "
                                              "entries were synced with it before.")
                                   .arg(count)),
             qPrintable(a.report));
    QCOMPARE(a.entries().size(), count);
    QVERIFY(backend->cards().isEmpty());

    a.whenMostGo = SyncDevice::WhenMostGo(choice);
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    const bool putBack = a.whenMostGo == SyncDevice::WhenMostGo::PutBack;
    const int kept = putBack ? count : edited ? 1 : 0;
    QCOMPARE(a.entries().size(), kept);
    QCOMPARE(backend->cards().size(), kept);
    QVERIFY(!a.report.contains(QStringLiteral("address book is empty"))); // chosen: no question
    if (edited)
        QVERIFY(serverNames(*backend).contains(QStringLiteral("P0 Q")));
    else
        QVERIFY(a.report.contains(putBack ? QStringLiteral("12 new cards")
                                          : QStringLiteral("12 removed")));
    settled(a, *backend);
}

void TestSyncScenarios::aSyncIsUndone() {
    // Another device removes one entry and changes another; the sync brings both here;
    // undone, the book is byte for byte as before, and the next sync brings the server back.
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr", "2"), person("Cy", "Nox", "3")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    b.change([](AddressTable& t) {
        t[1].setText(Field::tel, QStringLiteral("1-changed"));
        t[2] = t[3];
        t.count = 2;
    });
    QVERIFY(b.sync(backend->server()));
    const QByteArray before = fileBytes(a.dataPath);
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(a.entries().size(), 2);
    for (int i = 0; i < 4; ++i) // later syncs that change nothing keep no copy over it
        QVERIFY(a.changesNothing(backend->server()));

    QCOMPARE(a.undo(), QString());
    QCOMPARE(fileBytes(a.dataPath), before);
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(serverNames(*backend), (QStringList{"Ann Lee", "Bob Marr", "Cy Nox"}));
    QVERIFY(b.sync(backend->server()));
    QVERIFY(samePeople(a.entries(), b.entries()));
    settled(a, *backend);
}

// Each property's values by name, but for those a server or the sync sets itself.
static QMultiMap<QString, QString> valuesOf(const QByteArray& bytes) {
    QMultiMap<QString, QString> values;
    const VCardReadResult read = readVCards(bytes);
    if (read.cards.isEmpty())
        return values;
    for (const VCardProperty& property : read.cards[0].properties) {
        if (property.name != u"VERSION" && property.name != u"PRODID" && property.name != u"REV")
            values.insert(property.name, property.value);
    }
    return values;
}

void TestSyncScenarios::anUndoIsKeptAndNotRepeated() {
    // A sync brings a change, the person types on and undoes the sync: the book the undo
    // replaced is kept; a second undo says there is nothing newer and changes nothing; the
    // undo can be undone, and then done again.
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    b.change(entryChanged([](AddressRecord& r) { r.tel = QStringLiteral("1-changed"); }));
    QVERIFY(b.sync(backend->server()));
    QVERIFY(a.sync(backend->server()));
    a.change(entryChanged([](AddressRecord& r) { r.ort = QStringLiteral("Graz"); }));
    const QByteArray typedOn = fileBytes(a.dataPath);

    QCOMPARE(a.undo(), QString());
    QCOMPARE(a.entries(), QList<AddressRecord>{person("Ann", "Lee", "1")});
    const QByteArray undone = fileBytes(a.dataPath);
    QCOMPARE(a.undo(), QStringLiteral("nothing newer to undo"));
    QCOMPARE(fileBytes(a.dataPath), undone);
    QCOMPARE(a.undoTheUndo(), QString());
    QCOMPARE(fileBytes(a.dataPath), typedOn);
    QCOMPARE(a.undo(), QString());
    QCOMPARE(fileBytes(a.dataPath), undone);
}

void TestSyncScenarios::theServersTextsOutliveTheBooksCopy_data() {
    QTest::addColumn<QByteArray>("texts"); // properties of another client's card
    QTest::newRow("Cyrillic and Polish name")
        << QByteArray("FN:Пётр Łukasiewicz\r\nN:Łukasiewicz;Пётр;;;\r\n");
    QTest::newRow("emoji in the note")
        << QByteArray("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nNOTE:call after 5 \xF0\x9F\x98\x80 ok\r\n");
    QTest::newRow("Cyrillic address and e-mail")
        << QByteArray("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nADR:;;ул. Ленина 1;Москва;;;Россия\r\n"
                      "EMAIL:пётр@пример.рф\r\n");
    QTest::newRow("a note longer than the file holds")
        << QByteArray("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nNOTE:" + QByteArray(40000, 'x') + "\r\n");
}

void TestSyncScenarios::theServersTextsOutliveTheBooksCopy() {
    // The book holds what its code page and field length allow of another client's
    // texts; an edit of the phone here must not put that copy in place of the original.
    QFETCH(QByteArray, texts);
    const auto backend = makeBackend();
    const QString name = QStringLiteral("other-1.vcf");
    QVERIFY(backend->putCard(name, "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:other-1\r\n" + texts +
                                       "TEL:0170 1\r\nEND:VCARD\r\n"));
    const QMultiMap<QString, QString> before =
        valuesOf(backend->cards().value(backend->book() + name));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    QVERIFY2(b.report.contains(QStringLiteral("cannot hold exactly")), qPrintable(b.report));
    settled(b, *backend); // restarted, the book's copy is no change of its own
    b.change([](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("0170 2")); });
    QVERIFY2(b.sync(backend->server()), qPrintable(b.error + b.outcome.stoppedBy));
    QCOMPARE(b.plan.uploads.size(), 1);
    QMultiMap<QString, QString> after = valuesOf(backend->cards().value(backend->book() + name));
    QCOMPARE(after.values(QStringLiteral("TEL")), QStringList{QStringLiteral("0170 2")});
    after.remove(QStringLiteral("TEL"));
    QMultiMap<QString, QString> expected = before;
    expected.remove(QStringLiteral("TEL"));
    QCOMPARE(after, expected);
    settled(b, *backend);
}

void TestSyncScenarios::changedOnBothSidesKeepsBoth() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    a.change([](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("1-from-a")); });
    b.change([](AddressTable& t) {
        for (int i = 1; i <= t.count; ++i) {
            if (t[i].text(Field::vn) == u"Ann")
                t[i].setText(Field::tel, QStringLiteral("1-from-b"));
        }
    });
    QVERIFY(a.sync(backend->server()));
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.plan.conflicts.size(), 1);
    QVERIFY(b.report.contains(QStringLiteral("Ann Lee")));
    QVERIFY(a.sync(backend->server()));
    const QList<AddressRecord> both{person("Ann", "Lee", "1-from-a"),
                                    person("Ann", "Lee", "1-from-b")};
    QVERIFY(samePeople(a.entries(), both));
    QVERIFY(samePeople(b.entries(), both));
    QCOMPARE(backend->cards().size(), 2);
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::anotherClientAndThisBookMeet_data() {
    QTest::addColumn<CardEdit>("there");         // another client's change to the card
    QTest::addColumn<BookEdit>("here");          // this book's change to the entry
    QTest::addColumn<QList<QByteArray>>("card"); // lines the card holds after the sync
    QTest::addColumn<QString>("tel");            // the entry's phones after it
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("conflicts");
    const auto none = BookEdit([](AddressTable&) {});
    const auto note = entryChanged([](AddressRecord& r) { r.info = QStringLiteral("new note"); });
    QTest::newRow("TITLE added there, the note here: one contact, both changes")
        << CardEdit([](QByteArray c) { return withLine(c, "TITLE:Chief"); }) << note
        << QList<QByteArray>{"TITLE:Chief", "NOTE:new note"} << "mobile: 0170 1;030 2"
        << "new note" << 0;
    QTest::newRow("lines reordered there, nothing here: nothing changes")
        << CardEdit(telLinesSwapped) << none << QList<QByteArray>{} << "mobile: 0170 1;030 2"
        << "" << 0;
    QTest::newRow("lines reordered there, the note here")
        << CardEdit(telLinesSwapped) << note << QList<QByteArray>{"NOTE:new note"}
        << "mobile: 0170 1;030 2"
        << "new note" << 0;
    QTest::newRow("the city there, a phone here")
        << CardEdit([](QByteArray c) { return replaced(c, "Berlin", "Hamburg"); })
        << entryChanged([](AddressRecord& r) { r.tel += QStringLiteral(";0171 3"); })
        << QList<QByteArray>{"ADR:;;;Hamburg;;;", "TEL:0171 3"} << "mobile: 0170 1;030 2;0171 3"
        << "" << 0;
    QTest::newRow("the same phone changed differently: one conflict")
        << CardEdit([](QByteArray c) { return replaced(c, "0170 1", "0170 6"); })
        << entryChanged([](AddressRecord& r) { r.tel = QStringLiteral("mobile: 0170 5;030 2"); })
        << QList<QByteArray>{} << "mobile: 0170 5;030 2"
        << "" << 1;
}

void TestSyncScenarios::anotherClientAndThisBookMeet() {
    // Another client (a phone, khard) changes a card while this book changes its entry.
    QFETCH(CardEdit, there);
    QFETCH(BookEdit, here);
    QFETCH(QList<QByteArray>, card);
    QFETCH(int, conflicts);
    const auto backend = makeBackend();
    AddressRecord ann = person("Ann", "Lee", "mobile: 0170 1;030 2", "Berlin");
    SyncDevice a({ann});
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    const QString href = backend->cards().firstKey();
    QVERIFY(backend->editCard(href, there));
    a.change(here);
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(a.plan.conflicts.size(), conflicts);
    if (conflicts > 0) {
        QVERIFY2(a.report.contains(QStringLiteral("phone: here \"mobile: 0170 5\"")),
                 qPrintable(a.report));
        return; // both versions kept until the person chooses (aConflictSettledByPart)
    }
    QCOMPARE(backend->cards().size(), 1);
    QCOMPARE(a.entries().size(), 1);
    const QList<QByteArray> lines = linesOf(backend->cards().first());
    for (const QByteArray& line : card)
        QVERIFY2(lines.contains(line), qPrintable(cardOf(lines)));
    QTEST(a.entries().first().tel, "tel");
    QTEST(a.entries().first().info, "info");
    if (card.isEmpty()) // the server's card as the other client left it
        QCOMPARE(a.plan.uploads.size(), 0);
    QVERIFY2(!a.report.contains(QStringLiteral("both versions kept")), qPrintable(a.report));
    settled(a, *backend);
}

void TestSyncScenarios::aConflictSettledByPart() {
    // The same phone and the city changed differently on two devices: the person takes the
    // phone from here and the city from the server; one entry, one card, on both devices.
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "0170 1", "Berlin")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    a.change(entryChanged([](AddressRecord& r) { r.tel = "0170 5", r.ort = "Bonn"; }));
    b.change(
        entryChanged([](AddressRecord& r) { r.tel = "0170 6", r.ort = "Rome", r.info = "b"; }));
    QVERIFY(b.sync(backend->server()));
    a.choices = {false, true}; // phone: this book's; address: the server's
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(a.plan.conflicts.size(), 0);
    QVERIFY(b.sync(backend->server()));
    const AddressRecord settledEntry =
        entry().vn("Ann").nn("Lee").tel("0170 5").ort("Rome").info("b");
    QCOMPARE(a.entries(), QList<AddressRecord>{settledEntry});
    QCOMPARE(b.entries(), QList<AddressRecord>{settledEntry});
    QCOMPARE(backend->cards().size(), 1);
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::labelledPhonesKeepTheirLabels_data() {
    QTest::addColumn<QByteArray>("labelled"); // the labelled phone's two lines, as written
    // As iOS and Google write a label of the person's own.
    QTest::newRow("X-ABLabel in a group")
        << QByteArray("item1.TEL:0700 123123\r\nitem1.X-ABLabel:Ferienhaus");
    // As khard 0.18 writes it (seen from Debian's package).
    QTest::newRow("khard's group") << QByteArray(
        "itemtel1.TEL;TYPE=X-Ferienhaus:0700 123123\r\nitemtel1.X-ABLABEL:Ferienhaus");
}

void TestSyncScenarios::labelledPhonesKeepTheirLabels() {
    QFETCH(QByteArray, labelled);
    const auto backend = makeBackend();
    const QByteArray phoneCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:labelled-1\r\nFN:Hans Ho\r\n"
                                 "N:Ho;Hans;;;\r\n" +
                                 labelled + "\r\nTEL;TYPE=CELL:0170 1\r\nEND:VCARD\r\n";
    QVERIFY(backend->putCard(QStringLiteral("labelled-1.vcf"), phoneCard));
    SyncDevice a;
    QVERIFY(a.sync(backend->server()));
    QCOMPARE(a.entries().first().tel, QStringLiteral("Ferienhaus: 0700 123123;mobile: 0170 1"));
    a.change(
        entryChanged([](AddressRecord& r) { r.tel += QStringLiteral(";Büro: 030 9;0171 2"); }));
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    const QByteArray card = backend->cards().first();
    const QList<QByteArray> lines = linesOf(card);
    if (serverKeepsBytes()) { // the lines the other client wrote, as it wrote them
        for (const QByteArray& line : linesOf(labelled))
            QVERIFY2(lines.contains(line), card.constData());
    }
    QVERIFY2(!card.contains("TEL:Ferienhaus") && !card.contains("TEL:B\xc3\xbcro"),
             card.constData()); // never a label inside the number
    QVERIFY2(lines.contains("TEL:0171 2"), card.constData());
    // The other client's label stays beside its number in its group; the one given here
    // goes as a type of its own, outside any group (KDE's contacts library drops a number
    // in a group).
    const auto tel = std::find_if(lines.cbegin(), lines.cend(), [](const QByteArray& l) {
        return l.toUpper().contains(".TEL") && l.endsWith(":0700 123123");
    });
    QVERIFY2(tel != lines.cend(), card.constData());
    const QByteArray group = tel->left(tel->indexOf('.')).toLower();
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                         [&](const QByteArray& l) {
                             return l.toLower() == group + ".x-ablabel:ferienhaus";
                         }),
             card.constData());
    QVERIFY2(lines.contains("TEL;TYPE=X-B\xc3\xbcro:030 9"), card.constData());
    QCOMPARE(card.toUpper().count("X-ABLABEL"), 1);
    SyncDevice b; // another device reads every label back
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.entries().first().tel,
             QStringLiteral("Ferienhaus: 0700 123123;mobile: 0170 1;Büro: 030 9;0171 2"));
    settled(a, *backend);
}

void TestSyncScenarios::startingAfreshSettles_data() {
    QTest::addColumn<QString>("lost"); // the file removed beside this device's data file
    QTest::newRow("the sync state") << QStringLiteral("Velmora.sync");
    QTest::newRow("the entries' identities") << QStringLiteral("Velmora.ids");
}

void TestSyncScenarios::startingAfreshSettles() {
    // Six entries on two devices; one edited on the second, one here, and this device's
    // file removed (the README's remedy): the next syncs take both edits, double nothing
    // and settle.
    QFETCH(QString, lost);
    const auto backend = makeBackend();
    QList<AddressRecord> six;
    for (int i = 0; i < 6; ++i)
        six << person(QStringLiteral("P%1").arg(i), QStringLiteral("Q"), QString::number(i));
    SyncDevice a(six);
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    b.change([](AddressTable& t) {
        for (int i = 1; i <= t.count; ++i) {
            if (t[i].text(Field::vn) == u"P2")
                t[i].setText(Field::ort, QStringLiteral("Graz"));
        }
    });
    QVERIFY(b.sync(backend->server()));
    a.change([](AddressTable& t) { t[4].setText(Field::info, QStringLiteral("from a")); });
    QVERIFY(QFile::remove(QFileInfo(a.dataPath).dir().filePath(lost)));
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QVERIFY2(a.outcome.skipped.isEmpty(), qPrintable(a.report));
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(a.entries().size(), 6);
    QCOMPARE(b.entries().size(), 6);
    QCOMPARE(backend->cards().size(), 6);
    QVERIFY(samePeople(a.entries(), b.entries()));
    const QList<AddressRecord> entries = a.entries();
    QVERIFY(std::any_of(entries.cbegin(), entries.cend(),
                        [](const AddressRecord& r) { return r.ort == u"Graz"; }));
    QVERIFY(std::any_of(entries.cbegin(), entries.cend(),
                        [](const AddressRecord& r) { return r.info == u"from a"; }));
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::removedOnOneSideChangedOnTheOther_data() {
    QTest::addColumn<bool>("removerFirst");
    QTest::newRow("the removal reaches the server first") << true;
    QTest::newRow("the change reaches the server first") << false;
}

void TestSyncScenarios::removedOnOneSideChangedOnTheOther() {
    QFETCH(bool, removerFirst);
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    a.change([](AddressTable& t) { // Ann removed on a
        t[1] = t[2];
        t.count = 1;
    });
    b.change([](AddressTable& t) {
        for (int i = 1; i <= t.count; ++i) {
            if (t[i].text(Field::vn) == u"Ann")
                t[i].setText(Field::tel, QStringLiteral("1-changed"));
        }
    });
    SyncDevice& first = removerFirst ? a : b;
    SyncDevice& second = removerFirst ? b : a;
    QVERIFY(first.sync(backend->server()));
    QVERIFY(second.sync(backend->server()));
    QVERIFY(first.sync(backend->server()));
    const QList<AddressRecord> kept{person("Ann", "Lee", "1-changed"), person("Bob", "Marr")};
    QVERIFY(samePeople(a.entries(), kept));
    QVERIFY(samePeople(b.entries(), kept));
    QCOMPARE(backend->cards().size(), 2);
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::interruptedInTheMiddle_data() {
    QTest::addColumn<int>("sentBeforeStop"); // -1: right after the report
    QTest::addColumn<bool>("personStops");   // else the server goes away
    QTest::addColumn<QString>("stoppedBy");  // empty: whatever the server's failure says
    QTest::newRow("the server goes away after the report") << -1 << false << QString();
    QTest::newRow("the server goes away after one card") << 1 << false << QString();
    QTest::newRow("the person stops after two cards")
        << 2 << true << QStringLiteral("The sync was stopped");
}

void TestSyncScenarios::interruptedInTheMiddle() {
    QFETCH(int, sentBeforeStop);
    QFETCH(bool, personStops);
    QFETCH(QString, stoppedBy);
    const auto backend = makeBackend();
    QVERIFY(backend->putCard(QStringLiteral("other-1.vcf"), kOtherClientsCard));
    SyncDevice a(
        {person("Ann", "Lee"), person("Bob", "Marr"), person("Cy", "Nox"), person("Di", "Oak")});
    const QList<AddressRecord> before = a.entries();
    const auto serverGoes = [&] { backend->stop(); };
    StopAfter stop(std::max(sentBeforeStop, 0), personStops ? std::function<void()>{} : serverGoes);
    const bool ranThrough = a.sync(
        backend->server(), sentBeforeStop < 0 ? nullptr : &stop, [] { return true; },
        sentBeforeStop < 0 ? std::function<void()>(serverGoes) : std::function<void()>{});
    QVERIFY(!ranThrough);
    QVERIFY(a.carriedOut);
    QVERIFY(!a.outcome.stoppedBy.isEmpty());
    if (!stoppedBy.isEmpty())
        QCOMPARE(a.outcome.stoppedBy, stoppedBy);
    QVERIFY(!a.outcome.bookChanged);
    QCOMPARE(a.entries(), before); // the book's part never began
    if (!personStops)
        backend->start();
    const int taken = std::max(sentBeforeStop, 0);
    QCOMPARE(backend->cards().size(), 1 + taken); // the other client's and ours taken
    QCOMPARE(a.state().cards.size(), taken);      // and the state knows them

    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(a.entries().size(), 5);
    QCOMPARE(backend->cards().size(), 5); // nothing doubled
    settled(a, *backend);
}

void TestSyncScenarios::aCardChangedMeanwhileIsLeftForTheNextSync() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1")});
    QVERIFY(a.sync(backend->server()));
    a.change([](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("2")); });
    // Another client changes the card between the report and the upload.
    const auto otherClientEdits = [&] {
        const auto cards = backend->cards();
        QByteArray card = cards.first();
        QByteArray got;
        const QString etag = backend->server().get(cards.firstKey(), got).etag;
        backend->server().put(cards.firstKey(), card.replace("TEL:1", "TEL:3"), etag);
    };
    QVERIFY(a.sync(
        backend->server(), nullptr, [] { return true; }, otherClientEdits));
    QCOMPARE(a.outcome.skipped, QStringList{QStringLiteral("Ann Lee")});
    QVERIFY(a.sync(backend->server())); // now both changes are seen: both versions kept
    QCOMPARE(a.plan.conflicts.size(), 1);
    QCOMPARE(a.entries().size(), 2);
    settled(a, *backend);
}

// A sync that runs by itself takes additions and changes from either side, and leaves
// removals, conflicts and the entry open in the editor for later; a sync the person
// agrees to then does the rest, the change list listed whole again.
void TestSyncScenarios::byItselfRemovalsAndConflictsWait() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr", "2"), person("Cy", "Nox", "3")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    a.change([](AddressTable& t) {
        t[1].setText(Field::tel, QStringLiteral("1-from-a"));
        t[2].setText(Field::ort, QStringLiteral("Bonn"));
        t[3] = person("Dee", "Ott", "4"); // Cy removed, Dee new
    });
    b.change([](AddressTable& t) {
        for (int i = 1; i <= t.count; ++i) {
            if (t[i].text(Field::vn) == u"Ann")
                t[i].setText(Field::tel, QStringLiteral("1-from-b"));
        }
    });

    a.byItself = true;
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error));
    QCOMPARE(a.waiting, 1); // Cy's card stays until the person says so
    QCOMPARE(serverNames(*backend), (QStringList{"Ann Lee", "Bob Marr", "Cy Nox", "Dee Ott"}));

    b.byItself = true;
    QVERIFY2(b.sync(backend->server()), qPrintable(b.error));
    QCOMPARE(b.waiting, 1); // Ann, changed on both sides
    AddressRecord bonn = person("Bob", "Marr", "2");
    bonn.ort = QStringLiteral("Bonn");
    QVERIFY(samePeople(b.entries(), {person("Ann", "Lee", "1-from-b"), bonn,
                                     person("Cy", "Nox", "3"), person("Dee", "Ott", "4")}));

    a.byItself = false;
    b.byItself = false;
    QVERIFY(a.sync(backend->server()));
    QCOMPARE(a.plan.removals.size(), 1);
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.plan.conflicts.size(), 1);
    QCOMPARE(b.plan.entriesToRemove.size(), 1);
    QVERIFY(a.sync(backend->server()));
    const QList<AddressRecord> all{person("Ann", "Lee", "1-from-a"),
                                   person("Ann", "Lee", "1-from-b"), bonn,
                                   person("Dee", "Ott", "4")};
    QVERIFY(samePeople(a.entries(), all));
    QVERIFY(samePeople(b.entries(), all));
    settled(a, *backend);
    settled(b, *backend);
}

QTEST_GUILESS_MAIN(TestSyncScenarios)
#include "tst_sync_scenarios.moc"
