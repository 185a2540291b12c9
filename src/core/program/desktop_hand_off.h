#pragma once

class Platform;
class QByteArray;
class QString;
class QUrl;

// Writes the bytes as the whole file (atomically: the old file stays until the new one is
// complete). On failure tells the person failureText, where %1 is the path and %2 the
// reason, and returns false.
bool writeFileOrSay(Platform& platform, const QString& path, const QByteArray& bytes,
                    const QString& failureText);

// Hands the address to the desktop's program for it; when no program takes it, tells the
// person noProgramText (later, from the event loop).
void openOrSay(Platform& platform, const QUrl& url, const QString& noProgramText);
