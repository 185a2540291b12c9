#pragma once

#include "ui/main_view/main_view.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AddressEditor;
class ContactActions;
class EntryCommands;
class ClickableLabel;
class gebcheck;
class QAction;
class QPushButton;
class QLabel;
class EntryList;
class QMenu;
class QToolButton;
class InstanceChannel;
class ListFilter;
class RecoveryKeeper;
class UpdateForm;
class AutoSyncStrip;
class ExchangeCommands;
class starty;
struct StartUpReport;

// The main window: the address list with its status line and picture buttons on the
// left, the editor of the selected entry on the right.
class Velmora : public QWidget, public MainView {
    Q_OBJECT
public:
    explicit Velmora(UpdateForm& state, QWidget* parent = nullptr);
    ~Velmora() override;

    // The window's Load event: start-up, the one-instance test, then the splash and this
    // window on the screen. The program may end inside it.
    void load();

    // What the other windows use (see MainView).
    QWidget& widget() override { return *this; }
    bool hasUnstoredEdits() const override;
    AddressRecord typedEntry() const override;
    void applyOptions() override;
    void fillList() override;
    void refreshList() override;
    void statbar() override;
    void inform() override;
    void neu2() override;
    void showEntry(int entry) override;
    void setListLine(int entry, const QString& text) override;
    int selectedEntry() const override;
    void focusList() override;
    void cancelMove() override;

    // The ways out.
    void exitProcedure();
    void exitWithoutSaving();
    void saveData();

    // The splash window, loaded (and its count started) if it is not.
    starty* splash();

    // The birthday checker beside this window, opened or brought to the front.
    void openBirthdayChecker();
    gebcheck* birthdayChecker() const;

    // A second start asked: the window comes to the front (from the task bar too), showing
    // entry when one is named (from 1).
    void bringToFront(int entry = 0);

    // The entry a pending Move takes; 0 when none is pending.
    int pendingMoveSource() const { return moveSource; }

public Q_SLOTS:
    // The desktop session ends or the program is told to terminate.
    void sessionEnding();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape that no control took (a drop-down takes its own) presses the search button.
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void onListClick(int row);
    void completeMove();
    void startMove();
    void onListRightPress(bool byKeyboard);
    void setCurrentListLine(const QString& line);
    void commitCombos();
    void showSplashAgain();
    void showInfo();
    void showAbout();
    void showHelp();
    void openMenu(bool byKeyboard);
    void setLoginCheckFromMenu(bool on);
    void openSortDialog();
    void openOptions();
    void listCurrentEntry();
    void listAllEntries();
    // "/checkonly": the birthday checker alone, before the list is filled.
    void runLoginCheck();
    void reportStartProblems(const StartUpReport& report);
    // The window grows by a line at its foot for the sync's status, or loses it.
    void showSyncStatusLine(bool shown);
    // The foot's lines (the sync's status, the filter) and the window's height with them.
    void layoutFoot();

    int moveSource = 0;

    ClickableLabel* Image1;
    EntryList* List1;
    QLabel* status;
    QToolButton* Image2;
    QToolButton* Image3;
    QToolButton* Image4;
    QToolButton* Image6;
    QToolButton* Image5;
    AddressEditor* Frame1;
    QPushButton* Command2;
    AutoSyncStrip* syncStatus;  // at the foot, while "Sync automatically" is on
    RecoveryKeeper* m_recovery; // the copy that outlives a crash
    InstanceChannel* m_channel; // how a second start reaches this window
    ListFilter* m_filter;       // the filter line at the foot, while open
    bool m_syncLineShown = false;

    QMenu* m_eintrag;
    QAction* m_verschieben;
    QAction* m_loeschen;
    QAction* m_sort;
    QAction* m_inListeeintrag;
    QAction* menuinfoprintit;
    QAction* menuinfoprintall;
    QAction* mnuRechtsSub1;

    ContactActions* contact;

    QMenu* mnurechts;
    QAction* b_gebcheck;
    QAction* m_hilfe;
    QAction* mnuRechtsSub3;
    QAction* menu_speichern;
    QAction* mnurechtsSub2;
    QAction* m_ende;
    QAction* m_loginCheck;

    UpdateForm& state;
    QPointer<starty> m_splash;
    bool m_exiting = false;
    bool m_secondInstance = false;
    bool m_listPainted = false; // the filled list has been painted once
    QPointer<gebcheck> m_checker;
    QPointer<QWidget> m_options;
    std::unique_ptr<EntryCommands> m_entries;
    std::unique_ptr<ExchangeCommands> m_exchange;
};
