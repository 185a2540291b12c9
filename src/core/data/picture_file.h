#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What an entry's picture reference (bild) names, and reading the picture it names.

// Whether a picture reference names a file on this computer rather than an address on
// the internet: a drive letter and colon in front, or an absolute path.
bool isLocalPicturePath(const QString& bild);

// Whether the file at path is a picture by its name and by its content alike.
bool isImageFile(const QString& path);

// Reads a local picture file for embedding (in a card): a picture file (by its name and
// content) of at most 16 MB that can be read; nothing otherwise.
std::optional<QByteArray> readPictureFile(const QString& path);
