/*
 * Carries progress reports from the sync's thread to a QProgressDialog on the window's thread, and
 * the press of Stop back the other way. show() may be called from the sync's thread because it
 * just queues update() to the dialog's thread; hide() touches the dialog directly and belongs on
 * the window's thread.
 */
#include "ui/sync/sync_progress_dialog.h"

#include "ui/widgets/stoppable_progress.h"

#include <QCoreApplication>

SyncProgressDialog::SyncProgressDialog(QWidget* parent) : dialog(parent) {
    setUpStoppableProgress(
        dialog, {QStringLiteral("syncProgress"),
                 QCoreApplication::translate("SyncProgressDialog", "Sync with server"),
                 QCoreApplication::translate("SyncProgressDialog", "&Stop"),
                 QCoreApplication::translate("SyncProgressDialog", "Stop the sync"),
                 QCoreApplication::translate("SyncProgressDialog", "How far the sync has come")});
    dialog.setMinimumDuration(500);
    // A new QProgressDialog has already started the timer that makes it appear; the reset stops it
    // until a first value arrives.
    dialog.reset();
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [this] {
        stop();
        dialog.setLabelText(QCoreApplication::translate("SyncProgressDialog", "Stopping..."));
    });
}

void SyncProgressDialog::show(const QString& what, int done, int total) {
    // The lambda holds its own copy of the text, since it runs after show() has returned.
    QMetaObject::invokeMethod(
        &dialog, [this, what, done, total] { update(what, done, total); }, Qt::QueuedConnection);
}

void SyncProgressDialog::update(const QString& what, int done, int total) {
    // Reports queued before Stop was pressed still arrive; they must not replace "Stopping...".
    if (stopped())
        return;
    dialog.setLabelText(total > 0
                            ? QCoreApplication::translate("SyncProgressDialog", "%1: %2 of %3")
                                  .arg(what)
                                  .arg(done)
                                  .arg(total)
                            : what + QStringLiteral("..."));
    dialog.setRange(0, total); // 0 to 0: a busy bar
    dialog.setValue(done);
}

void SyncProgressDialog::hide() {
    dialog.reset();
    dialog.hide();
}
