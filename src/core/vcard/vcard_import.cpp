#include "core/vcard/vcard_import.h"

#include "core/data/address_table.h"
#include "core/data/atomic_file.h"
#include "core/data/codepage.h"
#include "core/data/data_file.h"
#include "core/data/record_hash.h"
#include "core/data/storable_text.h"
#include "core/vcard/vcard_reader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>

#include <algorithm>

namespace {} // namespace

// The entries of the book and those the plan adds, found by their content: an index
// from 1 names an entry of the book, one below 1 the plan's entry -index.
class ImportPlanner::Known {
public:
    Known(const AddressTable& table, const QList<ImportPlan::NewEntry>& toAdd)
        : m_table(table), m_toAdd(toAdd) {
        m_byHash.reserve(table.count + 1024);
        for (int i = 1; i <= table.count; ++i)
            m_byHash.insert(recordHash(table[i]), i);
    }
    bool contains(const AddressRecord& record, size_t hash) const {
        for (auto it = m_byHash.find(hash); it != m_byHash.end() && it.key() == hash; ++it) {
            const int index = it.value();
            if (index >= 1 ? m_table[index] == record : m_toAdd[-index].record == record)
                return true;
        }
        return false;
    }
    // The plan's latest entry.
    void addLastPlanned(size_t hash) { m_byHash.insert(hash, -int(m_toAdd.size() - 1)); }

private:
    const AddressTable& m_table;
    const QList<ImportPlan::NewEntry>& m_toAdd;
    QMultiHash<size_t, int> m_byHash;
};

namespace {

// Every field made storable; true when anything had to change.
bool makeStorable(AddressRecord& r) {
    bool changed = false;
    for (auto field : AddressRecord::fields) {
        const QString& text = r.*field;
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) {
                return c.unicode() < 0x80 || windows1252Holds(c.unicode());
            }))
            continue; // most texts fit as they are: no copy
        const StorableText storable = storableText(text);
        if (storable.changed()) {
            r.*field = storable.text;
            changed = true;
        }
    }
    return changed;
}

// Whether the file at path holds bytes. Only a plain file of that very size is read, so
// that a device, a pipe or a huge file named in a card is never opened.
bool fileHolds(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(bytes.size() + 1) == bytes;
}

// Where a carried picture is kept: a file in the picture folder named after its content.
// No path a card names is ever read or written: a card comes from elsewhere.
QString picturePath(const VCardPhoto& photo, const QString& folder) {
    const QByteArray hash = QCryptographicHash::hash(photo.bytes, QCryptographicHash::Sha1).toHex();
    return folder + QStringLiteral("/photo-") + QString::fromLatin1(hash.left(16)) + u'.' +
           photo.suffix;
}

} // namespace

QString readVCardFile(const QString& path, QByteArray& bytes) {
    constexpr qint64 most = 256LL * 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // Bounded by what is read, not by the size the file claims (a device claims none).
    bytes.clear();
    bytes.reserve(qsizetype(std::min(file.size(), most)));
    for (;;) {
        const QByteArray chunk = file.read(qint64{1} << 20);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > most) {
            bytes.clear();
            bytes.squeeze();
            return QCoreApplication::translate("VCardImport",
                                               "larger than a vCard file can be here (256 MB)");
        }
    }
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return {};
}

CardEntry entryFromCard(const VCard& card, const QString& pictureFolder) {
    CardMapping mapped = recordFromCard(card);
    CardEntry out;
    out.empty = mapped.empty;
    out.unplaced = std::move(mapped.unplaced);
    AddressRecord& record = mapped.record;
    const QString picture = mapped.photo ? picturePath(*mapped.photo, pictureFolder) : QString();
    if (mapped.photo)
        record.bild = picture;
    out.unstorable = makeStorable(record);
    if (mapped.photo && record.bild != picture) {
        // The folder's name cannot be kept in the data file: no picture then.
        record.bild.clear();
        mapped.photo.reset();
        out.unplaced << QCoreApplication::translate(
            "VCardImport", "PHOTO (the picture folder's name cannot be stored)");
    }
    out.shortened = cutFieldsToLength(record);
    out.record = std::move(record);
    out.photo = std::move(mapped.photo);
    return out;
}

