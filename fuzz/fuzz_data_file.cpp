// Feeds arbitrary bytes to the data file reader. Whatever it keeps must write out and
// read back to the same entries.
#include "data_file.h"

#include <QBuffer>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto table = std::make_unique<AddressTable>();
    static auto again = std::make_unique<AddressTable>();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    readAddressData(buffer, *table);
    if (table->count == 0)
        return 0;
    DataFileWriteReport report;
    const QByteArray written = encodeAddressData(*table, &report);
    if (parseAddressData(written, *again).status != DataFileStatus::Complete)
        __builtin_trap();
    if (report.shortenedFields == 0) {
        if (again->count != table->count)
            __builtin_trap();
        for (int i = 1; i <= table->count; ++i) {
            if (!((*again)[i] == (*table)[i]))
                __builtin_trap();
        }
    }
    return 0;
}
