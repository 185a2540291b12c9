/*
 * Collects the account, then runs a sync in two steps on a SyncThread: prepare() finds out what
 * would change, carryOut() does it. Both end in stepDone, which m_carrying directs to prepared()
 * or carriedOut(); questions to the person come between the steps, while the thread rests. m_busy
 * is set from the start in sync() until wrapUp() or endSync() and keeps a second sync out. A
 * started thread is let go in finish(), which reports the result or, after a book or certificate
 * was chosen, starts over.
 */
#include "ui/sync/sync_window.h"

#include "core/dav/carddav_client.h"
#include "core/platform/platform.h"
#include "core/program/save_rules.h"
#include "core/program/update_form.h"
#include "core/sync/sync_merge.h"
#include "core/sync/sync_session.h"
#include "core/sync/sync_settings.h"
#include "core/sync/sync_thread.h"
#include "ui/main_view/main_view.h"
#include "ui/sync/sync_progress_dialog.h"
#include "ui/widgets/named.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString caption() {
    return QCoreApplication::translate("SyncWindow", "Sync with server");
}

QLineEdit* field(const char* name, const QString& accessibleName, const QString& placeholder,
                 QWidget* parent) {
    auto* edit = makeNamed<QLineEdit>(name, parent);
    edit->setAccessibleName(accessibleName);
    edit->setPlaceholderText(placeholder);
    edit->setMinimumWidth(320);
    return edit;
}

} // namespace

SyncWindow::SyncWindow(UpdateForm& programState, MainView& mainView)
    : QDialog(&mainView.widget()), state(programState), view(mainView) {
    setObjectName(QStringLiteral("syncWindow"));
    setWindowTitle(caption());
    setModal(true);
    server = field("server", tr("Server address"), QStringLiteral("https://dav.example.org"), this);
    user = field("user", tr("User name"), {}, this);
    book = field("book", tr("Address book path"), tr("found through the server when empty"), this);
    password = field("password", tr("Password"), {}, this);
    password->setEchoMode(QLineEdit::Password);
    keepPassword = makeNamed<QCheckBox>(
        "keepPassword", tr("&Keep the password in the desktop's secret store"), this);
    keepPassword->setChecked(true);
    automatic = makeNamed<QCheckBox>("automatic", tr("Sync au&tomatically"), this);
    automatic->setToolTip(
        tr("At start, after each save and every 15 minutes while the program is open. Removals "
           "and conflicts wait for you."));
    status = makeNamed<QLabel>("status", this);
    status->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(tr("&Server address:"), server);
    form->addRow(tr("&User name:"), user);
    form->addRow(tr("&Address book:"), book);
    form->addRow(tr("&Password:"), password);
    form->addRow(QString(), keepPassword);
    form->addRow(QString(), automatic);
    auto* buttons = new QDialogButtonBox(this);
    syncButton = named(buttons->addButton(tr("S&ync"), QDialogButtonBox::AcceptRole), "syncButton");
    closeButton = named(buttons->addButton(QDialogButtonBox::Close), "closeButton");
    syncButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(status);
    layout->addWidget(buttons);
    connect(syncButton, &QPushButton::clicked, this, &SyncWindow::sync);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    showAutomatic();
    connect(automatic, &QCheckBox::toggled, this, &SyncWindow::setAutomatic);

    const SyncSettings settings =
        readSyncSettings(syncSettingsPath(state.platform.configDirectory()));
    server->setText(settings.server);
    user->setText(settings.user);
    book->setText(settings.bookPath);
    // The typing starts where something is missing; the store is asked meanwhile.
    for (QLineEdit* needed : {server, user, password}) {
        if (needed->text().isEmpty()) {
            needed->setFocus();
            break;
        }
    }
    // A stored password changes just the placeholder. The field stays empty, which is how sync()
    // knows that it must ask the store.
    if (settings.isSet()) {
        state.platform.secretStore().readLater(
            settings.secretKey(), this, [this](const SecretStore::Found& stored) {
                if (stored.found)
                    password->setPlaceholderText(tr("kept in the secret store"));
            });
    }
}

// A sync still running uses this window's members, so it is brought to its end before they go.
SyncWindow::~SyncWindow() {
    endSync();
}

void SyncWindow::say(const QString& text) {
    status->setText(text);
    state.platform.messageBox(text, Platform::Buttons::Ok, caption());
}

