#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include "core/sync/sync_takeover.h"

#include <chrono>
#include <memory>

class AddressTable;
class SyncSession;
class SyncThread;
class UpdateForm;

// The sync that runs by itself while the address book is open ("Sync automatically"): once
// the list is shown, after each save of the data file and every period, in the background.
//
// It syncs a copy of the book as saved (UpdateForm::savedBook) on the sync's thread, so the
// person goes on editing meanwhile, and nothing not saved goes to the server or into the
// data file. Additions and changes from either side are carried out without asking;
// removals on either side and conflicts wait for the person (waiting()), as do changes to
// an entry open in the editor with edits not stored yet. When it ends, what it changed is
// taken into the saved book, which is written, and into the book the person works on,
// entry by entry (takeOverSync): where the person changed a part the sync changed too, the
// person's side stays and that card is left for the next sync to ask about. Errors are
// said in statusText(), never in a message box, and the next try backs off.
class AutoSync : public QObject {
    Q_OBJECT
public:
    // period: between two syncs while nothing fails; VELMORA_SYNC_PERIOD_SECONDS sets it
    // for a test (see periodFromEnvironment).
    AutoSync(UpdateForm& program, std::chrono::milliseconds period, QObject* parent = nullptr);
    ~AutoSync() override; // a sync under way stops; nothing it did here is kept

    static std::chrono::milliseconds periodFromEnvironment();

    // The list is shown: the first sync, then one every period.
    void start();
    // The data file was saved by the person: a sync now (or right after the one under way).
    void bookSaved();
    // A sync under way stops and its changes here are let go (the program ends, or the
    // person opens the sync window); the timer goes on.
    void stopAndWait();

    bool busy() const { return m_running; }
    const QString& statusText() const { return m_status; }
    // Removals and conflicts the last sync left for the person.
    int waiting() const { return m_waiting; }
    // When the next sync by the timer is due.
    QDateTime nextTry() const { return m_next; }

protected:
    // What the window knows, asked when a sync begins, when its plan is carried out and
    // when it is taken over: whether a window of the person's is in the way (the sync then
    // waits a little), and the entries open with edits not stored yet, as typed.
    virtual bool mayRunNow() { return true; }
    virtual QList<EntryAsTyped> entriesInEdit() { return {}; }

Q_SIGNALS:
    // statusText() or waiting() changed.
    void statusChanged();
    // The sync added or changed entries of the book: the list follows, keeping its place.
    void bookChanged();

private:
    class QuietProgress;
    void trigger();
    void begin(const QString& secret);
    void prepared();
    void carriedOut();
    // The sync ends, the next one due after nextAfter.
    void finish(const QString& status, std::chrono::milliseconds nextAfter);
    // It failed: the next try backs off (one period, two, four, at most eight).
    void failed(const QString& what);
    void schedule(std::chrono::milliseconds after);
    QString adopt(SyncSession& session, const QList<quint64>& leftAlone);

    UpdateForm& m_program;
    std::chrono::milliseconds m_period;
    QTimer m_timer;
    QDateTime m_next;
    std::unique_ptr<UpdateForm> m_copy; // the book the sync works on
    std::unique_ptr<QuietProgress> m_progress;
    std::unique_ptr<SyncThread> m_sync;
    std::unique_ptr<AddressTable> m_before; // the saved book as it was copied
    QString m_status;
    int m_waiting = 0;
    int m_failures = 0;
    bool m_running = false;  // from the trigger to the end, the secret store's answer too
    bool m_carrying = false; // the plan is being carried out
    bool m_again = false;    // a trigger came while a sync ran
};
