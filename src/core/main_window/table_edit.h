#pragma once

class AddressTable;

// Changes of the table itself when an entry is added or removed; the window keeps the
// list in step.

// Makes room directly after entry current for a blank entry and makes it current.
// The table must have room (count < capacity).
void insertBlankAfterCurrent(AddressTable& table);

// Removes entry current; the entry after it takes its place, or the one before when it
// was the last. The only entry is not removed but blanked to "new entry".
void removeCurrentEntry(AddressTable& table);
