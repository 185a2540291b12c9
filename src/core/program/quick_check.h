#pragma once

class QuietPlatform;

// The login check ("/checkonly") before any window exists: start-up as the window
// program does it, then a walk over the data file that decodes only the birthdays. When
// nobody's birthday is near, the options are stamped and written as the checker writes
// them when it ends by itself, and the run is over: true, with the exit code in exitCode.
// false when the window must run the check: somebody is near, a question or message is
// due, the data file is not whole, the options could not be written. Nothing is written
// then.
bool checkWithoutWindow(QuietPlatform& platform, int& exitCode);
