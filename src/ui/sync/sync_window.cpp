#include "ui/sync/sync_window.h"

#include "core/platform/platform.h"
#include "core/program/save_rules.h"
#include "core/program/update_form.h"
#include "core/sync/carddav_client.h"
#include "core/sync/sync_session.h"
#include "core/sync/sync_settings.h"
#include "ui/main_window/main_view.h"
#include "ui/sync/sync_progress_dialog.h"
#include "ui/widgets/named.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Sync with server");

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
    setWindowTitle(kCaption);
    setModal(true);
    server = field("server", QStringLiteral("Server address"),
                   QStringLiteral("https://dav.example.org"), this);
    user = field("user", QStringLiteral("User name"), {}, this);
    book = field("book", QStringLiteral("Address book path"),
                 QStringLiteral("found through the server when empty"), this);
    password = field("password", QStringLiteral("Password"), {}, this);
    password->setEchoMode(QLineEdit::Password);
    keepPassword = makeNamed<QCheckBox>(
        "keepPassword", QStringLiteral("&Keep the password in the desktop's secret store"), this);
    keepPassword->setChecked(true);
    status = makeNamed<QLabel>("status", this);
    status->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Server address:"), server);
    form->addRow(QStringLiteral("&User name:"), user);
    form->addRow(QStringLiteral("&Address book:"), book);
    form->addRow(QStringLiteral("&Password:"), password);
    form->addRow(QString(), keepPassword);
    auto* buttons = new QDialogButtonBox(this);
    syncButton = named(buttons->addButton(QStringLiteral("S&ync"), QDialogButtonBox::AcceptRole),
                       "syncButton");
    closeButton = named(buttons->addButton(QDialogButtonBox::Close), "closeButton");
    syncButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(status);
    layout->addWidget(buttons);
    connect(syncButton, &QPushButton::clicked, this, &SyncWindow::sync);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    const SyncSettings settings =
        readSyncSettings(syncSettingsPath(state.platform.configDirectory()));
    server->setText(settings.server);
    user->setText(settings.user);
    book->setText(settings.bookPath);
    const bool passwordKept =
        settings.isSet() && state.platform.secretStore().read(settings.secretKey()).found;
    if (passwordKept)
        password->setPlaceholderText(QStringLiteral("kept in the secret store"));
    // The typing starts where something is missing.
    for (QLineEdit* needed : {server, user, passwordKept ? nullptr : password}) {
        if (needed && needed->text().isEmpty()) {
            needed->setFocus();
            break;
        }
    }
}

void SyncWindow::say(const QString& text) {
    status->setText(text);
    state.platform.messageBox(text, Platform::Buttons::Ok, kCaption);
}

bool SyncWindow::chooseWhenMostGo(SyncSession& session) {
    if (session.massRemoval().isEmpty())
        return true;
    const Platform::Answer answer = state.platform.messageBox(
        session.massRemoval() +
            QStringLiteral("\r\rYes: put them on the server again.\rNo: remove them here too."
                           "\rCancel: change nothing now."),
        Platform::Buttons::YesNoCancel, kCaption);
    if (answer == Platform::Answer::Yes)
        session.putBackInstead();
    else if (answer == Platform::Answer::No)
        session.removeAnyway();
    return answer != Platform::Answer::Cancel;
}

void SyncWindow::sync() {
    const SyncSettings settings{server->text().trimmed(), user->text().trimmed(),
                                book->text().trimmed()};
    if (!settings.isSet()) {
        say(QStringLiteral("Enter the server's address and your user name."));
        return;
    }
    if (state.dataFileUntrusted) {
        say(QStringLiteral("The data file could not be read whole; save the address book "
                           "first, then sync."));
        return;
    }
    const QString settingsPath = syncSettingsPath(state.platform.configDirectory());
    if (const QString error = writeSyncSettings(settingsPath, settings); !error.isEmpty())
        status->setText(error); // the sync can still run; it is only not remembered
    SecretStore& secrets = state.platform.secretStore();
    QString secret = password->text();
    if (secret.isEmpty()) {
        const SecretStore::Found stored = secrets.read(settings.secretKey());
        if (!stored.found) {
            say(QStringLiteral("Enter the password."));
            password->setFocus();
            return;
        }
        secret = stored.secret;
    }

    view.neu2(); // what is typed in the editor goes along
    SyncProgressDialog progress(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    CardDavClient client(
        DavAccount{QUrl(settings.server), settings.user, secret, settings.bookPath});
    SyncSession session(state, client);
    const bool prepared = session.prepare(&progress);
    bool agreed = true;
    if (prepared && session.asksConsent()) {
        progress.hide();
        QApplication::restoreOverrideCursor();
        agreed = chooseWhenMostGo(session) &&
                 state.platform.confirmReport(kCaption, session.report(), QStringLiteral("Sync"));
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    if (prepared && agreed) {
        session.carryOut(
            [this] {
                return writeDataFile(state, false)
                           ? QString()
                           : QStringLiteral(
                                 "The address book was not saved, so the sync was not "
                                 "recorded; the next sync takes the server's changes again.");
            },
            &progress);
    }
    const bool stopped = progress.stopped();
    progress.hide();
    QApplication::restoreOverrideCursor();
    const SyncOutcome& outcome = session.outcome();
    if (outcome.bookChanged)
        view.fillList();
    if (!session.serverError().isEmpty()) {
        say(stopped ? QStringLiteral("The sync was stopped; nothing was changed.")
                    : session.serverError());
        return;
    }
    QString note; // told with the outcome
    if (!password->text().isEmpty() && keepPassword->isChecked()) {
        if (const QString error = secrets.write(settings.secretKey(), secret); !error.isEmpty())
            note = QStringLiteral("\rThe password could not be kept (%1); you will be asked for "
                                  "it again.")
                       .arg(error);
    }
    if (!session.fileError().isEmpty()) {
        say(session.fileError());
        return;
    }
    if (!session.carriedOut()) {
        status->setText(QStringLiteral("Nothing was changed.") + note);
        return;
    }
    QString done = outcome.stoppedBy.isEmpty()
                       ? QStringLiteral("The address book and the server agree.")
                   : stopped ? QStringLiteral("The sync was stopped. The cards the server took are "
                                              "kept; sync again to go on.")
                             : QStringLiteral("The sync stopped: %1. What was done is kept; sync "
                                              "again to go on.")
                                   .arg(outcome.stoppedBy);
    if (!outcome.skipped.isEmpty())
        done += QStringLiteral("\rChanged on the server meanwhile, left for the next sync: ") +
                outcome.skipped.join(QStringLiteral(", "));
    say(done + note);
}
