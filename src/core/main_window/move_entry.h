#pragma once

class AddressTable;

// Moves entry source to the place right behind entry target, through the scratch slot.
// Moving an entry behind itself or behind the entry before it changes nothing; a move
// that changes the order marks the data as changed.
void moveEntry(AddressTable& table, int source, int target);
