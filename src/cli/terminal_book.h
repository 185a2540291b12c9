#pragma once

#include <QString>

struct StartUpReport;
class UpdateForm;

// How the address book was read for a terminal mode.
struct TerminalBook {
    enum class Read {
        Whole,   // as it is, or no data file yet (the example entry)
        Part,    // damaged: the entries before the damage were read
        Nothing, // not read at all: the program has only its example entry
    };
    Read read = Read::Whole;
    QString problem; // what is wrong with the data file, for standard error; empty if Whole
};

TerminalBook terminalBook(const UpdateForm& state, const StartUpReport& report);
