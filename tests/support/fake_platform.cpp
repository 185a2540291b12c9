/*
 * Answers platform requests from queues a test fills beforehand, and logs what was asked so the
 * test can check it afterwards. Box and dialog calls take the front answer of their queue and fall
 * back to a cancel-like result once it is empty. Setting exitCode through endProgram switches
 * message, input, file and report boxes to another path: they log to askedAfterEnd and leave
 * queues and usual logs alone. Locks follow the scripted state unless m_realLocks is set, which
 * hands them to a real platform object.
 */
#include "fake_platform.h"

#include "core/platform/quiet_platform.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

// A path in vanishingFiles counts as present without a look at the disk, so opening it afterwards
// can still fail. Otherwise a folder of that name does not count.
bool FakePlatform::fileExists(const QString& path) {
    return vanishingFiles.contains(path) || QFileInfo(path).isFile();
}

// The path is logged even when the removal fails.
bool FakePlatform::deleteFile(const QString& path) {
    deletedFiles.append(path);
    return QFile::remove(path);
}

// The pattern is fixed, so the text does not vary with the system's locale: 5 January 2026 gives
// "5.1.2026".
QString FakePlatform::shortDateText(const QDate& date) {
    return date.toString(QStringLiteral("d.M.yyyy"));
}

Platform::Answer FakePlatform::messageBox(const QString& text, Buttons buttons,
                                          const QString& caption) {
    if (exitCode) {
        askedAfterEnd.append({text, buttons, caption});
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    boxes.append({text, buttons, caption});
    // The hook is cleared before it runs, so a box opened inside it does not start it again. Such
    // an inner box also takes the first queued answer, and the outer one gets the next.
    if (whileBoxOpen)
        std::exchange(whileBoxOpen, nullptr)();
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

Platform::Answer FakePlatform::messageBoxBeside(const QString& text, Buttons buttons,
                                                const QString& caption, const QRect& keepVisible) {
    if (!exitCode)
        keptVisible.append(keepVisible);
    return messageBox(text, buttons, caption);
}

QString FakePlatform::inputBox(const QString& prompt, const QString& caption,
                               const QString& defaultText) {
    if (exitCode) {
        askedAfterEnd.append({prompt, Buttons::Ok, caption});
        return {};
    }
    inputBoxes.append({prompt, Buttons::Ok, caption});
    inputDefaults.append(defaultText);
    return inputs.isEmpty() ? QString() : inputs.takeFirst();
}

QString FakePlatform::fileDialog(FileDialogMode mode, const QString& filter,
                                 const QString& presetName, bool mustExist, int* chosenFilter) {
    if (exitCode) {
        askedAfterEnd.append({presetName, Buttons::Ok, filter});
        return {};
    }
    fileDialogs.append({mode, filter, presetName, mustExist});
    // Set even when the dialog is then cancelled, but left untouched after the end.
    if (chosenFilter)
        *chosenFilter = filterChoice;
    return fileChoices.isEmpty() ? QString() : fileChoices.takeFirst();
}

QString FakePlatform::writeModemPort(const QString& device, const QByteArray& bytes) {
    portWrites.append({device, bytes});
    return portError;
}

void FakePlatform::requestCall(const QString& number, std::function<void()> refused) {
    calls.append(number);
    if (callResult != 0)
        refused();
}

void FakePlatform::openUrl(const QUrl& url, std::function<void()> failed) {
    openedUrls.append(url);
    if (!urlsAccepted)
        failed();
}

void FakePlatform::endProgram(int code) {
    exitCode = code;
    // From here on claimLock and takeOverLock use the scripted state again.
    m_realLocks.reset();
}

FakePlatform::FakePlatform(QString folder) : dataDir(std::move(folder)) {}

// Defined here because destroying m_realLocks needs the complete QuietPlatform, which the header
// only declares.
FakePlatform::~FakePlatform() = default;

void FakePlatform::useRealLocks() {
    m_realLocks = std::make_unique<QuietPlatform>(QString());
}

std::optional<QList<bool>> FakePlatform::chooseSides(const QString&, const QString& name,
                                                     const QList<SideChoice>& parts) {
    QStringList asked{name};
    for (const SideChoice& part : parts)
        asked << QStringLiteral("%1: %2 / %3").arg(part.part, part.here, part.there);
    sidesAsked << asked.join(u'\n');
    // A queued nullopt is used up like any answer, so one question can be cancelled and a later
    // one answered.
    return sideAnswers.isEmpty() ? std::nullopt : sideAnswers.takeFirst();
}

std::optional<int> FakePlatform::chooseOne(const QString&, const QString& text,
                                           const QStringList& items) {
    choicesAsked << (QStringList{text} + items).join(u'\n');
    return oneAnswers.isEmpty() ? std::nullopt : oneAnswers.takeFirst();
}

bool FakePlatform::confirmReport(const QString& caption, const QString& report,
                                 const QString& confirmText) {
    if (exitCode) {
        askedAfterEnd.append({report, Buttons::YesNo, caption});
        return false;
    }
    reports.append(report);
    Q_UNUSED(confirmText)
    return !reportAnswers.isEmpty() && reportAnswers.takeFirst();
}

bool FakePlatform::claimLock(const QString& lockPath, LockHolder* holder) {
    claimedLocks << lockPath;
    if (m_realLocks)
        return m_realLocks->claimLock(lockPath, holder);
    const bool instance = lockPath == instanceLockPath(dataDir);
    // Runs before anotherInstance is read, so the hook can still change the outcome. It stays set
    // and runs again at the next claim.
    if (instance && whileClaiming)
        whileClaiming();
    const bool held = instance ? anotherInstance : heldLocks.contains(lockPath);
    // The holder is filled in only when the claim fails.
    if (held && holder)
        *holder = instance ? instanceHolder : heldLocks.value(lockPath);
    return !held;
}

bool FakePlatform::takeOverLock(const QString& lockPath) {
    takenOverLocks << lockPath;
    if (m_realLocks)
        return m_realLocks->takeOverLock(lockPath);
    // Clearing the scripted holder lets the next claim of this path succeed.
    if (lockPath == instanceLockPath(dataDir))
        anotherInstance = false;
    heldLocks.remove(lockPath);
    return true;
}

bool FakePlatform::notify(const QString& title, const QString& body,
                          const std::function<void()>& activated) {
    if (!notificationService)
        return false;
    notifications << title + u'\n' + body;
    // Replaces the previous action, and stays after activation, so it can be run repeatedly.
    m_notificationAction = activated;
    return true;
}

void FakePlatform::activateNotification() {
    if (m_notificationAction)
        m_notificationAction();
}
