#include "bench_util.h"

#include <QCoreApplication>

#include <cstdio>

void benchDataFile();

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::printf("Velmora+ benchmark, 32000 entries; best of several runs\n\n");
    benchDataFile();
    std::printf("\npeak memory %.1f MiB\n", peakMemoryMiB());
    return 0;
}
