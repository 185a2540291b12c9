/*
 * Runs the given work on a second thread while an event loop here keeps the dialog and its timer
 * alive. The two sides meet in progress: the timer reads total and done from it, and the Stop
 * button sets stopRequested.
 */
#include "ui/exchange/import_progress_dialog.h"

#include "core/exchange/import_plan.h"
#include "ui/widgets/stoppable_progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// A fixed scale keeps byte counts beyond the range of int out of the bar: 300 of 1200 bytes is
// step 250.
constexpr int kSteps = 1000;
constexpr int kLookMs = 100; // how often the bar follows the work

} // namespace

void runWithProgress(QWidget& parent, const QString& caption, const QString& what,
                     ImportProgress& progress, const std::function<void()>& work) {
    QProgressDialog dialog(&parent);
    setUpStoppableProgress(
        dialog, {QStringLiteral("importProgress"), caption,
                 QCoreApplication::translate("ImportProgress", "&Stop"),
                 QCoreApplication::translate("ImportProgress", "Stop the import"),
                 QCoreApplication::translate("ImportProgress", "How far the file has been read")});
    dialog.setMinimumDuration(0);
    dialog.setLabelText(what);
    dialog.setRange(0, 0);
    // Stop is a request only; the loop below goes on waiting until the work returns.
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        progress.stopRequested = true;
        dialog.setLabelText(QCoreApplication::translate("ImportProgress", "Stopping..."));
    });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &dialog, [&] {
        const qint64 total = progress.total;
        // Leaves the busy bar while the total is unknown, and avoids a division by zero.
        if (total <= 0 || progress.stopRequested)
            return;
        dialog.setRange(0, kSteps);
        dialog.setValue(int(std::min<qint64>(kSteps, progress.done * kSteps / total)));
    });
    look.start(kLookMs);
    QEventLoop wait;
    const std::unique_ptr<QThread> thread(QThread::create(work));
    // Connected before start, so that even the shortest work ends the loop.
    QObject::connect(thread.get(), &QThread::finished, &wait, &QEventLoop::quit);
    thread->start();
    dialog.show();
    wait.exec();
    // finished is raised shortly before the thread has really ended, and a QThread must not be
    // destroyed while it runs.
    thread->wait();
}
