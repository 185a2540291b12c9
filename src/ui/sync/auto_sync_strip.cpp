/*
 * Shows the state of the automatic sync as one line of text and leads from there to the sync
 * window. AutoSync does the syncing and reports through signals: a new status goes to
 * showStatus(), which keeps the full text in m_text and lets showText() cut it to the width, and a
 * changed book refreshes the main window's list. WindowSync answers from the window whether a sync
 * may run now and what is being typed. The strip does not show or hide itself after construction;
 * it emits wantedChanged and leaves that to the receiver.
 */
#include "ui/sync/auto_sync_strip.h"

#include "core/platform/platform.h"
#include "core/program/auto_sync.h"
#include "core/program/update_form.h"
#include "core/sync/sync_settings.h"
#include "ui/main_view/main_view.h"
#include "ui/sync/sync_window.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>

// The window's answers to what the sync asks.
class AutoSyncStrip::WindowSync : public AutoSync {
public:
    WindowSync(UpdateForm& state, MainView& view, QObject* parent)
        : AutoSync(state, periodFromEnvironment(), parent), m_state(state), m_view(view) {}

protected:
    // An open dialog or menu holds a sync back, so the book does not change beneath a question the
    // person is answering.
    bool mayRunNow() override {
        return QApplication::activeModalWidget() == nullptr &&
               QApplication::activePopupWidget() == nullptr;
    }
    // Pairs the current record's identity as stored with the entry as typed, so that the sync can
    // tell which record the unstored text belongs to. Without unstored edits the list is empty.
    QList<EntryAsTyped> entriesInEdit() override {
        if (!m_view.hasUnstoredEdits())
            return {};
        return {EntryAsTyped{m_state.table[m_state.table.current].identity(), m_view.typedEntry()}};
    }

private:
    UpdateForm& m_state;
    MainView& m_view;
};

AutoSyncStrip::AutoSyncStrip(UpdateForm& programState, MainView& mainView)
    : QToolButton(&mainView.widget()), state(programState), view(mainView),
      m_sync(new WindowSync(programState, mainView, this)) {
    setObjectName(QStringLiteral("syncStatus"));
    setAccessibleName(tr("Sync status"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral(
        "QToolButton { color: #ffff80; background: transparent; border: 1px solid transparent;"
        " border-radius: 3px; padding: 0 4px; }"
        "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
        "QToolButton:focus { border-color: #ffd34d; }"));
    hide();
    connect(m_sync, &AutoSync::statusChanged, this, &AutoSyncStrip::showStatus);
    connect(m_sync, &AutoSync::bookChanged, this, [this] { view.refreshList(); });
    connect(this, &QToolButton::clicked, this, [this] { openSyncWindow(m_sync->waiting() > 0); });
}

AutoSyncStrip::~AutoSyncStrip() = default;

// Reads the settings file anew at each call, so a change made in the sync window is seen without
// being passed on.
bool AutoSyncStrip::wanted() const {
    const SyncSettings settings =
        readSyncSettings(syncSettingsPath(state.platform.configDirectory()));
    return settings.isSet() && syncsAutomatically(settings, state.settings.dataPath);
}

void AutoSyncStrip::start() {
    showStatus();
    m_sync->start();
}

void AutoSyncStrip::bookSaved() {
    m_sync->bookSaved();
}

void AutoSyncStrip::stop() {
    m_sync->stopAndWait();
}

void AutoSyncStrip::openSyncWindow(bool syncAtOnce) {
    // The background sync has to be over before the window can start its own on the same book.
    m_sync->stopAndWait();
    {
        // The block destroys the window, and with it ends a sync still running there, before the
        // status is shown again.
        SyncWindow window(state, view);
        if (syncAtOnce) // pressed once the window runs
            QMetaObject::invokeMethod(window.syncButton, "click", Qt::QueuedConnection);
        window.exec();
    }
    showStatus();
}

void AutoSyncStrip::showStatus() {
    m_text = m_sync->statusText().isEmpty() ? tr("Sync automatically: on") : m_sync->statusText();
    showText();
    const QString hint = m_sync->waiting() > 0 ? tr("Click to open \"Sync with server...\": its "
                                                    "report shows what waits, and you decide.")
                                               : tr("Click to open \"Sync with server...\".");
    setToolTip(m_text + u'\n' + hint);
    setAccessibleDescription(m_text);
    const bool want = wanted();
    // m_wanted begins as false, matching the hidden start: while automatic sync is off, no signal
    // is sent.
    if (want != m_wanted) {
        m_wanted = want;
        Q_EMIT wantedChanged(want);
    }
}

void AutoSyncStrip::showText() {
    // 16 pixels are left free: a width of 200 gives the text 184. The lower bound keeps a very
    // narrow strip from asking for a negative width.
    setText(fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(0, width() - 16)));
}

// Cuts from the full m_text again, so a wider strip gets back the words a narrow one lost.
void AutoSyncStrip::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    showText();
}
