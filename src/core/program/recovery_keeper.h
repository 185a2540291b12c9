#pragma once

#include "core/data/address_table.h"
#include "core/data/file_stamp.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class UpdateForm;

// Keeps the recovery copy (recovery_file.h) in step with the book while the window runs.
// Every second it looks whether the book, or the entry as the editor shows it, differs
// from the copy last written; then a new copy is written on a thread of its own, so that a
// large book costs the person no pause. When the book is as the data file holds it again
// (saved, or nothing changed) the copy goes. A run that ends normally takes it away
// (discard); one that dies leaves it for the next start (recovery_offer.h).
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // The entry current as the editor would store it now; nothing when it holds no edits.
    using TypedEntry = std::function<std::optional<AddressRecord>()>;

    RecoveryKeeper(UpdateForm& state, TypedEntry typed, QObject* parent = nullptr);
    ~RecoveryKeeper() override; // waits for a copy being written

    // Looks every interval from now on (a second unless VELMORA_RECOVERY_MS says otherwise).
    void start();
    // Looks now, and waits until what it found is on the disk. Before start (and after
    // discard) it does nothing: a copy the start could not settle stays as it is.
    void keepNow();
    // The run ends as the person chose: no more looks, and the copy goes.
    void discard();

    // Why the last copy could not be written; empty when it was.
    QString lastError() const;

private:
    void look();
    bool sameAsKept(const AddressTable& table, const std::optional<AddressRecord>& typed) const;
    void writeCopy(AddressTable copy);
    // On the writer's thread.
    void writeOnDisk(const AddressTable& table, const FileStamp& base, const QString& path,
                     const QString& before);
    void removeCopy();

    UpdateForm& m_state;
    TypedEntry m_typed;
    QTimer m_timer;
    QThreadPool m_writer; // one thread: copies and removals reach the disk in order
    AddressTable m_kept;  // what the copy on the disk holds (the book, without typed)
    std::optional<AddressRecord> m_keptTyped;
    QString m_keptPath; // where it is; empty when there is none
    mutable QMutex m_errorLock;
    QString m_error;
};
