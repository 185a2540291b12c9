#pragma once

#include <QByteArray>

class AddressTable;

// The listing of entries first..last as the text file shows it: Windows-1252, every line
// ending in CR LF. Detailed: one labelled line a field and an empty line after each entry;
// short: one line an entry with names, street, city and phones.
QByteArray listingText(const AddressTable& table, int first, int last, bool detailed);
