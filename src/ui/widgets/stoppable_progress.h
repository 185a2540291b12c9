#pragma once

#include <QString>

class QProgressDialog;

// What a progress dialog of a long piece of work shows and is called.
struct StoppableProgressTexts {
    QString objectName; // "syncProgress"
    QString title;      // the caption, also the dialog's accessible name
    QString stop;       // the button's text, "&Stop"
    QString stopName;   // its accessible name, "Stop the sync"
    QString barName;    // the bar's accessible name, "How far the sync has come"
};

// Sets dialog up as the window-modal progress of a long piece of work with a Stop button:
// no reset or close of its own at the end, the button its own (so that Escape reaches it;
// a button set from outside leaves Escape with no effect), every control named for
// assistive technology.
void setUpStoppableProgress(QProgressDialog& dialog, const StoppableProgressTexts& texts);
