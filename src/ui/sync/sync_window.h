#pragma once

#include "core/sync/sync_settings.h"

#include <QDialog>

#include <memory>

class MainView;
class SyncProgressDialog;
class SyncSession;
class SyncThread;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpdateForm;

// "Sync with server...": where the address book is synced to, the password (kept in the
// desktop's secret store, never in a file), and the sync itself, which shows its report
// to confirm before anything changes. The sync runs on a thread of its own (SyncThread);
// the window waits for nothing, not even the secret store.
class SyncWindow : public QDialog {
    Q_OBJECT
public:
    SyncWindow(UpdateForm& state, MainView& mainView);
    ~SyncWindow() override;

    // Whether a sync is under way, from the press of Sync to its last word.
    bool syncing() const { return m_busy; }
    // The program ends: a sync under way stops as Stop stops it, and what it did is
    // written, before the program saves the book and ends. Nothing is asked.
    void endSync();
    // While a sync is under way, closing the window stops it as Stop does.
    void reject() override;

    QLineEdit* server;
    QLineEdit* user;
    QLineEdit* book;
    QLineEdit* password;
    QCheckBox* keepPassword;
    QCheckBox* automatic; // "Sync automatically"
    QPushButton* syncButton;
    QPushButton* closeButton;
    QLabel* status;

private:
    // The steps of a sync, each started when the one before is through.
    void sync();
    void begin(const QString& secret);
    void prepared();
    void carriedOut();
    // again: the sync starts anew, after the person named the address book.
    void finish(bool again = false);
    // The progress and the busy cursor away, the list refreshed when the book changed.
    void wrapUp(const SyncSession& session);
    // How the sync ended, for the person; empty when nothing was to be done.
    QString outcomeText(const SyncSession& session) const;
    // When the sync would take most of the book away: the person's choice, asked apart
    // from the report; false when they chose to change nothing.
    bool chooseWhenMostGo(SyncSession& session);
    // The server has several address books: the person picks one, which goes into the
    // book field; false when they cancel.
    bool chooseBook(const SyncSession& session);
    // The server's certificate is not trusted: the person is shown it and may trust it for
    // the account (kept in sync.ini); false when they do not.
    bool trustCertificate(const SyncSession& session);
    // For each entry changed differently on both sides: the person picks a side for each
    // part that differs, or keeps both versions.
    void chooseSides(SyncSession& session);
    void keepTypedPassword();
    // The tick as sync.ini says, else on once a first sync went through.
    void showAutomatic();
    void setAutomatic(bool on);
    void say(const QString& text);

    UpdateForm& state;
    MainView& view;
    SyncSettings m_settings; // of the sync under way
    std::unique_ptr<SyncProgressDialog> m_progress;
    std::unique_ptr<SyncThread> m_sync;
    bool m_busy = false;
    bool m_carrying = false; // the plan is being carried out
    bool m_busyCursor = false;
    bool m_ending = false; // the program ends: nothing more is asked
};
