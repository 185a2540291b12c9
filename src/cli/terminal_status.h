#pragma once

#include <array>

// Exit statuses of the terminal commands, with what each means as the help says it.
namespace terminal_status {
inline constexpr int ok = 0;           // done; for --birthdays: there are rows
inline constexpr int nothing = 1;      // --birthdays found nobody; an import kept nothing
inline constexpr int usage = 2;        // the options were wrong
inline constexpr int failed = 3;       // a file could not be read or written
inline constexpr int programOpen = 4;  // the window program holds the address book
inline constexpr int serverFailed = 5; // the sync server could not be reached or refused
inline constexpr int damaged = 6;      // the data file is damaged or could not be used
inline constexpr int notAllKept = 7;   // done, but texts were changed to fit the data file
inline constexpr int notAllAdded = 8;  // done, but cards or rows were refused or found no room

struct Meaning {
    int status;
    const char* text; // lines after the first are indented by the help
};
inline constexpr std::array<Meaning, 9> meanings{{
    {ok, "done"},
    {nothing, "nothing (nobody near, an import that kept nothing)"},
    {usage, "wrong options, or an export onto a file the program keeps"},
    {failed, "a file could not be read or written"},
    {programOpen, "the window program has the address book open"},
    {serverFailed, "the sync server could not be reached or refused"},
    {damaged, "the data file is damaged or cannot be used: what is listed, exported or\n"
              "reported comes from the part read, and nothing is written"},
    {notAllKept, "done, but texts were changed to fit the data file (the report names them)"},
    {notAllAdded, "done, but cards or rows were refused or found no room in the address book\n"
                  "(the report names them)"},
}};
} // namespace terminal_status
