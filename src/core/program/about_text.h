#pragma once

#include <QString>

// The program's version text, as the caption and the splash show it.
QString programVersion();

// The About box: its caption for the main window's caption, and its text, lines
// separated by carriage returns.
QString aboutCaption(const QString& mainWindowCaption);
QString aboutText();
