#pragma once

#include <QToolButton>

class AutoSync;
class MainView;
class UpdateForm;

// The sync that runs by itself (AutoSync), as the main window shows it: a line at the
// foot of the window, there only while "Sync automatically" is on, saying how the last
// sync went ("Synced at 10:42", "Server not reached at 10:42; trying again at 10:57",
// "Sync: 2 changes wait for you"). A click on it, or Space, opens "Sync with server...",
// whose report shows what waits.
class AutoSyncStrip : public QToolButton {
    Q_OBJECT
public:
    AutoSyncStrip(UpdateForm& state, MainView& view);
    ~AutoSyncStrip() override;

    // The list is shown: syncs begin (never in a run that began as the login check).
    void start();
    // The person saved the data file.
    void bookSaved();
    // The program ends: a sync under way stops, nothing it did here is kept.
    void stop();
    // "Sync with server...": a sync that runs by itself stops first, and the line follows
    // the window's tick when it closes. syncAtOnce: the window's sync starts as it opens,
    // so that its report shows what waits (a click on the line when changes wait).
    void openSyncWindow(bool syncAtOnce = false);
    // Whether the line is to be seen: "Sync automatically" is on for a server set up.
    bool wanted() const;

    AutoSync& autoSync() { return *m_sync; }
    // The whole status; the line shows as much of it as fits.
    const QString& statusText() const { return m_text; }

Q_SIGNALS:
    // The line is to be shown or hidden: the window makes room for it or takes it away.
    void wantedChanged(bool wanted);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class WindowSync;
    void showStatus();
    void showText();

    UpdateForm& state;
    MainView& view;
    AutoSync* m_sync;
    bool m_wanted = false;
    QString m_text;
};
