#include "bench_util.h"

#include <QApplication>

#include <cstdio>

void benchDataFile();
void benchMainWindow();
void benchBirthday();
void benchSortSearch();

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Velmora+ benchmark, 32000 entries; best of several runs\n\n");
    benchDataFile();
    std::printf("\n");
    benchMainWindow();
    std::printf("\n");
    benchBirthday();
    std::printf("\n");
    benchSortSearch();
    std::printf("\npeak memory %.1f MiB\n", peakMemoryMiB());
    return 0;
}
