#pragma once

#include <QUrl>

#include <functional>

// Hands an address to the desktop's opener, xdg-open, started with the address as its one
// argument (no shell). Returns at once; failed runs from the event loop when the opener
// is missing, cannot start, or ends with a failure (no program for the address, or the
// program failed). The opener is never killed by this program: what it starts outlives it.
void openWithDesktop(const QUrl& url, const std::function<void()>& failed);

// How many openers have not ended yet; each one reports at most once, before it ends.
int openersRunning();
