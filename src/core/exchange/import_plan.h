#pragma once

#include "core/exchange/imported_entry.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

#include <atomic>
#include <memory>

class AddressTable;

// How a file format's report names what its file holds: cards, rows.
struct ImportWords {
    QString items;        // "card(s)", in the report's counts
    QString itemsRead;    // "Cards read: %1"
    QString itemsRefused; // "Cards refused:"
    QString nothingFound; // the whole report of a file that holds nothing to import
    QString readAs;       // "The file was read as %1 ...", %1 the encoding
    QString tooLarge;     // why a file is too large to read
};

// How far a plan on another thread has come (done of total, in bytes of the file), for a
// window that shows it; stopRequested, set from any thread, ends the plan at its next row.
struct ImportProgress {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic_bool stopRequested{false};
};

// What importing a file would do to the address book, worked out before anything
// changes, so the person can confirm or cancel it. Every format plans the same way.
struct ImportPlan {
    struct NewEntry {
        AddressRecord record;
        std::optional<CarriedPicture> picture; // to be saved as record.bild
    };
    struct Refusal {
        QString name;
        QString reason;
    };

    // An entry of the file that is a person already in the book (see same_person.h).
    struct Merge {
        int entry = 0;          // in the book, from 1
        AddressRecord before;   // the book's entry as the plan found it
        AddressRecord merged;   // the same with what the file's adds
        AddressRecord incoming; // the file's, for an entry of its own after all
        int phones = 0;         // how many phones and e-mail addresses it adds
        int emails = 0;
    };

    ImportWords words; // the format's, for the report
    int itemsRead = 0; // cards or rows
    QList<NewEntry> toAdd;
    QList<Merge> merges;
    int duplicates = 0;   // equal to an entry already in the book, or to one before in the file
    int overCapacity = 0; // no room left in the book
    // A new book's welcome entry, alone in it, makes room for a file that fills the book.
    bool welcomeGivesWay = false;
    QList<Refusal> refused;
    QList<Refusal> remarks;      // read with something left out (no END, a card inside)
    QString encoding;            // how the file was read when not UTF-8
    QMap<QString, int> unplaced; // field -> number of cards or rows holding it
    QStringList unstorable;      // names of the entries that had characters the file cannot hold
    QStringList shortened;       // "Ann Lee (information)": texts longer than the file holds
    int unreadableLines = 0;
    bool stopped = false; // the person stopped the plan: it is not whole, nothing is to be added

    // A file without a single card or row is an error, never an import of nothing.
    bool holdsNothing() const { return itemsRead == 0 && refused.isEmpty(); }
    // Whether carrying the plan out changes the book.
    bool changesBook() const { return !toAdd.isEmpty() || !merges.isEmpty(); }
    // Whether a text was changed to fit the data file.
    bool changesTexts() const { return !unstorable.isEmpty() || !shortened.isEmpty(); }
    // Whether a card or row that is not in the book already stays out of it (refused, or
    // no room).
    bool leavesOut() const { return !refused.isEmpty() || overCapacity > 0; }
};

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
    void add(ImportedEntry&& mapped, const QString& place);

private:
    class Known;
    ImportPlan& m_plan;
    std::unique_ptr<Known> m_known;
    int m_room;
    bool m_welcomeAlone; // the book holds only its welcome entry
};

// Reads a file to import whole (at most 256 MB); the reason of a failure (tooLarge when it
// is larger), empty on success.
QString readImportFile(const QString& path, QByteArray& bytes, const QString& tooLarge);

// The report for the person, in plain lines, in the words of the plan's format.
QString importReport(const ImportPlan& plan);

// Saves the pictures and appends the entries, and carries out the merges (an entry that
// changed since the plan was made gets the file's as an entry of its own instead); the
// list of pictures that could not be saved (their entries are added without them). Sets
// dataChanged when anything changed.
QStringList applyImport(AddressTable& table, const ImportPlan& plan);

// Saves a picture a file carried at path, unless the same bytes are there already; the
// reason of a failure, empty on success.
QString keepPicture(const QString& path, const QByteArray& bytes);