// Asks only if the session reports a mass removal; an empty text means there is nothing to decide.
// Yes and No both change the session's plan and let the sync go on, Cancel alone returns false.
bool SyncWindow::chooseWhenMostGo(SyncSession& session) {
    if (session.massRemoval().isEmpty())
        return true;
    const Platform::Answer answer = state.platform.messageBox(
        session.massRemoval() +
            tr("\r\rYes: put them on the server again.\rNo: remove them here too."
               "\rCancel: change nothing now."),
        Platform::Buttons::YesNoCancel, caption());
    if (answer == Platform::Answer::Yes)
        session.putBackInstead();
    else if (answer == Platform::Answer::No)
        session.removeAnyway();
    return answer != Platform::Answer::Cancel;
}

// Close, Escape and the window's own close button all end up here. During a sync they ask it to
// stop and leave the window open, since the result still has to come in through finish(). While
// the secret store is being asked for the first sync there is no progress dialog yet, and nothing
// happens.
void SyncWindow::reject() {
    if (!m_busy) {
        QDialog::reject();
        return;
    }
    if (m_progress)
        m_progress->stop();
}

void SyncWindow::sync() {
    if (m_busy)
        return;
    const QString settingsPath = syncSettingsPath(state.platform.configDirectory());
    // A certificate trusted for the server goes with its address.
    const SyncSettings kept = readSyncSettings(settingsPath);
    const QString address = server->text().trimmed();
    // A trusted fingerprint is carried over only if the address is unchanged. With another address
    // it is dropped, so trust given to one server does not pass to the next.
    m_settings = {address,
                  user->text().trimmed(),
                  book->text().trimmed(),
                  kept.server == address ? kept.certificate : QString(),
                  {}};
    if (!m_settings.isSet()) {
        say(tr("Enter the server's address and your user name."));
        return;
    }
    if (state.dataFileUntrusted) {
        say(tr("The data file could not be read whole; save the address book "
               "first, then sync."));
        return;
    }
    if (const QString error = writeSyncSettings(settingsPath, m_settings); !error.isEmpty())
        status->setText(error); // the sync can still run; it is only not remembered
    m_busy = true;
    syncButton->setEnabled(false);
    // A typed password goes before a stored one, so the person can replace one that no longer
    // works.
    if (!password->text().isEmpty()) {
        begin(password->text());
        return;
    }
    status->setText(tr("Asking the secret store for the password..."));
    // The call returns before the answer is there. Meanwhile m_busy is set but m_sync is still
    // null, a state that endSync() has to cope with.
    state.platform.secretStore().readLater(m_settings.secretKey(), this,
                                           [this](const SecretStore::Found& stored) {
                                               if (!m_busy || state.ended)
                                                   return; // the program ended meanwhile
                                               if (stored.found) {
                                                   begin(stored.secret);
                                                   return;
                                               }
                                               m_busy = false;
                                               syncButton->setEnabled(true);
                                               say(tr("Enter the password."));
                                               password->setFocus();
                                           });
}

