/*
 * Turns a plain QProgressDialog into one that stays up until its owner closes it or the person
 * stops it.
 */
#include "ui/widgets/stoppable_progress.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

void setUpStoppableProgress(QProgressDialog& dialog, const StoppableProgressTexts& texts) {
    dialog.setObjectName(texts.objectName);
    dialog.setWindowTitle(texts.title);
    dialog.setAccessibleName(texts.title);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumWidth(360);
    dialog.setCancelButtonText(texts.stop);
    // Looked up after the text is set, because a null text makes Qt delete the button; the naming
    // is then skipped.
    if (auto* stop = dialog.findChild<QPushButton*>()) {
        stop->setObjectName(QStringLiteral("stopButton"));
        stop->setAccessibleName(texts.stopName);
    }
    if (auto* bar = dialog.findChild<QProgressBar*>())
        bar->setAccessibleName(texts.barName);
}
