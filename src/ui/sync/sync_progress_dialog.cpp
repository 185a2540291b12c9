/*
 * Wraps a QProgressDialog for a running sync. Progress given to show() is queued to the dialog's
 * thread and applied there by update(), while the Stop button calls stop(), after which waiting
 * updates are dropped once stopped() is true.
 */
#include "ui/sync/sync_progress_dialog.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>

SyncProgressDialog::SyncProgressDialog(QWidget* parent) : dialog(parent) {
    dialog.setObjectName(QStringLiteral("syncProgress"));
    dialog.setWindowTitle(QCoreApplication::translate("SyncProgressDialog", "Sync with server"));
    dialog.setWindowModality(Qt::WindowModal);
    // Reaching the maximum must neither reset nor close the dialog, so a further stage can follow;
    // hide() ends it.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(500);
    dialog.setMinimumWidth(360);
    // The dialog's own button: Escape reaches only that one (a button set from outside
    // leaves Escape with no effect).
    dialog.setCancelButtonText(QCoreApplication::translate("SyncProgressDialog", "&Stop"));
    if (auto* stop = dialog.findChild<QPushButton*>()) {
        stop->setObjectName(QStringLiteral("stopButton"));
        stop->setAccessibleName(QCoreApplication::translate("SyncProgressDialog", "Stop the sync"));
    }
    if (auto* bar = dialog.findChild<QProgressBar*>())
        bar->setAccessibleName(
            QCoreApplication::translate("SyncProgressDialog", "How far the sync has come"));
    dialog.setAccessibleName(QCoreApplication::translate("SyncProgressDialog", "Sync progress"));
    // A new QProgressDialog starts a timer that would show it by itself; reset() stops that until
    // progress arrives.
    dialog.reset();
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [this] {
        stop();
        dialog.setLabelText(QCoreApplication::translate("SyncProgressDialog", "Stopping..."));
    });
}

void SyncProgressDialog::show(const QString& what, int done, int total) {
    // The text is copied into the call. With the dialog as context, calls still queued when it is
    // destroyed are discarded.
    QMetaObject::invokeMethod(
        &dialog, [this, what, done, total] { update(what, done, total); }, Qt::QueuedConnection);
}

void SyncProgressDialog::update(const QString& what, int done, int total) {
    // An update queued before the stop would otherwise overwrite "Stopping...".
    if (stopped())
        return;
    // "Entries", 3 and 10 give "Entries: 3 of 10"; a total of 0 gives "Entries...".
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
    // With auto-close off, reset() does not hide the dialog, so hide() must follow.
    dialog.reset();
    dialog.hide();
}
