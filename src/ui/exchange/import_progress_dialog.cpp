#include "ui/exchange/import_progress_dialog.h"

#include "core/exchange/import_plan.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

constexpr int kSteps = 1000;
constexpr int kLookMs = 100; // how often the bar follows the work

} // namespace

void runWithProgress(QWidget& parent, const QString& caption, const QString& what,
                     ImportProgress& progress, const std::function<void()>& work) {
    QProgressDialog dialog(&parent);
    dialog.setObjectName(QStringLiteral("importProgress"));
    dialog.setWindowTitle(caption);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAccessibleName(caption);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(0);
    dialog.setMinimumWidth(360);
    dialog.setLabelText(what);
    // The dialog's own button: Escape reaches only that one.
    dialog.setCancelButtonText(QCoreApplication::translate("ImportProgress", "&Stop"));
    if (auto* stop = dialog.findChild<QPushButton*>()) {
        stop->setObjectName(QStringLiteral("stopButton"));
        stop->setAccessibleName(QCoreApplication::translate("ImportProgress", "Stop the import"));
    }
    if (auto* bar = dialog.findChild<QProgressBar*>())
        bar->setAccessibleName(
            QCoreApplication::translate("ImportProgress", "How far the file has been read"));
    dialog.setRange(0, 0);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        progress.stopRequested = true;
        dialog.setLabelText(QCoreApplication::translate("ImportProgress", "Stopping..."));
    });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &dialog, [&] {
        const qint64 total = progress.total;
        if (total <= 0 || progress.stopRequested)
            return;
        dialog.setRange(0, kSteps);
        dialog.setValue(int(std::min<qint64>(kSteps, progress.done * kSteps / total)));
    });
    look.start(kLookMs);
    QEventLoop wait;
    const std::unique_ptr<QThread> thread(QThread::create(work));
    QObject::connect(thread.get(), &QThread::finished, &wait, &QEventLoop::quit);
    thread->start();
    dialog.show();
    wait.exec();
    thread->wait();
}
