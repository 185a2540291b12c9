// Feeds arbitrary bytes to the data file reader the program uses, in both ways of
// treating end marks. Whatever it keeps must write out and read back to the same entries.
// The same bytes, after a header that fits a small data file, are the identities kept
// beside it: whatever is taken, every entry has an identity, its own once saved.
// They are also read as a recovery copy: whatever is taken writes out and reads back the same.
#include "core/data/data_file.h"
#include "core/data/entry_identities.h"
#include "core/data/recovery_file.h"

#include <QBuffer>
#include <QSet>

#include <memory>

namespace {

void checkRoundTrip(const AddressTable& table, AddressTable& again) {
    if (table.count == 0)
        return;
    DataFileWriteReport report;
    const QByteArray written = encodeAddressData(table, &report);
    if (parseAddressData(written, again).status != DataFileStatus::Complete)
        __builtin_trap();
    if (report.shortenedFields != 0 || report.renamedEntries != 0)
        return; // changed on purpose, and said so
    if (again.count != table.count)
        __builtin_trap();
    for (int i = 1; i <= table.count; ++i) {
        if (!(again[i] == table[i]))
            __builtin_trap();
    }
}

void checkIdentities(QByteArrayView fuzzed) {
    static const auto book = [] {
        auto table = std::make_unique<AddressTable>();
        for (int i = 1; i <= 3; ++i)
            (*table)[i].setText(Field::vn, QString::number(i));
        table->count = 3;
        giveIdentities(*table);
        return table;
    }();
    static const QByteArray dataBytes = encodeAddressData(*book);
    // The header of identities written for dataBytes, then the fuzzed count and identities.
    QByteArray identities = encodeIdentities(*book, dataBytes).first(24);
    identities += fuzzed;
    static auto table = std::make_unique<AddressTable>();
    *table = *book;
    for (int i = 1; i <= 3; ++i)
        (*table)[i].setIdentity(0);
    if (!applyIdentities(identities, dataBytes, *table))
        return;
    for (int i = 1; i <= table->count; ++i) {
        if ((*table)[i].identity() == 0)
            __builtin_trap();
    }
    // A save gives a copy of an entry (an identity twice) one of its own.
    giveIdentities(*table);
    QSet<quint64> seen;
    for (int i = 1; i <= table->count; ++i) {
        if (seen.contains((*table)[i].identity()))
            __builtin_trap();
        seen.insert((*table)[i].identity());
    }
}

void checkRecovery(QByteArrayView fuzzed) {
    const std::optional<RecoveryCopy> copy = parseRecovery(fuzzed);
    if (!copy)
        return;
    const std::optional<RecoveryCopy> again =
        parseRecovery(encodeRecovery(copy->table, copy->base, copy->written));
    if (!again || again->table.count != copy->table.count ||
        again->table.current != copy->table.current || again->written != copy->written)
        __builtin_trap();
    for (int i = 1; i <= copy->table.count; ++i) {
        if (!(again->table[i] == copy->table[i]) ||
            again->table[i].identity() != copy->table[i].identity())
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto table = std::make_unique<AddressTable>();
    static auto again = std::make_unique<AddressTable>();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (EndMarks marks : {EndMarks::EndTheFile, EndMarks::ReadPast}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const DataFileReadResult read = readAddressData(buffer, *table, marks);
        if (read.status == DataFileStatus::DataAfterEnd &&
            (read.bytesAfterEnd <= 0 || read.bytesAfterEnd >= qint64(size)))
            __builtin_trap();
        if (marks == EndMarks::EndTheFile) {
            // The login check's walk takes a file as whole exactly when the reader does,
            // and sees the same birthdays.
            int seen = 0;
            const bool whole = walkBirthdays(bytes, [&](const QString& geb) {
                ++seen;
                if (seen > table->count || geb != (*table)[seen].text(Field::geb))
                    __builtin_trap();
                return false;
            });
            if (whole != (read.status == DataFileStatus::Complete) ||
                (whole && seen != table->count))
                __builtin_trap();
        }
        checkRoundTrip(*table, *again);
    }
    checkIdentities(bytes);
    checkRecovery(bytes);
    return 0;
}
