#pragma once

#include <QDialog>

class MainView;
class SyncSession;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpdateForm;

// "Sync with server...": where the address book is synced to, the password (kept in the
// desktop's secret store, never in a file), and the sync itself, which shows its report
// to confirm before anything changes.
class SyncWindow : public QDialog {
    Q_OBJECT
public:
    SyncWindow(UpdateForm& state, MainView& mainView);

    QLineEdit* server;
    QLineEdit* user;
    QLineEdit* book;
    QLineEdit* password;
    QCheckBox* keepPassword;
    QPushButton* syncButton;
    QPushButton* closeButton;
    QLabel* status;

private:
    void sync();
    // When the sync would take most of the book away: the person's choice, asked apart
    // from the report; false when they chose to change nothing.
    bool chooseWhenMostGo(SyncSession& session);
    void say(const QString& text);

    UpdateForm& state;
    MainView& view;
};
