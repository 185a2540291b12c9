/*
 * Plays one device of the sync scenarios, whose book lives in the data file between calls. A
 * change, a sync or an undo reads that file into a new table or a new program, works on it there
 * and writes it back, so the next call sees just what reached the disk. What a sync found and did
 * stays in the struct's fields until the next one overwrites it.
 */
#include "support/sync_device.h"

#include "core/data/data_file.h"
#include "core/program/undo_last_sync.h"
#include "core/program/update_form.h"
#include "core/sync/sync_backup.h"
#include "core/sync/sync_state.h"

SyncDevice::SyncDevice(const QList<AddressRecord>& entries) {
    auto table = std::make_unique<AddressTable>();
    for (int i = 0; i < entries.size(); ++i)
        (*table)[i + 1] = entries[i];
    // The table counts from 1, and an empty list still gives one blank entry, which entries()
    // leaves out.
    table->count = std::max<int>(1, int(entries.size()));
    table->dataChanged = true;
    speichern(*table, dataPath);
}

std::unique_ptr<AddressTable> SyncDevice::book() const {
    auto table = std::make_unique<AddressTable>();
    readAddressFile(dataPath, *table);
    return table;
}

QList<AddressRecord> SyncDevice::entries() const {
    const auto table = book();
    QList<AddressRecord> out;
    for (int i = 1; i <= table->count; ++i) {
        if (!((*table)[i] == AddressRecord{}))
            out << (*table)[i].toRecord();
    }
    return out;
}

void SyncDevice::change(const std::function<void(AddressTable&)>& edit) {
    auto table = book();
    edit(*table);
    table->dataChanged = true;
    speichern(*table, dataPath);
}

SyncState SyncDevice::state() const {
    SyncState state;
    readSyncState(syncStatePath(dataPath), state);
    return state;
}

bool SyncDevice::sync(AddressBookServer& server, SyncProgress* progress,
                      const std::function<bool()>& agree, const std::function<void()>& meanwhile) {
    FakePlatform platform(folder.path());
    auto program = std::make_unique<UpdateForm>(platform);
    program->startUp();
    SyncSession session(program->syncBook(), server);
    const bool prepared = session.prepare(progress);
    error = session.serverError() + session.fileError();
    report = session.report();
    plan = session.plan();
    outcome = {};
    carriedOut = false;
    if (prepared && !session.massRemoval().isEmpty() && whenMostGo == WhenMostGo::PutBack)
        session.putBackInstead();
    if (prepared && !session.massRemoval().isEmpty() && whenMostGo == WhenMostGo::Remove)
        session.removeAnyway();
    // Read again, since the answers above may have changed it, and before agree() is asked, which
    // can look at it here.
    report = session.report();
    waiting = 0;
    if (prepared && !choices.isEmpty() && !session.plan().conflicts.isEmpty())
        session.resolveConflict(0, choices);
    if (prepared && byItself)
        waiting = session.holdBackForPerson();
    plan = session.plan();
    // A run by itself asks nobody; otherwise agree() is called only when the session wants
    // consent.
    if (!prepared || (!byItself && session.asksConsent() && !agree()))
        return false;
    if (meanwhile)
        meanwhile();
    session.carryOut(progress);
    // An empty string tells the session that the book was written.
    session.record([&] {
        const SaveOutcome saved = program->writeBook();
        return saved.failed() ? saved.errorText : QString();
    });
    carriedOut = session.carriedOut();
    outcome = session.outcome();
    // What stopped the carrying out is in outcome.stoppedBy, not here, so the result needs both.
    error = session.fileError();
    return error.isEmpty() && outcome.stoppedBy.isEmpty();
}

QString SyncDevice::undo() {
    FakePlatform platform(folder.path());
    auto program = std::make_unique<UpdateForm>(platform);
    program->startUp();
    const UndoOutcome undone = undoLastSync(*program);
    if (undone.nothingNewer)
        return QStringLiteral("nothing newer to undo");
    if (!undone.error.isEmpty())
        return undone.error;
    return speichern(program->table, program->settings.dataPath).errorText;
}

QString SyncDevice::undoTheUndo() {
    FakePlatform platform(folder.path());
    auto program = std::make_unique<UpdateForm>(platform);
    program->startUp();
    // The leading colons reach the free function; without them the name would mean this method.
    if (QString failed = ::undoTheUndo(*program); !failed.isEmpty())
        return failed;
    return program->writeBook().errorText;
}

bool SyncDevice::changesNothing(AddressBookServer& server) {
    // The sync has to come first, since it fills the plan.
    return sync(server) && plan.changesNothing();
}
