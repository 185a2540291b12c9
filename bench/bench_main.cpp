#include "bench_util.h"

#include <QApplication>

#include <cstdio>

void benchDataFile();
void benchMainWindow();
void benchBirthday();
void benchSortSearch();
void benchVCard();
void benchCsv();
void benchPaths();
void benchSync();

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Velmora+ benchmark, 32000 entries; best of several runs\n");
    // A part's name as the first argument runs only that part.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const std::pair<const char*, void (*)()> parts[] = {
        {"data", benchDataFile},   {"window", benchMainWindow}, {"birthday", benchBirthday},
        {"sort", benchSortSearch}, {"vcard", benchVCard},       {"csv", benchCsv},
        {"paths", benchPaths},     {"sync", benchSync}};
    for (const auto& [name, run] : parts) {
        // The sync starts a server and takes minutes, the CSV writes files of 200 MB: only
        // when asked for by name.
        const bool byDefault = QLatin1String(name) != QLatin1String("sync") &&
                               QLatin1String(name) != QLatin1String("csv");
        if ((only.isEmpty() && byDefault) || only == QLatin1String(name)) {
            std::printf("\n");
            run();
        }
    }
    std::printf("\npeak memory %.1f MiB\n", peakMemoryMiB());
    return 0;
}
