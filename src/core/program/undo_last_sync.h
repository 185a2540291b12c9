#pragma once

#include <QDateTime>
#include <QString>

class UpdateForm;

struct UndoOutcome {
    QString error; // why nothing was done; empty when it was, or when nothing newer was
    // The newest copy from before a sync was put back already, and no sync kept a newer
    // one since: nothing was done. When that undo was, and where the book it replaced is.
    bool nothingNewer = false;
    QDateTime undoneAt;
    QString keptBeforeUndo;
};

// Puts the program's book back as the newest copy from before a sync holds it (marked
// changed, to be written by the caller), keeping the book it replaces beside the data
// file so that the undo can be undone (undoTheUndo). The sync state is left as it is: the
// next sync sees the book's differences as changes made here and brings the server back
// to it, with its report first.
UndoOutcome undoLastSync(UpdateForm& program);

// Puts back the book as it was before the last undo (marked changed, to be written by the
// caller), after which that sync can be undone again; the reason of a failure, empty on
// success.
QString undoTheUndo(UpdateForm& program);
