#pragma once

class UpdateForm;

// The rules every window follows when it saves; each tells the person what went wrong
// through the platform's message box. Once the program has ended (UpdateForm::ended)
// neither writes anything: the files stay as the end left them.

// Writes the settings file (stamped with today); a failure is told and the program goes
// on, since the addresses matter more than the options.
void saveSettingsOrSay(UpdateForm& state);

// Writes the data file when the data changed, asking first before it replaces a file
// that was not read whole. True when the program may go on as asked (written, nothing to
// write, or the person chose not to replace the file); false when it must stay: the write
// failed (told, the data kept and still marked changed) or the person went back. atExit
// offers the exit's choices (Yes / No = exit without saving / Cancel).
bool writeDataFile(UpdateForm& state, bool atExit);
