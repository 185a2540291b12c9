#pragma once

#include <QLoggingCategory>

// Marks on the way of things a person waits for (the first paint of the list, a sort
// from OK to the filled list), for measuring them from outside the program. Off unless
// QT_LOGGING_RULES turns it on ("velmora.timing.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcTiming)
