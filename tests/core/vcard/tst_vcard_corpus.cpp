// vCard files other programs wrote (phones, mail programs, address books, web services),
// each imported into an empty book. What the book would hold and the report the person
// reads must equal the file's ".expected" beside it; a new file needs no code, only its
// ".expected", which VELMORA_WRITE_EXPECTED=1 writes (read it before committing it).
// Besides, for every file: no field holds a stray CR or a line break where the data file
// keeps one line, a birthday without a year has no age, and what was imported goes out as
// vCards and comes back the same.

#include "core/birthday/scan.h"
#include "core/data/address_table.h"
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

QString corpusFolder() {
    return qEnvironmentVariable("VELMORA_TEST_DATA") + QStringLiteral("/vcards");
}

QString visible(QString text) {
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
}

QString pictureLine(const ImportPlan::NewEntry& entry) {
    const QByteArray& bytes = entry.photo->bytes;
    const QImage image = QImage::fromData(bytes);
    const QString what = image.isNull()
                             ? QStringLiteral("not a picture this program can show")
                             : QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    return QStringLiteral("a picture carried in the card, .%1, %2 bytes, %3")
        .arg(entry.photo->suffix)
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
            const bool carried = i + 1 == AddressRecord::fields.size() && entry.photo;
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

class TestVCardCorpus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachFile_data();
    void eachFile();
};

void TestVCardCorpus::eachFile_data() {
    QTest::addColumn<QString>("path");
    const QDir folder(corpusFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() >= 10, qPrintable(folder.path()));
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestVCardCorpus::eachFile() {
    QFETCH(QString, path);
    QByteArray bytes;
    QCOMPARE(readVCardFile(path, bytes), QString());
    QTemporaryDir pictures;
    AddressTable book;
    const ImportPlan plan = planImport(book, bytes, pictures.path());
    QVERIFY(!plan.noCards());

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

    // Out as vCards and back into an empty book: the same entries (their pictures come
    // back as files of the picture folder, so those are compared by their bytes).
    applyImport(book, plan);
    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        const QByteArray exported =
            exportVCards(book, 1, book.count, version, readPictureFile, contentUids(book));
        QTemporaryDir again;
        AddressTable back;
        const ImportPlan second = planImport(back, exported, again.path());
        QCOMPARE(second.toAdd.size(), plan.toAdd.size());
        QVERIFY(second.unplaced.isEmpty());
        for (qsizetype i = 0; i < plan.toAdd.size(); ++i) {
            AddressRecord first = plan.toAdd[i].record;
            AddressRecord other = second.toAdd[i].record;
            if (plan.toAdd[i].photo) {
                QVERIFY(second.toAdd[i].photo);
                QCOMPARE(second.toAdd[i].photo->bytes, plan.toAdd[i].photo->bytes);
                first.bild = other.bild = QString();
            }
            QCOMPARE(other, first);
        }
    }
}

QTEST_GUILESS_MAIN(TestVCardCorpus)
#include "tst_vcard_corpus.moc"
