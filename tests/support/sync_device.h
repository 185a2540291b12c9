#pragma once

#include "core/data/address_table.h"
#include "core/sync/sync_session.h"
#include "support/fake_platform.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

// One device: a data folder with its data file and sync state. Each sync is one run of
// the program's sync session, with the book read from and written to the data file.
struct SyncDevice {
    QTemporaryDir folder;
    QString dataPath = folder.filePath(QStringLiteral("Velmora.dat"));
    // What the last sync found and did.
    QString error; // the server's or a file's
    QString report;
    SyncPlan plan;
    SyncOutcome outcome;
    bool carriedOut = false;
    // The person's choice when a sync would take most of the book away.
    enum class WhenMostGo { Stop, PutBack, Remove } whenMostGo = WhenMostGo::Stop;
    // The sync runs by itself, as the window's automatic one does: it holds back what waits
    // for the person (counted in waiting).
    bool byItself = false;
    int waiting = 0;
    // The person's choice of side for each part of the first conflict (true: the
    // server's); empty: both versions kept.
    QList<bool> choices;

    explicit SyncDevice(const QList<AddressRecord>& entries = {});

    std::unique_ptr<AddressTable> book() const;
    QList<AddressRecord> entries() const; // every entry but an empty one
    void change(const std::function<void(AddressTable&)>& edit);
    SyncState state() const;

    // Returns whether the sync ran through. agree answers the report; meanwhile runs
    // between the report and the carrying out, as another client or the network might.
    bool sync(
        AddressBookServer& server, SyncProgress* progress = nullptr,
        const std::function<bool()>& agree = [] { return true; },
        const std::function<void()>& meanwhile = {});
    // The book put back as it was before the last sync that changed it, and written.
    QString undo();
    // The book put back as it was before the last undo, and written.
    QString undoTheUndo();
    // A second sync finds nothing to do.
    bool changesNothing(AddressBookServer& server);
};