QString keepPicture(const QString& path, const QByteArray& bytes) {
    if (fileHolds(path, bytes))
        return {}; // the same picture is there already
    return replaceFileAtomically(path, [&](QIODevice& out) { return writeAll(out, bytes); });
}

void fitForDataFile(CardEntry& entry) {
    entry.unstorable = makeStorable(entry.record);
    entry.shortened = cutFieldsToLength(entry.record);
}

ImportPlanner::ImportPlanner(const AddressTable& table, ImportPlan& plan, qsizetype expected)
    : m_plan(plan), m_room(AddressTable::capacity - table.count) {
    plan.toAdd.reserve(std::min<qsizetype>(m_room, expected));
    m_known = std::make_unique<Known>(table, plan.toAdd);
}

ImportPlanner::~ImportPlanner() = default;

void ImportPlanner::add(CardEntry&& mapped, const QString& place) {
    ImportPlan& plan = m_plan;
    if (mapped.empty) {
        plan.refused << ImportPlan::Refusal{
            place,
            QCoreApplication::translate("VCardImport", "it holds nothing an entry can keep")};
        return;
    }
    for (const QString& property : mapped.unplaced)
        ++plan.unplaced[property];
    if (mapped.unstorable)
        plan.unstorable << mapped.record.reportName();
    if (!mapped.shortened.isEmpty())
        plan.shortened << mapped.record.reportName() + QStringLiteral(" (") +
                              mapped.shortened.join(QStringLiteral(", ")) + u')';
    AddressRecord& record = mapped.record;
    const size_t hash = recordHash(record);
    if (m_known->contains(record, hash)) {
        ++plan.duplicates;
        return;
    }
    if (m_room == 0) {
        ++plan.overCapacity;
        return;
    }
    --m_room;
    plan.toAdd << ImportPlan::NewEntry{std::move(record), std::move(mapped.photo)};
    m_known->addLastPlanned(hash);
}

ImportPlan planImport(const AddressTable& table, QByteArrayView bytes,
                      const QString& pictureFolder) {
    ImportPlan plan;
    // A card takes some 30 bytes at the least; most take ten times that.
    ImportPlanner planner(table, plan, bytes.size() / 256 + 1);
    const auto planCard = [&](const VCard& card) {
        ++plan.cardsRead;
        planner.add(
            entryFromCard(card, pictureFolder),
            QCoreApplication::translate("VCardImport", "(card at line %1)").arg(card.firstLine));
    };
    VCardReadResult read;
    readVCards(bytes, planCard, read);
    plan.unreadableLines = read.unreadableLines;
    const auto named = [](const VCardReadResult::Refusal& refusal) {
        return ImportPlan::Refusal{
            refusal.name.isEmpty()
                ? QCoreApplication::translate("VCardImport", "(card at line %1)").arg(refusal.line)
                : refusal.name,
            refusal.reason};
    };
    for (const VCardReadResult::Refusal& refusal : read.refused)
        plan.refused << named(refusal);
    for (const QList<VCardReadResult::Refusal>* list : {&read.cutCards, &read.nested}) {
        for (const VCardReadResult::Refusal& remark : *list)
            plan.remarks << named(remark);
    }
    plan.encoding = read.encoding;
    return plan;
}

