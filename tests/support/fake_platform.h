#pragma once

#include "core/platform/platform.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QuietPlatform;

// A platform for tests: a fixed data folder and date, scripted answers for the boxes,
// and a record of everything the program asked of it.
// A secret store in memory; with available off it is a desktop without one.
class FakeSecretStore : public SecretStore {
public:
    bool available = true;
    QMap<QString, QString> secrets;

    Found read(const QString& key) override {
        return {available, available && secrets.contains(key), secrets.value(key)};
    }
    QString write(const QString& key, const QString& secret) override {
        if (!available)
            return QStringLiteral("no secret store");
        secrets.insert(key, secret);
        return {};
    }
    QString erase(const QString& key) override {
        secrets.remove(key);
        return {};
    }
};

class FakePlatform : public Platform {
public:
    struct Box {
        QString text;
        Buttons buttons;
        QString caption;
    };

    explicit FakePlatform(QString folder = {});

    QString dataDirectory() override { return dataDir; }
    QString configDirectory() override { return dataDir + QStringLiteral("/config"); }
    SecretStore& secretStore() override { return secrets; }
    bool fileExists(const QString& path) override;
    bool deleteFile(const QString& path) override;
    QDate today() override { return todayDate; }
    QString shortDateText(const QDate& date) override;
    QString commandLine() override { return commandLineText; }
    QString programDirectory() override { return programDir; }
    // The data folder's lock: held by another instance when anotherInstance is set (by
    // another computer when instanceHolder says so). Other locks: held when heldLocks names
    // them.
    bool claimLock(const QString& lockPath, LockHolder* holder = nullptr) override;
    bool takeOverLock(const QString& lockPath) override;
    Answer messageBox(const QString& text, Buttons buttons, const QString& caption) override;
    Answer messageBoxBeside(const QString& text, Buttons buttons, const QString& caption,
                            const QRect& keepVisible) override;
    QString inputBox(const QString& prompt, const QString& caption,
                     const QString& defaultText) override;
    QString fileDialog(FileDialogMode mode, const QString& filter, const QString& presetName,
                       bool mustExist, int* chosenFilter = nullptr) override;
    QString writeModemPort(const QString& device, const QByteArray& bytes) override;
    // Both answer at once: the refusal runs before they return.
    void requestCall(const QString& number, std::function<void()> refused) override;
    void openUrl(const QUrl& url, std::function<void()> failed) override;
    void endProgram(int exitCode) override;
    bool confirmReport(const QString& caption, const QString& report,
                       const QString& confirmText) override;
    std::optional<QList<bool>> chooseSides(const QString& caption, const QString& name,
                                           const QList<SideChoice>& parts) override;
    // Records text and items; answers from oneAnswers, nothing (Cancel) when none is left.
    std::optional<int> chooseOne(const QString& caption, const QString& text,
                                 const QStringList& items) override;

    // What the next boxes answer, in order; a box with no answer left gets OK or Cancel.
    QList<Answer> answers;
    QList<std::optional<int>> oneAnswers;
    QStringList choicesAsked; // the text and the items, one per line
    // Runs while a message box is open, as events do in a real box's loop.
    std::function<void()> whileBoxOpen;
    // What the next input boxes return, in order; with none left, Cancel (empty text).
    QStringList inputs;
    FakeSecretStore secrets;

    QString dataDir;
    QDate todayDate{2026, 12, 16};
    QString commandLineText;
    QString programDir;
    bool anotherInstance = false;
    LockHolder instanceHolder;           // who holds it then
    QMap<QString, LockHolder> heldLocks; // other locks another program holds, by path
    QStringList claimedLocks;            // every lock claimed, in turn
    QStringList takenOverLocks;          // the locks the program took over
    // Notifications sent, the title and body of each; with notificationService off there
    // is no service and none is sent. activateNotification runs the last one's action.
    bool notify(const QString& title, const QString& body,
                const std::function<void()>& activated) override;
    bool notificationService = true;
    QStringList notifications;
    void activateNotification();
    // Lock files on the disk, as the program takes them, instead of the answers above: for
    // tests of two programs (two people, or a window and a terminal run) on one data file.
    // Released when the program ends.
    void useRealLocks();
    std::function<void()> whileClaiming; // runs as the lock is taken: another writer's end
    QStringList vanishingFiles;          // reported as there, gone by the time they are opened
    bool urlsAccepted = true;
    QStringList fileChoices; // what the next file dialogs return; none left: Cancel
    int filterChoice = 0;    // the filter the person picks in them
    QString portError;       // the failure the modem port reports; empty: written
    int callResult = 0;      // the answer to call requests

    QList<Box> boxes;
    QList<QRect> keptVisible; // what boxes placed beside something had to leave in sight
    QList<Box> inputBoxes;    // prompt, caption and, as buttons, nothing
    QStringList inputDefaults;
    QStringList deletedFiles;
    QList<QUrl> openedUrls;
    struct FileDialogCall {
        FileDialogMode mode;
        QString filter;
        QString presetName;
        bool mustExist;
    };
    QList<FileDialogCall> fileDialogs;
    QList<QPair<QString, QByteArray>> portWrites; // device, bytes
    QStringList calls;
    std::optional<int> exitCode;
    QStringList reports;       // the reports shown for confirmation
    QList<bool> reportAnswers; // what the next reports answer; none left: cancel
    // The entries whose sides were asked for, each with its parts ("phone: here / there").
    QStringList sidesAsked;
    // What the next side choices answer; none left: both versions kept.
    QList<std::optional<QList<bool>>> sideAnswers;
    // Boxes and dialogs asked for after the end; they answer at once, as if cancelled.
    QList<Box> askedAfterEnd;

    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;
    ~FakePlatform() override;

private:
    std::unique_ptr<QuietPlatform> m_realLocks;
    std::function<void()> m_notificationAction;
};
