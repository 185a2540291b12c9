#include "core/program/auto_sync.h"

#include "core/data/address_table.h"
#include "core/data/data_file.h"
#include "core/dav/carddav_client.h"
#include "core/dav/sync_progress.h"
#include "core/platform/platform.h"
#include "core/platform/secret_store.h"
#include "core/program/update_form.h"
#include "core/sync/sync_session.h"
#include "core/sync/sync_settings.h"
#include "core/sync/sync_thread.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// A window of the person's is in the way: the sync looks again after this.
constexpr std::chrono::milliseconds kWaitForWindow = 30s;
// The longest wait between two tries after failures, in periods.
constexpr int kMostPeriods = 8;

QString clock(const QDateTime& time) {
    return time.toString(QStringLiteral("HH:mm"));
}

} // namespace

// Nobody watches a sync that runs by itself: nothing to show, but it stops when told.
class AutoSync::QuietProgress : public SyncProgress {
public:
    void show(const QString&, int, int) override {}
};

AutoSync::AutoSync(UpdateForm& program, std::chrono::milliseconds period, QObject* parent)
    : QObject(parent), m_program(program), m_period(period) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AutoSync::trigger);
}

AutoSync::~AutoSync() {
    stopAndWait();
}

std::chrono::milliseconds AutoSync::periodFromEnvironment() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("VELMORA_SYNC_PERIOD_SECONDS", &ok);
    return ok && seconds > 0 ? std::chrono::milliseconds(std::chrono::seconds(seconds))
                             : std::chrono::milliseconds(15min);
}

void AutoSync::start() {
    trigger();
}

void AutoSync::bookSaved() {
    trigger();
}

void AutoSync::schedule(std::chrono::milliseconds after) {
    m_timer.start(after);
    m_next = QDateTime::currentDateTime().addMSecs(after.count());
}

void AutoSync::trigger() {
    if (m_running) {
        m_again = true;
        return;
    }
    const SyncSettings settings =
        readSyncSettings(syncSettingsPath(m_program.platform.configDirectory()));
    // A book not saved yet where the data path points (a new place chosen) waits for its
    // first save: the sync works only on the book as saved there.
    if (m_program.ended || m_program.dataFileUntrusted || !settings.isSet() ||
        m_program.savedPath != m_program.settings.dataPath ||
        !syncsAutomatically(settings, m_program.settings.dataPath)) {
        schedule(m_period); // the person may tick it meanwhile
        return;
    }
    if (!mayRunNow()) {
        schedule(std::min(m_period, kWaitForWindow));
        return;
    }
    m_running = true;
    m_again = false;
    m_program.platform.secretStore().readLater(
        settings.secretKey(), this, [this](const SecretStore::Found& stored) {
            if (!m_running || m_program.ended)
                return; // stopped meanwhile
            if (!stored.found) {
                failed(tr("Sync: no password in the secret store"));
                return;
            }
            begin(stored.secret);
        });
}

void AutoSync::begin(const QString& secret) {
    if (!mayRunNow()) { // a window opened while the store was asked
        m_running = false;
        schedule(std::min(m_period, kWaitForWindow));
        return;
    }
    const SyncSettings settings =
        readSyncSettings(syncSettingsPath(m_program.platform.configDirectory()));
    m_before = std::make_unique<AddressTable>(m_program.savedBook);
    m_copy = std::make_unique<UpdateForm>(m_program.platform);
    m_copy->table = m_program.savedBook;
    m_copy->table.dataChanged = false;
    m_copy->settings = m_program.settings;
    m_copy->windowsDir = m_program.windowsDir;
    m_progress = std::make_unique<QuietProgress>();
    m_carrying = false;
    m_sync =
        std::make_unique<SyncThread>(m_copy->syncBook(), davAccount(settings, secret), *m_progress);
    connect(m_sync.get(), &SyncThread::stepDone, this,
            [this] { m_carrying ? carriedOut() : prepared(); });
    m_sync->prepare();
}

