#pragma once

#include <QString>

class UpdateForm;

// Writes the program's book for a terminal mode; the message for the terminal when it
// failed, empty on success. adjusted, when given, receives what the writing had to change
// to fit the data file (empty when nothing).
QString writeBookFromTerminal(UpdateForm& state, QString* adjusted = nullptr);
