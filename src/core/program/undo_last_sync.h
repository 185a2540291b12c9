#pragma once

#include <QString>

class UpdateForm;

// Puts the program's book back as the newest copy holds it (marked changed, to be
// written by the caller); the reason of a failure, empty on success. The sync state is
// left as it is: the next sync sees the book's differences as changes made here and
// brings the server back to it, with its report first.
QString undoLastSync(UpdateForm& program);
