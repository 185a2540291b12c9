#pragma once

class QTextStream;
class UpdateForm;

// "--sync [--yes]": the sync with the server set up in the window (sync.ini), the report
// on the terminal; without carryOut nothing changes. The password comes from the
// desktop's secret store, else from the terminal (read without echo) or a line on
// standard input.
// With carryOut the caller holds the single-instance lock and has read the book whole.
// A sync that would take most of the book away (its cards gone from the server) is never
// carried out on --yes alone: whenMostGo says what to do then.
enum class WhenMostGo { Stop, PutBack, Remove };
int syncInTerminal(UpdateForm& state, bool carryOut, WhenMostGo whenMostGo, QTextStream& out,
                   QTextStream& err);

// "--undo-sync": the book put back as it was before the last sync that changed it. The
// caller holds the single-instance lock.
int undoSyncInTerminal(UpdateForm& state, QTextStream& out, QTextStream& err);
