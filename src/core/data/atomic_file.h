#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// Why path is no place for a file the program reads and replaces: something other than
// a regular file (or a link to one) is there. Empty when a regular file or nothing is.
QString notAFileReason(const QString& path);

// Replaces the file at path in one step: write fills a temporary file beside it, which
// takes the old file's place only when every byte was written. On failure the old file
// stays as it was and the result holds the reason; an empty result means success.
// Only a regular file (or what a link to one leads to) is ever replaced. With likeFile
// (the data file, for a copy of it or a file beside it that tells of it) the file gets
// likeFile's read and write permissions, so that what a person keeps to themselves stays
// so; else a new file gets the usual ones and a replaced file keeps its own.
QString replaceFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                              const QString& likeFile = {});

// The same for a file only its owner may read and write, whatever the umask: a copy of
// the whole book that is the program's alone.
QString replaceFilePrivately(const QString& path, const std::function<bool(QIODevice&)>& write);

// Writes all of bytes to out; false when the device took less.
bool writeAll(QIODevice& out, QByteArrayView bytes);
