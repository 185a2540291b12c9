#pragma once

#include "core/exchange/import_plan.h"

class AddressTable;

// Entries of an import that are people already in the book, as a phone's or another
// computer's copy of a contact is: the same name and a phone, an e-mail address or a
// birthday in common, and nothing the book's entry says otherwise (an address, a note
// that differs). Such an entry is taken out of plan.toAdd and planned as a merge: its
// phones and e-mail addresses the book's entry lacks go into that entry, and its fields
// that entry leaves empty. An entry that differs in anything else stays a new entry.
void findSamePeople(const AddressTable& table, ImportPlan& plan);

// The merges back as entries of their own (the person would rather have them apart), as
// far as the book has room.
void keepSamePeopleApart(const AddressTable& table, ImportPlan& plan);