void AutoSync::prepared() {
    SyncSession& session = m_sync->session();
    const QDateTime now = QDateTime::currentDateTime();
    if (!session.serverError().isEmpty()) {
        failed(tr("Server not reached at %1").arg(clock(now)));
        return;
    }
    if (!session.fileError().isEmpty()) {
        failed(tr("Sync: ") + session.fileError());
        return;
    }
    m_waiting = session.holdBackForPerson();
    m_carrying = true;
    m_sync->carryOut();
}

void AutoSync::carriedOut() {
    SyncSession& session = m_sync->session();
    if (m_program.ended) {
        finish(m_status, std::min(m_period, kWaitForWindow));
        return;
    }
    // Checked now, not when the plan was made: what the person changed meanwhile, saved,
    // stored or still being typed.
    const QList<quint64> meeting =
        changesThatMeet(m_program.table, entriesInEdit(), *m_before, m_copy->table);
    session.keepCardsAsBefore(meeting);
    const QString saveError = adopt(session, meeting);
    const SyncOutcome& outcome = session.outcome();
    const QDateTime now = QDateTime::currentDateTime();
    if (!saveError.isEmpty()) {
        failed(tr("Sync: ") + saveError);
        return;
    }
    if (!session.fileError().isEmpty()) {
        failed(tr("Sync: ") + session.fileError());
        return;
    }
    if (!outcome.stoppedBy.isEmpty()) { // what the server took is recorded
        failed(tr("Server not reached at %1").arg(clock(now)));
        return;
    }
    m_failures = 0;
    finish(m_waiting > 0 ? tr("Sync: %1 changes wait for you").arg(m_waiting)
                         : tr("Synced at %1").arg(clock(now)),
           m_period);
    if (m_again) // a save came meanwhile: its sync now
        m_timer.start(0);
}

// What the sync changed goes into the saved book, which is written, and into the book the
// person works on, whose edits not saved stay not saved; then the state is written. The
// reason the book could not be saved, empty when it was.
QString AutoSync::adopt(SyncSession& session, const QList<quint64>& leftAlone) {
    QString saveError;
    bool changed = false;
    session.record([&]() -> QString {
        AddressTable saved = m_program.savedBook;
        takeOverSync(saved, *m_before, m_copy->table, leftAlone);
        saved.dataChanged = true;
        const SaveOutcome written = m_program.writeDataPath(saved);
        if (written.failed()) {
            saveError = tr("the address book could not be saved (%1); the sync was "
                           "not recorded, the next one takes the server's changes "
                           "again")
                            .arg(written.errorText);
            return saveError;
        }
        m_program.savedBook = std::move(saved);
        const bool notSaved = m_program.table.dataChanged;
        takeOverSync(m_program.table, *m_before, m_copy->table, leftAlone);
        m_program.table.dataChanged = notSaved;
        m_program.table.identitiesStored = true;
        changed = true;
        return {};
    });
    if (changed)
        Q_EMIT bookChanged();
    return saveError;
}

void AutoSync::failed(const QString& what) {
    ++m_failures;
    const auto after = m_period * std::min(1 << std::min(m_failures - 1, 3), kMostPeriods);
    finish(what, after);
    m_status += tr("; trying again at ") + clock(m_next);
    Q_EMIT statusChanged();
}

void AutoSync::finish(const QString& status, std::chrono::milliseconds nextAfter) {
    if (m_sync) {
        // The thread goes once this step's signal has returned, and the password with it;
        // the copy it worked on and its progress go with it.
        SyncThread* ending = m_sync.release();
        ending->disconnect(this);
        connect(ending, &QObject::destroyed,
                [copy = m_copy.release(), progress = m_progress.release()] {
                    delete copy;
                    delete progress;
                });
        ending->deleteLater();
    }
    m_before.reset();
    m_running = false;
    schedule(nextAfter);
    m_status = status;
    Q_EMIT statusChanged();
}

void AutoSync::stopAndWait() {
    if (m_sync) {
        m_sync->stopAndWait();
        m_sync.reset();
    }
    m_copy.reset();
    m_progress.reset();
    m_before.reset();
    m_running = false;
    m_again = false;
}
