#pragma once

#include <QString>

#include <functional>

// The fastest of `runs` timings of work, in milliseconds.
double bestOfMs(int runs, const std::function<void()>& work);

// Prints one figure, and beside a reference the ratio to it.
void report(const QString& what, double ms);
void reportRatio(const QString& what, double ms, double referenceMs, double limit);

// Prints one figure against the most it may take.
void reportBudget(const QString& what, double ms, double budgetMs);

// Peak resident memory of this process so far, in MiB.
double peakMemoryMiB();
