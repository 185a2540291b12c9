#pragma once

#include <QString>

#include <functional>

class QWidget;
struct ImportProgress;

// Runs work on a thread of its own while a dialog over parent shows how far it has come
// (progress, in bytes of the file; a busy bar while the total is not known) with a Stop
// button that sets progress.stopRequested. The dialog is window-modal: nothing else of the
// window can be used meanwhile. Returns once the work is done.
void runWithProgress(QWidget& parent, const QString& caption, const QString& what,
                     ImportProgress& progress, const std::function<void()>& work);
