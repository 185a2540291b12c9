#pragma once

#include <QByteArray>

class AddressTable;

// The entries first..last as a CSV file that spreadsheets and address books read: UTF-8
// with a byte-order mark, a header row with the column names Google and Outlook use,
// every field. Each phone and e-mail address has a column of its own beside one for its
// label ("work", "home", "mobile"), so that the file reads back as the same entries.
QByteArray exportCsv(const AddressTable& table, int first, int last);
