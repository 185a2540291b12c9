#pragma once

class UpdateForm;

// What became of a recovery copy found at start.
enum class RecoveryOutcome {
    None,       // there was none, or it held nothing the data file does not
    TakenOver,  // the table is the copy now (not saved yet)
    KeptAside,  // kept as a data file of its own beside the data file, or renamed
    ThrownAway, // removed as the person asked
    Unresolved, // it could be neither kept aside nor removed: no copy may be kept this run
};

// A recovery copy beside the data file means the last run did not end as it should (a
// crash, a kill, a power cut). The person is told what it holds (entries new, changed and
// removed against the data file, and when it was written) and chooses to take it over,
// to keep it aside as a data file of its own, or to throw it away; closing the question
// keeps it aside, so that nothing is lost unasked. When the data file was written by
// another program since, taking over puts both together (mergeBooks without a base).
// A damaged copy is renamed and the person told. Called once the window holds the lock
// and has read the book; never by the birthday check alone or a terminal mode.
RecoveryOutcome offerRecovery(UpdateForm& state);
