/*
 * Polls the book with a timer and leaves the disk work to a pool of one thread. look() chooses
 * between removing the copy, doing nothing and writing a new one, by comparing the book and the
 * typed entry with what was last handed to the writer. A job gets its own table, path and stamp;
 * the one result it passes back is m_error, under the mutex.
 */
#include "core/program/recovery_keeper.h"

#include "core/data/atomic_file.h"
#include "core/data/recovery_file.h"
#include "core/program/update_form.h"

#include <QDateTime>
#include <QFile>
#include <QMutexLocker>

#include <memory>

namespace {

// A value of 250 gives 250 ms; one that is unset, not a number, zero or negative gives 1000.
std::chrono::milliseconds lookInterval() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VELMORA_RECOVERY_MS", &ok);
    return std::chrono::milliseconds(ok && ms > 0 ? ms : 1000);
}

// Identities are compared besides the contents, so two entries with equal texts that changed
// places still count as a difference. So does moving to another current entry.
bool sameEntries(const AddressTable& a, const AddressTable& b) {
    if (a.count != b.count || a.current != b.current)
        return false;
    for (int i = 1; i <= a.count; ++i) {
        if (a[i].identity() != b[i].identity() || !(a[i] == b[i]))
            return false;
    }
    return true;
}

bool sameTexts(const AddressRecord& a, const AddressRecord& b) {
    for (int f = 0; f < AddressRecord::fieldCount; ++f) {
        if (a[Field(f)] != b[Field(f)])
            return false;
    }
    return true;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(UpdateForm& state, TypedEntry typed, QObject* parent)
    : QObject(parent), m_state(state), m_typed(std::move(typed)) {
    m_writer.setMaxThreadCount(1);
    m_timer.setInterval(lookInterval());
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::look);
}

RecoveryKeeper::~RecoveryKeeper() {
    // m_errorLock and m_error are declared after m_writer and so are destroyed before it. Waiting
    // here lets a running job finish while they still exist.
    m_writer.waitForDone();
}

void RecoveryKeeper::start() {
    m_timer.start();
}

void RecoveryKeeper::keepNow() {
    look();
    m_writer.waitForDone();
}

void RecoveryKeeper::discard() {
    // Read before the timer stops. A keeper that was never started and wrote nothing leaves a copy
    // found on the disk alone.
    const bool wasRunning = m_timer.isActive();
    m_timer.stop();
    if (wasRunning || !m_keptPath.isEmpty())
        removeCopy();
    m_writer.waitForDone();
}

QString RecoveryKeeper::lastError() const {
    const QMutexLocker locked(&m_errorLock);
    return m_error;
}

bool RecoveryKeeper::sameAsKept(const AddressTable& table,
                                const std::optional<AddressRecord>& typed) const {
    // A data file that moved makes the kept copy count as different, so one is written at the new
    // place. Both sides having or lacking a typed entry is also what allows m_keptTyped to be
    // dereferenced below.
    if (m_keptPath != recoveryPath(m_state.settings.dataPath) ||
        typed.has_value() != m_keptTyped.has_value())
        return false;
    if (typed && !sameTexts(*typed, *m_keptTyped))
        return false;
    return sameEntries(table, m_kept);
}

void RecoveryKeeper::look() {
    if (m_state.ended || !m_timer.isActive())
        return;
    const AddressTable& table = m_state.table;
    std::optional<AddressRecord> typed = m_typed ? m_typed() : std::nullopt;
    if (!table.dataChanged && !typed) {
        // also the copy the start took over, which this run has not written yet
        if (!m_keptPath.isEmpty() || QFile::exists(recoveryPath(m_state.settings.dataPath)))
            removeCopy();
        return;
    }
    // m_kept is set when a write is queued, not when it succeeds. The check for an error makes a
    // failed write be tried again at the next look, though the book has not changed since.
    if (sameAsKept(table, typed) && lastError().isEmpty())
        return;
    m_kept = table; // the texts are shared, not copied
    m_keptTyped = typed;
    // The typed texts go into a copy, so the book itself stays as it was. With an empty book, or
    // current outside 1..count, there is no entry to store them in.
    AddressTable copy = table;
    if (typed && copy.current >= 1 && copy.current <= copy.count)
        copy[copy.current].store(*typed);
    writeCopy(std::move(copy));
}

void RecoveryKeeper::writeCopy(AddressTable copy) {
    const QString path = recoveryPath(m_state.settings.dataPath);
    const QString before = m_keptPath;
    m_keptPath = path;
    // The stamp belongs to the file at savedPath; when the data path is another one, an empty
    // stamp goes into the copy instead.
    const FileStamp base =
        m_state.savedPath == m_state.settings.dataPath ? m_state.savedStamp : FileStamp{};
    // The job shares ownership of this table, so edits made to the book meanwhile do not reach it.
    auto table = std::make_shared<const AddressTable>(std::move(copy));
    m_writer.start([this, table, base, path, before] { writeOnDisk(*table, base, path, before); });
}

void RecoveryKeeper::writeOnDisk(const AddressTable& table, const FileStamp& base,
                                 const QString& path, const QString& before) {
    const QByteArray bytes = encodeRecovery(table, base, QDateTime::currentDateTimeUtc());
    const QString error =
        replaceFilePrivately(path, [&bytes](QIODevice& out) { return writeAll(out, bytes); });
    if (error.isEmpty() && !before.isEmpty() && before != path)
        QFile::remove(before); // the data file moved; its old copy goes
    const QMutexLocker locked(&m_errorLock);
    m_error = error;
}

void RecoveryKeeper::removeCopy() {
    const QString path =
        m_keptPath.isEmpty() ? recoveryPath(m_state.settings.dataPath) : m_keptPath;
    // With the path cleared, sameAsKept() finds a difference at the next change and a new copy is
    // written.
    m_keptPath.clear();
    m_kept = AddressTable();
    m_keptTyped.reset();
    m_writer.start([path] { QFile::remove(path); });
}
