// Reading and writing the data file against the floor of building the same strings.
#include "bench_util.h"
#include "core/data/codepage.h"
#include "core/data/data_file.h"
#include "sample_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// The least any reader must do: split the bytes and build every string (Latin-1).
void latin1Floor(QByteArrayView bytes, AddressTable& table) {
    qsizetype pos = 0;
    int slot = 1;
    while (pos < bytes.size()) {
        AddressRecord& r = table[slot];
        for (auto field : AddressRecord::fields) {
            const int n = qFromLittleEndian<quint16>(bytes.data() + pos);
            r.*field = QString::fromLatin1(bytes.data() + pos + 2, n);
            pos += 2 + n;
        }
        ++slot;
    }
}

// The least any writer must do: encode every string and put the bytes on the disk.
void latin1WriteFloor(const AddressTable& table, const QString& path) {
    QByteArray out;
    out.reserve(8 << 20);
    for (int slot = 1; slot <= table.count + 1; ++slot) {
        for (auto field : AddressRecord::fields) {
            const QByteArray bytes = (table[slot == table.count + 1 ? 1 : slot].*field).toLatin1();
            char length[2];
            qToLittleEndian<quint16>(quint16(bytes.size()), length);
            out.append(length, 2).append(bytes);
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(out);
    file.flush();
    ::fsync(file.handle());
}

} // namespace

void benchDataFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmora.dat"));
    auto table = std::make_unique<AddressTable>();
    fillSampleTable(*table, AddressTable::capacity);
    table->dataChanged = true;
    speichern(*table, path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::printf("data file: %lld bytes, %.0f bytes an entry\n", qlonglong(bytes.size()),
                double(bytes.size()) / AddressTable::capacity);

    auto scratch = std::make_unique<AddressTable>();
    const double floorRead = bestOfMs(7, [&] { latin1Floor(bytes, *scratch); });
    const double read = bestOfMs(7, [&] { readAddressFile(path, *scratch); });
    report(QStringLiteral("floor: split and build strings (fromLatin1)"), floorRead);
    reportRatio(QStringLiteral("read the data file"), read, floorRead, 1.5);

    const QString floorPath = dir.filePath(QStringLiteral("floor.dat"));
    const double floorWrite = bestOfMs(7, [&] { latin1WriteFloor(*table, floorPath); });
    const double write = bestOfMs(7, [&] {
        table->dataChanged = true;
        speichern(*table, path);
    });
    report(QStringLiteral("floor: encode (toLatin1) and write with fsync"), floorWrite);
    reportRatio(QStringLiteral("speichern (atomic replace)"), write, floorWrite, 1.5);
}
