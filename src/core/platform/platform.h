#pragma once

#include <functional>
#include <optional>

#include "core/platform/secret_store.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QUrl>

// The operating-system services the program uses. The windows and the state module
// reach the system only through this interface, so tests can answer for it.
class Platform {
public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Platform() = default;

    // The program's private data folder (settings, default data file, scratch files),
    // created if missing; no trailing separator. The folder's path also when it could
    // not be created (the caller checks); empty only when there is no place for it.
    virtual QString dataDirectory() = 0;

    // The user's configuration folder ($XDG_CONFIG_HOME, ~/.config when unset).
    virtual QString configDirectory() = 0;

    // The desktop's store for secrets, such as the sync server's password.
    virtual SecretStore& secretStore() = 0;

    // Whether a plain file exists at path; folders count as missing.
    virtual bool fileExists(const QString& path) = 0;

    // Deletes the file at path; false if it could not be deleted.
    virtual bool deleteFile(const QString& path) = 0;

    // Today's date on this computer.
    virtual QDate today() = 0;

    // A date in the system's short date format.
    virtual QString shortDateText(const QDate& date) = 0;

    // The program's command line after the program name, arguments joined by blanks.
    virtual QString commandLine() = 0;

    // The folder the program was started from.
    virtual QString programDirectory() = 0;

    // Who holds a lock the program takes: the process and the computer it runs on.
    struct LockHolder {
        qint64 pid = 0;
        QString host;
        bool elsewhere = false; // on another computer (a home or folder shared over a network)
    };
    // Claims the lock file at lockPath for the rest of the run; false when a running program
    // holds it, holder then says which. A lock whose process is gone from this computer is
    // taken; one of another computer is not (its program may run on), see takeOverLock. A
    // place where no lock can be made at all does not keep the program from starting.
    virtual bool claimLock(const QString& lockPath, LockHolder* holder = nullptr) = 0;
    // Takes over a lock another computer left, when the person says its program no longer
    // runs there; true when it is this run's now.
    virtual bool takeOverLock(const QString& lockPath) = 0;
    // The one-instance lock of the data folder dataDir.
    bool claimSingleInstance(const QString& dataDir, LockHolder* holder = nullptr) {
        return claimLock(instanceLockPath(dataDir), holder);
    }
    static QString instanceLockPath(const QString& dataDir) {
        return dataDir + QStringLiteral("/velmora.lock");
    }

    // Shows a modal message box and returns the button pressed. Lines of text are
    // separated by carriage returns.
    virtual Answer messageBox(const QString& text, Buttons buttons, const QString& caption) = 0;

    // The same, placed so that it leaves keepVisible (screen coordinates) in sight: a
    // question about something on the screen must not cover it.
    virtual Answer messageBoxBeside(const QString& text, Buttons buttons, const QString& caption,
                                    const QRect& keepVisible) {
        Q_UNUSED(keepVisible);
        return messageBox(text, buttons, caption);
    }

    // Shows a modal input box with a prompt and a default text; returns the text, or a
    // null text when the user cancels (OK on an empty field gives an empty, not null, text).
    virtual QString inputBox(const QString& prompt, const QString& caption,
                             const QString& defaultText) = 0;

    enum class FileDialogMode { Open, Save };

    // Shows the file dialog. filter is "description|pattern;pattern", several of them
    // joined by "|"; with mustExist only existing files can be chosen. Returns the full
    // path, or an empty text on Cancel; chosenFilter, when given, receives which of the
    // filters the person chose (from 0).
    virtual QString fileDialog(FileDialogMode mode, const QString& filter,
                               const QString& presetName, bool mustExist,
                               int* chosenFilter = nullptr) = 0;

    // Writes bytes to the modem port device at once and closes it. Returns the reason of
    // a failure, empty on success.
    virtual QString writeModemPort(const QString& device, const QByteArray& bytes) = 0;

    // Asks the desktop to place a call to the number. Returns at once; refused runs
    // later, from the event loop, when no program took the request.
    virtual void requestCall(const QString& number, std::function<void()> refused) = 0;

    // Hands an address to the desktop's default program for it. Returns at once; failed
    // runs later, from the event loop, when no program took the address.
    virtual void openUrl(const QUrl& url, std::function<void()> failed) = 0;

    // Shows a report of several lines (scrollable) with a button that confirms what it
    // describes and one that cancels; true when the person confirmed.
    virtual bool confirmReport(const QString& caption, const QString& report,
                               const QString& confirmText) = 0;

    // One part of an entry changed differently here and on the server.
    struct SideChoice {
        QString part;  // "phone"
        QString here;  // this book's text; empty: removed here
        QString there; // the server's
    };
    // Asks which side holds for each part of the entry named (true: the server's); nullopt
    // keeps both versions, as two entries. Where nobody can be asked, both are kept.
    virtual std::optional<QList<bool>> chooseSides(const QString& caption, const QString& name,
                                                   const QList<SideChoice>& parts) {
        Q_UNUSED(caption)
        Q_UNUSED(name)
        Q_UNUSED(parts)
        return std::nullopt;
    }

    // Asks the person to pick one of items (text says what for); the index picked, or
    // nothing when they cancel. Where nobody can be asked, nothing.
    virtual std::optional<int> chooseOne(const QString& caption, const QString& text,
                                         const QStringList& items) {
        Q_UNUSED(caption)
        Q_UNUSED(text)
        Q_UNUSED(items)
        return std::nullopt;
    }

    // Shows a desktop notification (the desktop's notification service). activated runs,
    // from the event loop, when the person clicks it or its action. False, and nothing
    // shown, where the desktop has no such service.
    virtual bool notify(const QString& title, const QString& body,
                        const std::function<void()>& activated) {
        Q_UNUSED(title)
        Q_UNUSED(body)
        Q_UNUSED(activated)
        return false;
    }

    // Ends the program with the exit code. It returns: the caller goes back to the event
    // loop, which stops, and main() returns the code. From here on no box or dialog
    // opens: each answers at once, as if cancelled (OK for a box with only OK).
    virtual void endProgram(int exitCode) = 0;
};

// The caption of every message box that names none.
inline const QString applicationTitle = QStringLiteral("Velmora+");
