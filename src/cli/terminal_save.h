#pragma once

#include <QString>

class UpdateForm;

// Writes the program's book for a terminal mode; the message for the terminal when it
// failed (lines broken as a terminal shows them), empty on success.
QString writeBookFromTerminal(UpdateForm& state);