QString importReport(const ImportPlan& plan) {
    if (plan.noCards() && plan.ofRows)
        return QCoreApplication::translate(
            "VCardImport", "The file holds no addresses: its first row names no column an "
                           "address book writes (\"First Name\", \"E-mail Address\", ...).");
    if (plan.noCards())
        return QCoreApplication::translate(
            "VCardImport", "The file holds no vCard (no BEGIN:VCARD ... END:VCARD).");
    // A CSV file's rows are what a vCard file's cards are.
    const QString items = plan.ofRows ? QCoreApplication::translate("VCardImport", "row(s)")
                                      : QCoreApplication::translate("VCardImport", "card(s)");
    QStringList lines;
    lines << (plan.ofRows ? QCoreApplication::translate("VCardImport", "Rows read: %1")
                          : QCoreApplication::translate("VCardImport", "Cards read: %1"))
                 .arg(plan.cardsRead);
    lines
        << QCoreApplication::translate("VCardImport", "Entries to add: %1").arg(plan.toAdd.size());
    if (plan.duplicates > 0)
        lines << QCoreApplication::translate("VCardImport",
                                             "Skipped: %1 %2 equal to an entry already in the book")
                     .arg(plan.duplicates)
                     .arg(items);
    if (plan.overCapacity > 0)
        lines << QCoreApplication::translate(
                     "VCardImport", "Not added: %1 %2, the address book is full (%3 entries)")
                     .arg(plan.overCapacity)
                     .arg(items)
                     .arg(AddressTable::capacity);
    if (!plan.refused.isEmpty()) {
        lines << QString()
              << (plan.ofRows ? QCoreApplication::translate("VCardImport", "Rows refused:")
                              : QCoreApplication::translate("VCardImport", "Cards refused:"));
        for (const ImportPlan::Refusal& refusal : plan.refused)
            lines << QStringLiteral("  %1: %2").arg(refusal.name, refusal.reason);
    }
    if (!plan.remarks.isEmpty()) {
        lines << QString() << QCoreApplication::translate("VCardImport", "Read, but not whole:");
        for (const ImportPlan::Refusal& remark : plan.remarks)
            lines << QStringLiteral("  %1: %2").arg(remark.name, remark.reason);
    }
    if (!plan.encoding.isEmpty())
        lines << QString()
              << (plan.ofRows
                      ? QCoreApplication::translate("VCardImport", "The file was read as %1.")
                      : QCoreApplication::translate(
                            "VCardImport",
                            "The file was read as %1 (its byte-order mark says so)."))
                     .arg(plan.encoding);
    if (!plan.unplaced.isEmpty()) {
        lines << QString()
              << QCoreApplication::translate("VCardImport",
                                             "Not kept, an entry has no place for it:");
        for (auto it = plan.unplaced.cbegin(); it != plan.unplaced.cend(); ++it)
            lines << QCoreApplication::translate("VCardImport", "  %1 on %2 %3")
                         .arg(it.key())
                         .arg(it.value())
                         .arg(items);
    }
    if (!plan.unstorable.isEmpty()) {
        lines << QString()
              << QCoreApplication::translate(
                     "VCardImport",
                     "Characters the data file cannot hold were replaced or left out in:");
        for (const QString& name : plan.unstorable)
            lines << QStringLiteral("  ") + name;
    }
    if (!plan.shortened.isEmpty()) {
        lines << QString()
              << QCoreApplication::translate(
                     "VCardImport",
                     "Longer than the data file holds (%1 characters), kept shortened:")
                     .arg(maxFieldBytes);
        for (const QString& name : plan.shortened)
            lines << QStringLiteral("  ") + name;
    }
    if (plan.unreadableLines > 0)
        lines << QString()
              << QCoreApplication::translate("VCardImport", "Lines that are no vCard property: %1")
                     .arg(plan.unreadableLines);
    return lines.join(u'\n');
}

QStringList applyImport(AddressTable& table, const ImportPlan& plan) {
    QStringList failed;
    for (const ImportPlan::NewEntry& entry : plan.toAdd) {
        if (table.count >= AddressTable::capacity)
            break;
        AddressRecord record = entry.record;
        if (entry.photo) {
            if (const QString error = keepPicture(record.bild, entry.photo->bytes);
                !error.isEmpty()) {
                failed << QStringLiteral("%1 (%2)").arg(record.bild, error);
                record.bild.clear();
            }
        }
        ++table.count;
        table[table.count] = record;
        table.dataChanged = true;
    }
    return failed;
}
