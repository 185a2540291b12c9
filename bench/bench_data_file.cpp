// Reading and writing the data file against the floor of copying the same bytes.
#include "bench_util.h"
#include "core/data/codepage.h"
#include "core/data/data_file.h"
#include "core/program/recovery_keeper.h"
#include "core/program/update_form.h"
#include "sample_table.h"
#include "support/fake_platform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The least any reader must do, once it has the file's bytes: split them, look for the
// bytes where the code page is not Latin-1, and copy each entry's texts into one block of
// its own.
int latin1Floor(QByteArrayView bytes, std::vector<std::unique_ptr<char[]>>& blocks) {
    int decoded = 0;
    qsizetype pos = 0;
    std::size_t slot = 0;
    blocks.resize(AddressTable::slotCount);
    while (pos < bytes.size() && slot < blocks.size()) {
        qsizetype ends[AddressRecord::fieldCount];
        qsizetype at = pos;
        for (qsizetype& end : ends) {
            at += 2 + qFromLittleEndian<quint16>(bytes.data() + at);
            end = at;
        }
        if (hasHighControlByte(bytes.sliced(pos, at - pos)))
            ++decoded;
        blocks[slot] = std::make_unique<char[]>(std::size_t(at - pos));
        char* out = blocks[slot].get();
        for (const qsizetype end : ends) {
            const int n = qFromLittleEndian<quint16>(bytes.data() + pos);
            std::memcpy(out, bytes.data() + pos + 2, std::size_t(n));
            out += n;
            pos = end;
        }
        ++slot;
    }
    return decoded;
}

// The least any writer must do: encode every string and put the bytes on the disk.
void latin1WriteFloor(const AddressTable& table, const QString& path) {
    QByteArray out;
    out.reserve(8 << 20);
    for (int slot = 1; slot <= table.count + 1; ++slot) {
        for (int f = 0; f < AddressRecord::fieldCount; ++f) {
            const FieldView text = table[slot == table.count + 1 ? 1 : slot].view(Field(f));
            const QByteArray bytes = text.isLatin1() ? QByteArray(text.latin1().data(), text.size())
                                                     : text.utf16().toLatin1();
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
    std::vector<std::unique_ptr<char[]>> blocks;
    int decoded = 0; // entries with a byte in 0x80..0x9F
    const double floorRead = bestOfMs(7, [&] {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        decoded = latin1Floor(in.readAll(), blocks);
    });
    const double read = bestOfMs(7, [&] { readAddressFile(path, *scratch); });
    report(QStringLiteral("floor: read, split, check, copy each entry's bytes to a block"),
           floorRead);
    std::printf("  (%d entries hold a byte where the code page is not Latin-1)\n", decoded);
    reportRatio(QStringLiteral("read the data file"), read, floorRead, 1.5);

    const QString floorPath = dir.filePath(QStringLiteral("floor.dat"));
    const double floorWrite = bestOfMs(7, [&] { latin1WriteFloor(*table, floorPath); });
    const double write = bestOfMs(7, [&] {
        table->dataChanged = true;
        speichern(*table, path);
    });
    report(QStringLiteral("floor: encode (Latin-1) and write with fsync"), floorWrite);
    reportRatio(QStringLiteral("speichern (atomic replace)"), write, floorWrite, 1.5);

    // The recovery copy: the look every second costs the window thread this much while
    // nothing changed; a change costs the copy of the table there, the rest runs beside.
    FakePlatform platform(dir.path());
    UpdateForm state(platform);
    state.startUp();
    state.table = *table;
    state.table.dataChanged = true;
    RecoveryKeeper keeper(state, {});
    keeper.start();
    keeper.keepNow();
    const double look = bestOfMs(7, [&] { keeper.keepNow(); });
    reportBudget(QStringLiteral("recovery copy: the look while nothing changed"), look, 2);
    int n = 0;
    const double written = bestOfMs(7, [&] {
        state.table[1 + n++].setText(Field::nn, QStringLiteral("changed"));
        keeper.keepNow();
    });
    reportRatio(QStringLiteral("recovery copy: a change written (beside the window)"), written,
                floorWrite, 1.5);
}
