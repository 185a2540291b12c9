#pragma once

#include "core/dav/sync_progress.h"

#include <QProgressDialog>

// How far a sync has come, shown over the sync window once it takes longer than a
// moment, with a Stop button. The sync tells it from its own thread; the dialog changes
// on the window's.
class SyncProgressDialog : public SyncProgress {
public:
    explicit SyncProgressDialog(QWidget* parent);

    void show(const QString& what, int done, int total) override;
    // Out of the way while the person reads the report.
    void hide();

    QProgressDialog dialog;

private:
    void update(const QString& what, int done, int total);
};
