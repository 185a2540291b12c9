#include "cli/file_exchange.h"
#include "cli/terminal_command.h"
#include "cli/terminal_save.h"
#include "cli/terminal_status.h"
#include "core/data/data_file.h"
#include "core/dav/carddav_client.h"
#include "core/dav/sync_progress.h"
#include "core/platform/platform.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"
#include "core/sync/sync_session.h"
#include "core/sync/sync_settings.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// A line from standard input; from a terminal it is typed without echo.
QString readPassword(QTextStream& err) {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        err << "Password: " << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        err << Qt::endl;
    }
    return QString::fromStdString(line);
}

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
    std::signal(SIGINT, SIG_DFL); // a second Ctrl+C ends the program at once
}

// How far the sync is, on one line of a terminal; Ctrl+C stops the sync as the window's
// Stop button does, so that what the server took is recorded.
class TerminalProgress : public SyncProgress {
public:
    explicit TerminalProgress(QTextStream& err)
        : m_err(err), m_terminal(isatty(STDERR_FILENO) != 0) {
        interrupted = 0;
        m_previous = std::signal(SIGINT, onInterrupt);
    }
    ~TerminalProgress() override {
        std::signal(SIGINT, m_previous);
        clear();
    }
    // The line taken away, for what is written next.
    void clear() {
        if (m_shown)
            m_err << "\r\033[K" << Qt::flush;
        m_shown = false;
        m_what.clear();
    }
    void show(const QString& what, int done, int total) override {
        if (!m_terminal)
            return;
        const int percent = total > 0 ? done * 100 / total : -1;
        if (what == m_what && percent == m_percent)
            return;
        m_what = what;
        m_percent = percent;
        m_shown = true;
        m_err << "\r\033[K" << what;
        if (total > 0)
            m_err << ": " << done << " of " << total;
        m_err << Qt::flush;
    }
    bool stopped() const override { return interrupted != 0; }

private:
    QTextStream& m_err;
    bool m_terminal;
    bool m_shown = false;
    QString m_what;
    int m_percent = -2;
    void (*m_previous)(int) = SIG_DFL;
};

// What to do when the server lost the cards of most entries: a sync that would take most
// of the book away is never carried out on --yes alone.
enum class WhenMostGo { Stop, PutBack, Remove };

// The sync with the server set up in the window (sync.ini), the report on the terminal;
// without carryOut nothing changes. The password comes from the desktop's secret store,
// else from the terminal (read without echo) or a line on standard input. With carryOut
// the caller holds the single-instance lock and has read the book whole.
// What the command line says beside --sync and --yes.
struct SyncChoices {
    WhenMostGo whenMostGo = WhenMostGo::Stop;
    std::optional<QString> book;        // --book: kept in sync.ini by a sync that carries out
    std::optional<QString> certificate; // --trust-certificate: kept once the server showed it
};

// The certificate the person trusts from the terminal, kept once the server showed it.
void keepTrustedCertificate(const QString& settingsPath, const QString& fingerprint,
                            QTextStream& err) {
    SyncSettings kept = readSyncSettings(settingsPath);
    kept.certificate = fingerprint;
    if (const QString error = writeSyncSettings(settingsPath, kept); !error.isEmpty())
        err << error << Qt::endl;
}

