#pragma once

class QTextStream;
class UpdateForm;

// "--sync [--yes]": the sync with the server set up in the window (sync.ini), the report
// on the terminal; without carryOut nothing changes. The password comes from the
// desktop's secret store, else from the terminal (read without echo) or a line on
// standard input.
int syncInTerminal(UpdateForm& state, bool carryOut, QTextStream& out, QTextStream& err);
