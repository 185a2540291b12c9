// vCard and CSV files other programs wrote (phones, mail programs, address books, web
// services), each imported into an empty book. What the book would hold and the report the person
// reads must equal the file's ".expected" beside it; a new file needs no code, only its
// ".expected", which VELMORA_WRITE_EXPECTED=1 writes (read it before committing it).
// Besides, for every file: no field holds a stray CR or a line break where the data file
// keeps one line, a birthday without a year has no age, and what was imported goes out in
// the file's own kind (vCard 3.0 and 4.0, or CSV) and comes back the same.

#include "core/birthday/scan.h"
#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/data/address_table.h"
#include "core/data/picture_file.h"
#include "core/vcard/vcard_export.h"
#include "core/vcard/vcard_import.h"
#include "core/vcard/vcard_uid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString corpusFolder(const QString& kind) {
    return qEnvironmentVariable("VELMORA_TEST_DATA") + u'/' + kind;
}

bool isCsv(const QString& path) {
    return !path.endsWith(QStringLiteral(".vcf"));
}

ImportPlan planFor(const QString& path, const AddressTable& book, QByteArrayView bytes,
                   const QString& pictureFolder) {
    return isCsv(path) ? planCsvImport(book, bytes) : planVCardImport(book, bytes, pictureFolder);
}

// The book written out in the kind of file it came from, and read back.
QList<ImportPlan> exportedAndReadBack(const QString& path, const AddressTable& book,
                                      const QString& pictureFolder) {
    AddressTable empty;
    if (isCsv(path))
        return {planCsvImport(empty, exportCsv(book, 1, book.count))};
    QList<ImportPlan> plans;
    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        const QByteArray exported =
            exportVCards(book, 1, book.count, version, readPictureFile, contentUids(book));
        plans << planVCardImport(empty, exported, pictureFolder);
    }
    return plans;
}

QString visible(QString text) {
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
}

QString pictureLine(const ImportPlan::NewEntry& entry) {
    const QByteArray& bytes = entry.picture->bytes;
    const QImage image = QImage::fromData(bytes);
    const QString what = image.isNull()
                             ? QStringLiteral("not a picture this program can show")
                             : QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    return QStringLiteral("a picture carried in the card, .%1, %2 bytes, %3")
        .arg(entry.picture->suffix)
        .arg(bytes.size())
        .arg(what);
}

// The plan as the ".expected" file holds it: the report, then each entry's fields.
QString rendered(const ImportPlan& plan) {
    static const char* const names[AddressRecord::fieldCount] = {
        "vn", "nn", "tel", "geb", "ort", "str", "land", "info", "email", "url", "bild"};
    QString out = QStringLiteral("== report\n") + importReport(plan).trimmed() + u'\n';
    int number = 0;
    for (const ImportPlan::NewEntry& entry : plan.toAdd) {
        out += QStringLiteral("== entry %1\n").arg(++number);
        for (std::size_t i = 0; i < AddressRecord::fields.size(); ++i) {
            const QString& value = entry.record.*AddressRecord::fields[i];
            if (value.isEmpty())
                continue;
            const bool carried = i + 1 == AddressRecord::fields.size() && entry.picture;
            out += QLatin1String(names[i]) + QStringLiteral(": ") +
                   (carried ? pictureLine(entry) : visible(value)) + u'\n';
        }
    }
    return out;
}

bool writeExpected() {
    return qEnvironmentVariableIntValue("VELMORA_WRITE_EXPECTED") == 1;
}

} // namespace

class TestImportCorpus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachFile_data();
    void eachFile();
};

void TestImportCorpus::eachFile_data() {
    QTest::addColumn<QString>("path");
    for (const auto& [kind, patterns, least] :
         {std::tuple{QStringLiteral("vcards"), QStringList{QStringLiteral("*.vcf")}, 10},
          std::tuple{QStringLiteral("csv"),
                     QStringList{QStringLiteral("*.csv"), QStringLiteral("*.txt")}, 4}}) {
        const QDir folder(corpusFolder(kind));
        const QStringList files = folder.entryList(patterns, QDir::Files, QDir::Name);
        QVERIFY2(files.size() >= least, qPrintable(folder.path()));
        for (const QString& name : files)
            QTest::newRow(qPrintable(kind + u'/' + name)) << folder.filePath(name);
    }
}

void TestImportCorpus::eachFile() {
    QFETCH(QString, path);
    QByteArray bytes;
    QCOMPARE(readImportFile(path, bytes, QStringLiteral("too large")), QString());
    QTemporaryDir pictures;
    AddressTable book;
    const ImportPlan plan = planFor(path, book, bytes, pictures.path());
    QVERIFY(!plan.holdsNothing());

    const QString got = rendered(plan);
    QFile expected(path + QStringLiteral(".expected"));
    if (writeExpected()) {
        QVERIFY(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expected.write(got.toUtf8());
    } else {
        QVERIFY2(expected.open(QIODevice::ReadOnly),
                 "no .expected beside the file: run once with VELMORA_WRITE_EXPECTED=1 and "
                 "read what it wrote");
        QCOMPARE(got, QString::fromUtf8(expected.readAll()));
    }

    for (const ImportPlan::NewEntry& entry : plan.toAdd) {
        const AddressRecord& record = entry.record;
        for (std::size_t i = 0; i < AddressRecord::fields.size(); ++i) {
            const QString& value = record.*AddressRecord::fields[i];
            const bool manyLines = &(record.*AddressRecord::fields[i]) == &record.info;
            // The information text keeps its lines as CR LF; every other field is one line.
            QString rest = value;
            if (manyLines)
                rest.replace(QStringLiteral("\r\n"), QString());
            QVERIFY2(!rest.contains(u'\r') && !rest.contains(u'\n'), qPrintable(visible(value)));
        }
        // On the birthday itself the checker shows an age only for a birthday with a year.
        const BirthdayPieces pieces = birthdayPieces(record.geb);
        const QDate day(2024, int(pieces.month), int(pieces.day));
        if (day.isValid()) {
            AddressTable one;
            one.count = 1;
            one[1] = record;
            const QList<BirthdayRow> rows = scanBirthdays(one, {0, 0}, false, day);
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0].what.isEmpty(), record.geb.size() == 6);
        }
    }

    // Out in the file's kind and back into an empty book: the same entries (their pictures
    // come back as files of the picture folder, so those are compared by their bytes).
    applyImport(book, plan);
    QTemporaryDir again;
    for (const ImportPlan& second : exportedAndReadBack(path, book, again.path())) {
        QCOMPARE(second.toAdd.size(), plan.toAdd.size());
        QVERIFY(second.unplaced.isEmpty());
        for (qsizetype i = 0; i < plan.toAdd.size(); ++i) {
            AddressRecord first = plan.toAdd[i].record;
            AddressRecord other = second.toAdd[i].record;
            if (plan.toAdd[i].picture) {
                QVERIFY(second.toAdd[i].picture);
                QCOMPARE(second.toAdd[i].picture->bytes, plan.toAdd[i].picture->bytes);
                first.bild = other.bild = QString();
            }
            QCOMPARE(other, first);
        }
    }
}

QTEST_GUILESS_MAIN(TestImportCorpus)
#include "tst_import_corpus.moc"
