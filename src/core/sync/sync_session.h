#pragma once

#include "core/sync/sync_book.h"
#include "core/sync/sync_run.h"
#include "core/sync/sync_state.h"

#include <functional>

// One sync of the program's address book, as the window, the terminal and the tests run
// it, in two steps with the person's word between them:
//   prepare()  reads the state from beside the data file, asks the server and plans;
//              nothing changes anywhere;
//   carryOut() carries the plan out in the book in memory and on the server;
//   record()   has the book written (when it changed, or its entries' identities are not
//              kept beside it yet) and then writes the state. When the
//              book cannot be written the state is not either, so the next sync sees the
//              server's changes again.
// prepare() and carryOut() may run on a thread of their own (see SyncThread) while the
// book is left to them; record() runs where the book is saved.
class SyncSession {
public:
    SyncSession(const SyncBook& book, AddressBookServer& server);

    // Returns whether the sync may go on (no file or server error).
    bool prepare(SyncProgress* progress = nullptr);
    // Whether the plan changes anything the person must agree to; report() says what.
    bool asksConsent() const { return m_prepared.asksConsent; }
    const QString& report() const { return m_prepared.report; }
    const SyncPlan& plan() const { return m_prepared.plan; }

    // Set when the plan would take most of the book away: carryOut() does nothing until
    // the person chose one of the two below.
    const QString& massRemoval() const { return m_prepared.massRemoval; }
    // The entries whose cards the server lost go on it again; the report says so.
    void putBackInstead();
    // The entries whose cards the server lost are removed here too, as planned.
    void removeAnyway();
    // Conflict i of the plan settled with the person's choice of side for each of its
    // parts (true: the server's), instead of keeping both versions.
    void resolveConflict(int conflict, const QList<bool>& takeTheirs);

    // For a sync that runs by itself: removals and conflicts wait for the person; see
    // holdBackForPerson. Returns how many changes wait for the person.
    int holdBackForPerson();

    // Only after prepare() returned true.
    void carryOut(SyncProgress* progress = nullptr);
    // After carryOut(), before record(): the cards of these entries (by identity) stay in
    // the state as before this sync, which lists the server's changes whole next time: what
    // the sync did to them was not taken into the book.
    void keepCardsAsBefore(const QList<quint64>& entries);
    // After carryOut(). writeBook writes the program's book; it returns the reason of a
    // failure, empty on success.
    void record(const std::function<QString()>& writeBook);

    // Set once prepare() failed: what stopped the sync, with nothing changed.
    const QString& serverError() const { return m_prepared.error; }
    // What prepare() found out: the kind of its failure, the books to choose among, the
    // book synced.
    const SyncPreparation& preparation() const { return m_prepared; }
    // The book or the state could not be read or written.
    const QString& fileError() const { return m_fileError; }
    // Whether the plan was carried out (nothing was, unless carryOut() ran).
    bool carriedOut() const { return m_carriedOut; }
    const SyncOutcome& outcome() const { return m_outcome; }

private:
    SyncBook m_book;
    AddressBookServer& m_server;
    QString m_statePath;
    SyncState m_state;
    SyncState m_stateBefore; // as prepare() read it
    SyncPreparation m_prepared;
    SyncOutcome m_outcome;
    QString m_fileError;
    bool m_carriedOut = false;
    bool m_recorded = false;
};
