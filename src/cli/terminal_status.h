#pragma once

// Exit statuses of the terminal modes.
namespace terminal_status {
inline constexpr int ok = 0;           // done; for --birthdays: there are rows
inline constexpr int nothing = 1;      // --birthdays found nobody; an import kept nothing
inline constexpr int usage = 2;        // the options were wrong
inline constexpr int failed = 3;       // a file could not be read or written
inline constexpr int programOpen = 4;  // the window program holds the address book
inline constexpr int serverFailed = 5; // the sync server could not be reached or refused
inline constexpr int damaged = 6;      // the data file is damaged or could not be used: what
                                       // was listed, exported or reported is from the part
                                       // read, and nothing was written
inline constexpr int notAllKept = 7;   // done, but texts were changed to fit the data file
                                       // (shortened, letters spelt plain); they are named
} // namespace terminal_status
