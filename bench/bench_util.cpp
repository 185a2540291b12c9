/*
 * Times a piece of work and prints the figures in aligned columns, so lines from several
 * benchmarks read as one table. The verdicts "ok" and "OVER" are only printed; nothing here
 * returns them or stops on them.
 */
#include "bench_util.h"

#include <QElapsedTimer>

#include <cstdio>
#include <limits>
#include <sys/resource.h>

double bestOfMs(int runs, const std::function<void()>& work) {
    double best = std::numeric_limits<double>::max();
    // With runs at 0 or below the loop is skipped and the largest double comes back.
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const QString& what, double ms) {
    std::printf("%-58s %9.2f ms\n", qPrintable(what), ms);
}

void reportRatio(const QString& what, double ms, double referenceMs, double limit) {
    const double ratio = ms / referenceMs;
    std::printf("%-58s %9.2f ms  ratio %5.2f (limit %.2f) %s\n", qPrintable(what), ms, ratio, limit,
                ratio <= limit ? "ok" : "OVER");
}

void reportBudget(const QString& what, double ms, double budgetMs) {
    std::printf("%-58s %9.3f ms  budget %g ms %s\n", qPrintable(what), ms, budgetMs,
                ms <= budgetMs ? "ok" : "OVER");
}

double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 204800 becomes 200 MiB.
    return usage.ru_maxrss / 1024.0;
}
