#pragma once

#include <QString>

class UpdateForm;

// Why path is one of the files this program keeps (the address data file, the options
// file, the entries' identities, the sync's state and settings, the books kept before a
// sync or an undo, the login check's autostart entry, its scratch files, its locks, the
// recovery copy, the pictures it saved), in words for a message; empty when it is none. A file
// written for the person, an export, never takes one of their places. Links are followed:
// a link to the data file is the data file.
QString ownedFileReason(const UpdateForm& state, const QString& path);
