#pragma once

#include "core/exchange/import_plan.h"
#include "core/vcard/vcard.h"

#include <QString>
#include <QStringList>

class UpdateForm;

// The kinds of file the book is imported from and exported to.
enum class FileFormat { VCard, Csv };

// One import of a file into the program's book, as the menu and the terminal run it:
// read() plans with nothing changed, the report says what the plan does, apply() carries
// it out in the book in memory (the caller saves it as it saves edits).
class ImportSession {
public:
    ImportSession(UpdateForm& program, FileFormat format) : m_program(program), m_format(format) {}

    // Reads the file and plans against book (the program's where none is given: a plan on
    // another thread takes a copy); the reason it could not be read, empty when it was.
    // progress, where given, hears how far the plan is and may stop it (plan().stopped).
    QString read(const QString& path, ImportProgress* progress = nullptr,
                 const AddressTable* book = nullptr);
    const ImportPlan& plan() const { return m_plan; }
    // The entries that are people already in the book as entries of their own instead.
    void keepSamePeopleApart();
    QString report() const { return importReport(m_plan); }
    // Adds the planned entries after the book's last one; the pictures that could not be
    // saved (their entries are added without them).
    QStringList apply();

private:
    UpdateForm& m_program;
    FileFormat m_format;
    ImportPlan m_plan;
};

// One export of entries of the program's book into a file, as the menu and the terminal
// run it.
class ExportSession {
public:
    ExportSession(const UpdateForm& program, FileFormat format,
                  VCardVersion version = VCardVersion::V30)
        : m_program(program), m_format(format), m_version(version) {}

    enum class Outcome {
        Written,
        Refused, // the file is one the program keeps; error() says which
        Failed,  // the file could not be written; error() says why
    };
    // Writes entries first..last (from 1) to path, atomically.
    Outcome write(const QString& path, int first, int last);
    const QString& error() const { return m_error; }
    // How the file was written: "vCard 4.0", "CSV".
    QString writtenAs() const;
    // The file's bytes for entries first..last.
    QByteArray bytes(int first, int last) const;

private:
    const UpdateForm& m_program;
    FileFormat m_format;
    VCardVersion m_version;
    QString m_error;
};