int syncInTerminal(UpdateForm& state, bool carryOut, const SyncChoices& choices, QTextStream& out,
                   QTextStream& err) {
    const WhenMostGo whenMostGo = choices.whenMostGo;
    Platform& platform = state.platform;
    const QString settingsPath = syncSettingsPath(platform.configDirectory());
    SyncSettings settings = readSyncSettings(settingsPath);
    if (choices.book)
        settings.bookPath = *choices.book;
    if (choices.certificate)
        settings.certificate = *choices.certificate;
    if (!settings.isSet()) {
        err << (settings.server.isEmpty() ? "No server is set up" : "No user name is set up")
            << ": set it up with \"Sync with server...\" in the window's menu (it is kept in "
            << settingsPath << ")." << Qt::endl;
        return terminal_status::usage;
    }
    SecretStore::Found stored = platform.secretStore().read(settings.secretKey());
    const QString password = stored.found ? stored.secret : readPassword(err);
    const DavAccount account = davAccount(settings, password);

    TerminalProgress progress(err);
    CardDavClient client(account);
    SyncSession session(state.syncBook(), client);
    const bool prepared = session.prepare(&progress);
    const bool changes = session.asksConsent();
    if (session.preparation().failure == DavFailure::SeveralBooks) {
        progress.clear();
        err << session.serverError() << Qt::endl;
        for (const FoundBook& found : session.preparation().books)
            err << "  " << found.address.path()
                << (found.name.isEmpty() ? QString() : QStringLiteral("  ") + found.name)
                << Qt::endl;
        err << "Run again with --book and one of these paths (kept for the next syncs once one "
               "is carried out)."
            << Qt::endl;
        return terminal_status::usage;
    }
    if (session.preparation().failure == DavFailure::Untrusted) {
        progress.clear();
        err << session.serverError() << Qt::endl;
        if (const auto& shown = session.preparation().certificate)
            err << "Issued to: " << shown->subject << "\nIssued by: " << shown->issuer
                << "\nValid from " << shown->validFrom << " until " << shown->validUntil
                << "\nIf that is your server's certificate (compare the fingerprint with the one "
                   "its owner gives you), run again with --trust-certificate "
                << shown->fingerprint << Qt::endl;
        return terminal_status::serverFailed;
    }
    if (prepared && choices.certificate)
        keepTrustedCertificate(settingsPath, *choices.certificate, err);
    if (prepared && carryOut && choices.book) {
        if (const QString error = writeSyncSettings(settingsPath, settings); !error.isEmpty())
            err << error << Qt::endl; // the sync still runs; the book is only not kept
    }
    if (prepared && !session.massRemoval().isEmpty()) {
        if (whenMostGo == WhenMostGo::PutBack)
            session.putBackInstead();
        else if (whenMostGo == WhenMostGo::Remove)
            session.removeAnyway();
    }
    const bool mostGo = prepared && !session.massRemoval().isEmpty();
    if (prepared && changes) {
        progress.clear();
        out << session.report() << Qt::endl;
    }
    if (mostGo && carryOut) {
        out << "Nothing was changed. Run again with --yes --put-back to put these entries on "
               "the server again, or with --yes --allow-mass-removal to remove them here too."
            << Qt::endl;
        return terminal_status::nothing;
    }
    // A report only writes nothing, the sync state neither: it runs without the lock, and
    // an older state written beside the window's would make its entries new again.
    if (prepared && carryOut) {
        session.carryOut(&progress);
        session.record([&state] { return writeBookFromTerminal(state); });
    }
    progress.clear();
    if (progress.stopped() && !session.serverError().isEmpty()) {
        err << "Stopped; nothing was changed." << Qt::endl;
        return terminal_status::serverFailed;
    }
    if (!session.serverError().isEmpty()) {
        err << session.serverError() << Qt::endl;
        return terminal_status::serverFailed;
    }
    if (!session.fileError().isEmpty()) {
        err << session.fileError() << Qt::endl;
        return terminal_status::failed;
    }
    if (!changes) {
        if (!session.preparation().notice.isEmpty())
            err << session.preparation().notice << Qt::endl;
        out << "Nothing to do: the book and the server agree ("
            << session.preparation().book.toDisplayString() << ")." << Qt::endl;
        return terminal_status::ok;
    }
    if (!carryOut) {
        out << "Nothing was changed; run again with --yes to carry it out." << Qt::endl;
        return terminal_status::nothing;
    }
    const SyncOutcome& outcome = session.outcome();
    for (const QString& name : outcome.skipped)
        out << "changed on the server meanwhile, left for the next sync: " << name << Qt::endl;
    for (const QString& picture : outcome.picturesNotSaved)
        err << "picture not saved: " << picture << Qt::endl;
    if (!outcome.stoppedBy.isEmpty() && progress.stopped()) {
        err << "Stopped. What the server took is recorded; sync again to go on." << Qt::endl;
        return terminal_status::serverFailed;
    }
    if (!outcome.stoppedBy.isEmpty()) {
        err << "The sync stopped: " << outcome.stoppedBy
            << ". What was done is kept; sync again to go on." << Qt::endl;
        return terminal_status::serverFailed;
    }
    out << "Done." << Qt::endl;
    return terminal_status::ok;
}

QCommandLineOption putBack() {
    return {QStringLiteral("put-back"),
            QStringLiteral("With --sync --yes: when the server lost the cards of most entries, "
                           "put them on it again.")};
}

QCommandLineOption allowMassRemoval() {
    return {QStringLiteral("allow-mass-removal"),
            QStringLiteral("With --sync --yes: when the server lost the cards of most entries, "
                           "remove them here too.")};
}

QCommandLineOption trustOption() {
    return {QStringLiteral("trust-certificate"),
            QStringLiteral("With --sync: trust the server's certificate with this SHA-256 "
                           "fingerprint where the system does not (a server of your own); kept "
                           "for the next syncs."),
            QStringLiteral("fingerprint")};
}

QCommandLineOption bookOption() {
    return {QStringLiteral("book"),
            QStringLiteral("With --sync: the address book of the server to sync, by its path "
                           "(\"/anna/family/\"); with --yes it is kept for the next syncs."),
            QStringLiteral("path")};
}

// "--sync [--yes] [--put-back | --allow-mass-removal] [--book path]
//  [--trust-certificate fingerprint]".
class SyncCommand : public TerminalCommand {
public:
    QCommandLineOption option() const override {
        return {QStringLiteral("sync"),
                QStringLiteral("Reports what a sync with the server set up in the window would "
                               "do; with --yes does it.")};
    }
    QList<QCommandLineOption> modifiers() const override {
        return {yesOption(), putBack(), allowMassRemoval(), bookOption(), trustOption()};
    }
    QString usage() const override { return QStringLiteral("--sync"); }
    bool writes(const QCommandLineParser& parser) const override {
        return parser.isSet(yesOption());
    }
    int run(const CommandRun& run) const override {
        const QCommandLineParser& parser = run.parser;
        if (parser.isSet(putBack()) && parser.isSet(allowMassRemoval())) {
            run.err << "Give --put-back or --allow-mass-removal, not both." << Qt::endl;
            return terminal_status::usage;
        }
        SyncChoices choices;
        choices.whenMostGo = parser.isSet(putBack())            ? WhenMostGo::PutBack
                             : parser.isSet(allowMassRemoval()) ? WhenMostGo::Remove
                                                                : WhenMostGo::Stop;
        if (parser.isSet(bookOption()))
            choices.book = parser.value(bookOption()).trimmed();
        if (parser.isSet(trustOption()))
            choices.certificate = parser.value(trustOption()).trimmed();
        return syncInTerminal(run.state, parser.isSet(yesOption()), choices, run.out, run.err);
    }
};

} // namespace

std::unique_ptr<TerminalCommand> syncCommand() {
    return std::make_unique<SyncCommand>();
}
