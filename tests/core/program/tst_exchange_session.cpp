// Importing and exporting files as the menu and the terminal both do it.
#include "core/data/address_table.h"
#include "core/program/exchange_session.h"
#include "core/program/update_form.h"
#include "support/fake_platform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs every import and export check once as vCard and once as CSV, against a program state kept
// in a temporary folder. Each test builds its own Program, adds entries where it needs them and
// opens a session on that state. It then checks what the session says and also what became of the
// table or the file, so a right answer with a wrong effect still fails.
Q_DECLARE_METATYPE(FileFormat)

class TestExchangeSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test does not run a slot ending in _data as a test, so these rows are reached through the
    // forwarding slots below, one for each test name.
    void formats_data();
    void aDeviceIsBoundedByWhatIsRead_data() { formats_data(); }
    void aDeviceIsBoundedByWhatIsRead();
    void exportReadsBackAsTheSameEntries_data() { formats_data(); }
    void exportReadsBackAsTheSameEntries();
    void aFileTheProgramKeepsIsNeverWritten_data() { formats_data(); }
    void aFileTheProgramKeepsIsNeverWritten();
};

namespace {

// The order of the members matters: platform takes the path of dir and state takes platform, so
// each must be built after the one above it.
struct Program {
    QTemporaryDir dir;
    FakePlatform platform{dir.path()};
    UpdateForm state{platform};
    Program() {
        state.startUp();
        state.table.count = 0;
    }
    void add(const QString& vn, const QString& nn, const QString& tel) {
        AddressRecord r;
        r.vn = vn;
        r.nn = nn;
        r.tel = tel;
        // Entries count from 1: with count 0 the first call raises it to 1 and fills table[1].
        state.table[++state.table.count] = r;
    }
};

} // namespace

void TestExchangeSession::formats_data() {
    QTest::addColumn<FileFormat>("format");
    QTest::addColumn<QString>("kind"); // how its messages name the file
    QTest::newRow("vCard") << FileFormat::VCard << "vCard file";
    QTest::newRow("CSV") << FileFormat::Csv << "CSV file";
}

void TestExchangeSession::aDeviceIsBoundedByWhatIsRead() {
    QFETCH(FileFormat, format);
    QFETCH(QString, kind);
    Program program;
    ImportSession session(program.state, format);
    // The device has no end and no useful size to ask for beforehand, so only counting the bytes
    // as they are read can stop this.
    const QString error = session.read(QStringLiteral("/dev/zero"));
    QVERIFY2(error.contains(QStringLiteral("256 MB")) && error.contains(kind), qPrintable(error));
    QVERIFY(session.plan().toAdd.isEmpty());
}

void TestExchangeSession::exportReadsBackAsTheSameEntries() {
    QFETCH(FileFormat, format);
    Program from;
    from.add(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("+49 30 1234"));
    from.add(QStringLiteral("Bob"), QStringLiteral("Ray"), QString());
    const QString path = from.dir.filePath(QStringLiteral("out.file"));
    ExportSession out(from.state, format);
    // The range takes in both entries, which the count of 2 items read back confirms.
    QCOMPARE(out.write(path, 1, 2), ExportSession::Outcome::Written);

    ImportSession again(from.state, format); // into the book it came from: nothing new
    QCOMPARE(again.read(path), QString());
    QCOMPARE(again.plan().itemsRead, 2);
    QCOMPARE(again.plan().duplicates, 2);
    QVERIFY(again.plan().toAdd.isEmpty());

    // A second, empty book: the same two items that were duplicates above must now both count as
    // new.
    Program to;
    ImportSession into(to.state, format);
    QCOMPARE(into.read(path), QString());
    QVERIFY2(into.report().contains(QStringLiteral("Entries to add: 2")),
             qPrintable(into.report()));
    QVERIFY(into.apply().isEmpty());
    QCOMPARE(to.state.table.count, 2);
    QVERIFY(to.state.table.dataChanged);
    QVERIFY(to.state.table[1] == from.state.table[1]);
    // Bob has no telephone number, so this also shows that an empty field comes back empty.
    QVERIFY(to.state.table[2] == from.state.table[2]);
}

void TestExchangeSession::aFileTheProgramKeepsIsNeverWritten() {
    QFETCH(FileFormat, format);
    Program program;
    program.add(QStringLiteral("Ann"), QStringLiteral("Lee"), QString());
    QFile data(program.state.settings.dataPath);
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write("kept");
    // Closing puts the bytes on disk before the session runs, and lets the same QFile be opened
    // again for reading.
    data.close();
    ExportSession session(program.state, format);
    QCOMPARE(session.write(program.state.settings.dataPath, 1, 1), ExportSession::Outcome::Refused);
    QVERIFY(!session.error().isEmpty());
    QVERIFY(data.open(QIODevice::ReadOnly));
    // The outcome alone would not show a file that was emptied before the refusal.
    QCOMPARE(data.readAll(), QByteArray("kept"));
}

QTEST_GUILESS_MAIN(TestExchangeSession)
#include "tst_exchange_session.moc"