// Starts the first step. The order matters: the editor's text is stored before syncBook() is
// taken, and the progress dialog is made before the thread that gets a reference to it.
void SyncWindow::begin(const QString& secret) {
    status->clear();
    view.neu2(); // what is typed in the editor goes along
    m_progress = std::make_unique<SyncProgressDialog>(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_busyCursor = true;
    m_carrying = false;
    m_sync =
        std::make_unique<SyncThread>(state.syncBook(), davAccount(m_settings, secret), *m_progress);
    // Both steps send the same signal, so m_carrying has to be set before a step is started.
    connect(m_sync.get(), &SyncThread::stepDone, this,
            [this] { m_carrying ? carriedOut() : prepared(); });
    m_sync->prepare();
}

void SyncWindow::chooseSides(SyncSession& session) {
    // The index moves on only when both versions are kept. With conflicts A, B and C: settling A
    // puts B at 0; keeping both of B moves the index to 1, where C is. The program may end while a
    // question is open, hence the check of ended and m_busy in each round.
    for (int i = 0; i < session.plan().conflicts.size() && !state.ended && m_busy;) {
        const SyncPlan::Conflict& conflict = session.plan().conflicts[i];
        QList<Platform::SideChoice> parts;
        for (const PartConflict& part : conflict.parts)
            parts << Platform::SideChoice{partName(part.part), part.here, part.there};
        const std::optional<QList<bool>> sides =
            state.platform.chooseSides(caption(), conflict.name, parts);
        // conflict refers into the plan, which resolveConflict() changes; it must not be used
        // after this call.
        if (sides)
            session.resolveConflict(i, *sides); // settled: the next moves up
        else
            ++i; // both kept
    }
}

// Returns true when a book was picked. The path goes only into the field; the new start through
// finish(true) reads it from there, as if it had been typed. An index outside the list counts as
// no choice.
bool SyncWindow::chooseBook(const SyncSession& session) {
    const QList<FoundBook>& books = session.preparation().books;
    QStringList items;
    for (const FoundBook& found : books) {
        const QString path = found.address.path();
        items << (found.name.isEmpty() ? path : tr("%1 (%2)").arg(found.name, path));
    }
    m_progress->hide();
    const std::optional<int> chosen = state.platform.chooseOne(
        caption(), tr("The server has several address books. Which one is to be synced?"), items);
    if (!chosen || *chosen < 0 || *chosen >= books.size())
        return false;
    book->setText(books[*chosen].address.path());
    return true;
}

// Returns true when the person trusts the certificate shown. A fingerprint already in m_settings
// means that another certificate was trusted for this address before, so the text warns of a
// change instead of an unknown certificate.
bool SyncWindow::trustCertificate(const SyncSession& session) {
    const std::optional<ServerCertificate>& shown = session.preparation().certificate;
    if (!shown)
        return false;
    m_progress->hide();
    const QString changed =
        m_settings.certificate.isEmpty()
            ? tr("The server's certificate is not one this computer trusts (%1).")
                  .arg(shown->problems)
            : tr("The server's certificate has changed. The one trusted for this account had "
                 "the fingerprint\r%1.\rTrust the new one only if the server's owner says it "
                 "changed; otherwise someone may stand between you and the server.")
                  .arg(m_settings.certificate);
    const QString text =
        changed +
        tr("\r\rIssued to: %1\rIssued by: %2\rValid from %3 until %4\rSHA-256 fingerprint:\r%5"
           "\r\rCompare the fingerprint with the one the server's owner gives you. Trust this "
           "certificate for this account?")
            .arg(shown->subject, shown->issuer, shown->validFrom, shown->validUntil,
                 shown->fingerprint);
    if (state.platform.messageBox(text, Platform::Buttons::YesNo, caption()) !=
        Platform::Answer::Yes)
        return false;
    m_settings.certificate = shown->fingerprint;
    const QString path = syncSettingsPath(state.platform.configDirectory());
    // The file is read again and one field replaced, so the other stored settings stay. The new
    // start takes the fingerprint from this file.
    SyncSettings settings = readSyncSettings(path);
    settings.certificate = shown->fingerprint;
    if (const QString error = writeSyncSettings(path, settings); !error.isEmpty())
        status->setText(error);
    return true;
}

void SyncWindow::prepared() {
    SyncSession& session = m_sync->session();
    const DavFailure failure = session.preparation().failure;
    // Each question is asked only for its own failure. A yes starts the whole sync again with the
    // new setting; a no falls through to the error handling below. When the program is ending,
    // neither is asked.
    if (!m_ending && ((failure == DavFailure::SeveralBooks && chooseBook(session)) ||
                      (failure == DavFailure::Untrusted && trustCertificate(session)))) {
        finish(true);
        return;
    }
    if (!session.serverError().isEmpty() || !session.fileError().isEmpty()) {
        finish();
        return;
    }
    if (!session.asksConsent()) { // nothing to ask: the state still goes on
        m_carrying = true;
        m_sync->carryOut();
        return;
    }
    m_progress->hide();
    // The person is about to answer questions, so the busy cursor goes. m_busyCursor records this,
    // because override cursors stack up and wrapUp() must take off just the one that is still set.
    QApplication::restoreOverrideCursor();
    m_busyCursor = false;
    chooseSides(session);
    const bool agreed = chooseWhenMostGo(session) &&
                        state.platform.confirmReport(caption(), session.report(), tr("Sync"));
    // endSync() may have run while a question was open. The thread was idle then, so it only
    // lowered m_busy and left the finishing to this place.
    if (!agreed || state.ended || !m_busy) {
        finish();
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_busyCursor = true;
    m_carrying = true;
    m_sync->carryOut();
}

void SyncWindow::carriedOut() {
    // The saving is handed over as a function that returns an error text, empty when the data file
    // was written. A failed save thus reaches the session as the reason for not recording the
    // sync.
    m_sync->session().record([this] {
        return writeDataFile(state, false)
                   ? QString()
                   : tr("The address book was not saved, so the sync was not "
                        "recorded; the next sync takes the server's changes again.");
    });
    finish();
}

// Brings a sync to its end at once, without questions. m_ending is set first because prepared()
// and finish() look at it. A step under way is stopped and waited for, then closed from here: if
// it was carrying out, its result is still saved and recorded through carriedOut(), while a
// preparation goes straight to finish().
void SyncWindow::endSync() {
    if (!m_busy)
        return;
    m_ending = true;
    if (m_sync && m_sync->busy()) {
        const bool carrying = m_carrying;
        m_sync->stopAndWait();
        if (carrying)
            carriedOut();
        else
            finish();
    }
    m_busy = false; // waiting for the secret store: its answer is let go
}

// Puts the window back into its resting state. Lowering m_busy here is also what allows finish()
// to call sync() again.
void SyncWindow::wrapUp(const SyncSession& session) {
    if (m_progress)
        m_progress->hide();
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
    m_busyCursor = false;
    m_busy = false;
    syncButton->setEnabled(true);
    if (session.outcome().bookChanged)
        view.fillList();
}

// Needs m_progress, so it has to run before finish() resets it. Errors come first, then an empty
// text for a sync that was not carried out. A Stop pressed too late to interrupt anything leaves
// stoppedBy empty, and the text still says that both sides agree.
QString SyncWindow::outcomeText(const SyncSession& session) const {
    const bool stopped = m_progress->stopped();
    if (!session.serverError().isEmpty())
        return stopped ? tr("The sync was stopped; nothing was changed.") : session.serverError();
    if (!session.fileError().isEmpty())
        return session.fileError();
    if (!session.carriedOut())
        return {};
    const SyncOutcome& outcome = session.outcome();
    QString done = outcome.stoppedBy.isEmpty() ? tr("The address book and the server agree.")
                   : stopped ? tr("The sync was stopped. The cards the server took are "
                                  "kept; sync again to go on.")
                             : tr("The sync stopped: %1. What was done is kept; sync "
                                  "again to go on.")
                                   .arg(outcome.stoppedBy);
    if (!outcome.skipped.isEmpty())
        done += tr("\rChanged on the server meanwhile, left for the next sync: ") +
                outcome.skipped.join(QStringLiteral(", "));
    if (!session.preparation().notice.isEmpty())
        done += u'\r' + session.preparation().notice;
    return done;
}

// Ends a sync on each path that had a thread. With again set, no result is shown and the sync
// starts over from the fields.
void SyncWindow::finish(bool again) {
    // The thread goes once this step's signal has returned, and the password with it.
    SyncThread* ending = m_sync.release();
    ending->disconnect(this);
    ending->deleteLater();
    const SyncSession& session = ending->session();
    wrapUp(session);
    if (again) {
        // begin() makes a new progress dialog for the new run; the old one, with its stop state,
        // goes first.
        m_progress.reset();
        sync();
        return;
    }
    // Both values are taken from the session before the progress dialog goes and before a message
    // box is opened.
    const QString text = outcomeText(session);
    const bool reached = session.serverError().isEmpty();
    m_progress.reset();
    showAutomatic(); // on once a first sync went through, unless the person said otherwise
    if (m_ending) {  // the program ends: nothing is asked or shown any more
        status->setText(text);
        return;
    }
    // A typed password is stored only after a sync without a server error, so one the server
    // refused is not kept.
    if (reached && !password->text().isEmpty() && keepPassword->isChecked())
        keepTypedPassword();
    if (text.isEmpty())
        status->setText(tr("Nothing was changed."));
    else
        say(text);
}

void SyncWindow::showAutomatic() {
    // Without the blocker setChecked() would call setAutomatic() and write the shown state to the
    // file as if the person had chosen it.
    const QSignalBlocker quiet(automatic);
    automatic->setChecked(
        syncsAutomatically(readSyncSettings(syncSettingsPath(state.platform.configDirectory())),
                           state.settings.dataPath));
}

// Writes the tick at once, so it holds even if no sync follows. The settings are read first so
// that the other fields keep their stored values.
void SyncWindow::setAutomatic(bool on) {
    const QString path = syncSettingsPath(state.platform.configDirectory());
    SyncSettings settings = readSyncSettings(path);
    settings.automatic = on;
    if (const QString error = writeSyncSettings(path, settings); !error.isEmpty())
        status->setText(error);
}

void SyncWindow::keepTypedPassword() {
    // The key comes from the settings of the sync just run, the same key sync() uses to look the
    // password up. The store answers later, when the result is already shown, so an error is added
    // to that text instead of replacing it.
    state.platform.secretStore().writeLater(
        m_settings.secretKey(), password->text(), this, [this](const QString& error) {
            if (!error.isEmpty())
                status->setText(status->text() +
                                tr("\rThe password could not be kept (%1); you will "
                                   "be asked for it again.")
                                    .arg(error));
        });
}
