// The recovery copy's bytes: everything typed comes back, and a damaged copy is told.
#include "core/data/recovery_file.h"
#include "support/record_builder.h"

#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

std::unique_ptr<AddressTable> sampleBook() {
    auto table = std::make_unique<AddressTable>();
    // The texts cover what an encoding could lose: a line break, an entry with no text at all, a
    // letter beyond ASCII, and Cyrillic with an emoji, which takes two UTF-16 units.
    const QList<AddressRecord> entries = {
        RecordBuilder().vn("Ann").nn("Lee").info("a\r\nb"),
        RecordBuilder(),                             // an empty entry
        RecordBuilder().vn("Jürgen").tel("0176;"),   // Latin-1
        RecordBuilder().vn("Светлана").bild("🙂"), // beyond Latin-1
    };
    for (const AddressRecord& entry : entries) {
        const int i = ++table->count;
        (*table)[i] = entry;
        (*table)[i].setIdentity(quint64(1000 + i));
    }
    (*table)[2].setIdentity(0); // an entry not given one yet
    // Neither the first nor the last entry, so a current entry reset to an end of the book would
    // be noticed.
    table->current = 3;
    return table;
}

const FileStamp kBase{true, 1234, QDateTime(), 0xFEEDull};
// The 5 milliseconds matter: a copy that kept whole seconds only would come back with a different
// time.
const QDateTime kWritten(QDate(2027, 1, 4), QTime(22, 41, 7, 5), QTimeZone::utc());

} // namespace

class TestRecoveryFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everythingComesBack();
    void damageIsTold_data();
    void damageIsTold();
    void everyCutIsTold();
    void besideTheDataFile();
};

// Encodes and parses in memory, with no file involved, then compares every entry along with the
// current entry, the time and the stamp of the data file.
void TestRecoveryFile::everythingComesBack() {
    const auto book = sampleBook();
    const std::optional<RecoveryCopy> copy = parseRecovery(encodeRecovery(*book, kBase, kWritten));
    QVERIFY(copy);
    QCOMPARE(copy->table.count, book->count);
    QCOMPARE(copy->table.current, 3);
    for (int i = 1; i <= book->count; ++i) {
        QCOMPARE(copy->table[i].toRecord().listLine(), (*book)[i].toRecord().listLine());
        QVERIFY(copy->table[i] == (*book)[i].toRecord());
        // Includes entry 2, whose identity 0 must come back as 0 and not be filled in on the way.
        QCOMPARE(copy->table[i].identity(), (*book)[i].identity());
    }
    QCOMPARE(copy->written, kWritten);
    QVERIFY(sameFile(copy->base, kBase));
    QVERIFY(copy->table.dataChanged); // not saved: a save must write it
}

void TestRecoveryFile::damageIsTold_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray good = encodeRecovery(*sampleBook(), kBase, kWritten);
    QByteArray flipped = good;
    // One bit changes and the length does not, so only a check of the content can notice it.
    flipped[flipped.size() - 3] = char(flipped[flipped.size() - 3] ^ 0x20);
    QByteArray countRaised = good;
    // The sum is 44, the index of a byte of the count. Whatever is added to the layout before the
    // count has to be added here too, or another byte gets changed.
    countRaised[19 + 8 + 1 + 8 + 8] = char(99); // the count of entries
    QTest::newRow("another file") << QByteArray("\x4d\x5a\x90") << "no recovery copy";
    QTest::newRow("empty") << QByteArray() << "no recovery copy";
    QTest::newRow("a byte changed") << flipped << "not the ones written";
    // This change alters the bytes as well, yet the reason expected is the count. The count must
    // therefore be judged before the comparison that reports "not the ones written".
    QTest::newRow("more entries than it holds") << countRaised << "more entries than fit";
    QTest::newRow("bytes added") << good + "x"
                                 << "not the ones written";
}

void TestRecoveryFile::damageIsTold() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString damage;
    QVERIFY(!parseRecovery(bytes, &damage));
    // The column holds only a part of the message, so the wording around it may change freely.
    QVERIFY2(damage.contains(reason), qPrintable(damage));
}

void TestRecoveryFile::everyCutIsTold() {
    // A copy cut anywhere (a disk that filled while a copy was put in place by hand) is
    // never taken for a shorter book.
    const QByteArray good = encodeRecovery(*sampleBook(), kBase, kWritten);
    // Runs from 0 bytes to one less than the whole. The full length is left out because that copy
    // is good and would parse.
    for (qsizetype size = 0; size < good.size(); ++size) {
        QString damage;
        QVERIFY2(!parseRecovery(good.first(size), &damage), qPrintable(QString::number(size)));
        QVERIFY(!damage.isEmpty());
    }
}

void TestRecoveryFile::besideTheDataFile() {
    QCOMPARE(recoveryPath(QStringLiteral("/home/a/.velmora/Velmora.dat")),
             QStringLiteral("/home/a/.velmora/Velmora.recover"));
    // Only the last suffix is replaced: ".book" belongs to the name and stays.
    QCOMPARE(recoveryPath(QStringLiteral("/shared/family.book.dat")),
             QStringLiteral("/shared/family.book.recover"));
}

QTEST_GUILESS_MAIN(TestRecoveryFile)
#include "tst_recovery_file.moc"
