#pragma once

#include "core/data/address_record.h"
#include "core/vcard/vcard_mapping.h"

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

class AddressTable;

// What importing a vCard file would do to the address book, worked out before anything
// changes, so the person can confirm or cancel it.
struct ImportPlan {
    struct NewEntry {
        AddressRecord record;
        std::optional<VCardPhoto> photo; // to be saved as record.bild
    };
    struct Refusal {
        QString name;
        QString reason;
    };

    int cardsRead = 0;
    QList<NewEntry> toAdd;
    int duplicates = 0;   // equal to an entry already in the book, or to one before in the file
    int overCapacity = 0; // no room left in the book
    QList<Refusal> refused;
    QList<Refusal> remarks;      // cards read with something left out (no END, a card inside)
    QString encoding;            // how the file was read when not UTF-8
    QMap<QString, int> unplaced; // property -> number of cards holding it
    QStringList unstorable;      // names of the cards that had characters the file cannot hold
    QStringList shortened;       // "Ann Lee (information)": texts longer than the file holds
    int unreadableLines = 0;
    bool ofRows = false; // the plan is of a CSV file's rows, not of cards

    // A file without a single card is an error, never an import of nothing.
    bool noCards() const { return cardsRead == 0 && refused.isEmpty(); }
};

// A card as an entry: the record made storable, the picture it carries (to be saved as
// record.bild), what it holds that an entry has no place for.
struct CardEntry {
    AddressRecord record;
    std::optional<VCardPhoto> photo;
    QStringList unplaced;
    bool unstorable = false; // characters the data file cannot hold were replaced
    QStringList shortened;   // the fields cut to what the data file holds
    bool empty = true;       // nothing an entry can keep
};
// pictureFolder: where a picture the card carries will be saved.
CardEntry entryFromCard(const VCard& card, const QString& pictureFolder);

// The entry's texts as the data file holds them: characters it cannot hold made plain or
// replaced, texts cut to the length it holds; both said in the entry.
void fitForDataFile(CardEntry& entry);

// Adds mapped entries to a plan as an import does: one without anything an entry keeps is
// refused, one equal to an entry of the book or of the plan is counted as a duplicate,
// one for which the book has no room is counted, the rest are planned.
class ImportPlanner {
public:
    ImportPlanner(const AddressTable& table, ImportPlan& plan, qsizetype expected);
    ~ImportPlanner();
    ImportPlanner(const ImportPlanner&) = delete;
    ImportPlanner& operator=(const ImportPlanner&) = delete;

    // place names the card or row in a refusal: "(card at line 12)".
    void add(CardEntry&& mapped, const QString& place);

private:
    class Known;
    ImportPlan& m_plan;
    std::unique_ptr<Known> m_known;
    int m_room;
};

// Saves a picture a card carried at path, unless the same bytes are there already; the
// reason of a failure, empty on success.
QString keepPicture(const QString& path, const QByteArray& bytes);

// Reads a vCard file whole (at most 256 MB); the reason of a failure, empty on success.
QString readVCardFile(const QString& path, QByteArray& bytes);

// pictureFolder: where pictures carried in cards will be saved.
ImportPlan planImport(const AddressTable& table, QByteArrayView fileBytes,
                      const QString& pictureFolder);

// The report for the person, in plain lines.
QString importReport(const ImportPlan& plan);

// Saves the pictures and appends the entries; the list of pictures that could not be
// saved (their entries are added without them). Sets dataChanged when anything was added.
QStringList applyImport(AddressTable& table, const ImportPlan& plan);
