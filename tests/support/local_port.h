#pragma once

#include <QtGlobal>

// A free port on 127.0.0.1 for a server that must be told its port (and keeps it over a
// restart), picked outside the range the kernel hands out to servers that ask for any
// port: another test's server can then not be given it between the pick and the start.
quint16 freeLocalPort();
