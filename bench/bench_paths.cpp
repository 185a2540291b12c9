// Whole paths a person waits for, with 32000 entries, each beside the core figure it
// contains: the window around the work, the list, the painting, the program's start.
#include "bench_util.h"
#include "core/birthday/scan.h"
#include "core/data/address_table.h"
#include "core/data/data_file.h"
#include "core/data/settings.h"
#include "core/data/settings_file.h"
#include "core/main_window/search.h"
#include "core/program/update_form.h"
#include "core/sort/table_sort.h"
#include "sample_table.h"
#include "support/fake_platform.h"
#include "support/main_controls.h"
#include "ui/birthday/gebcheck.h"
#include "ui/main_window/velmora.h"
#include "ui/sort/sortieren.h"

#include "ui/main_window/entry_list.h"
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include <csignal>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Times what a person waits for beside the core work inside it, and prints a verdict for most
// figures. Sorting, the birthday checker and the search run in this process, through a Window with
// a full table and a FakePlatform. The start and the check at login run the built program as a
// child process on a DataFolder; a second folder with one entry gives the program's own cost, so
// that the difference is what the entries add. A figure over its limit is printed as OVER and the
// run goes on.
extern char** environ;

namespace {

// A whole path against its core: within twice the core and 50 ms.
void reportPath(const QString& what, double wholeMs, double coreMs) {
    // The fixed 50 ms keeps a tiny core from giving an impossible budget: a core of 10 ms allows
    // 70 ms, one of 200 ms allows 450 ms.
    const double budget = 2 * coreMs + 50;
    std::printf("%-58s %9.1f ms  core %7.1f ms  ratio %5.2f  (budget %.0f ms) %s\n",
                qPrintable(what), wholeMs, coreMs, wholeMs / coreMs, budget,
                wholeMs <= budget ? "ok" : "OVER");
}

// What a first touch of a page of fresh memory costs on this machine, in milliseconds:
// a fresh process pays it for every page the entries fill.
double pageFaultMs() {
    constexpr std::size_t bytes = 64u << 20;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return 0;
    // volatile keeps the compiler from dropping writes whose result nobody reads.
    auto* page = static_cast<volatile char*>(memory);
    QElapsedTimer timer;
    timer.start();
    for (std::size_t at = 0; at < bytes; at += 4096)
        page[at] = 1;
    // The mean over the 16384 steps of 4096 bytes that make up 64 MiB.
    const double ms = timer.nsecsElapsed() / 1e6 / double(bytes / 4096);
    munmap(memory, bytes);
    return ms;
}

// Counts the bytes in use in malloc's arenas, for the whole process; blocks that malloc maps on
// their own are not in this figure. A single reading says little, so callers take the difference
// of two.
double heapMiB() {
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The table's texts as UTF-16, the measure the memory they take is held against.
double utf16MiB(const AddressTable& table) {
    qint64 bytes = 0;
    for (int i = 1; i <= table.count; ++i) {
        // Two bytes for each character even where the view holds Latin-1, so the measure does not
        // depend on how the table stores a text.
        for (int f = 0; f < AddressRecord::fieldCount; ++f)
            bytes += table[i].view(Field(f)).size() * 2;
    }
    return double(bytes) / (1024.0 * 1024.0);
}

// Birthdays within a month of today moved half a year on, so that a check finds nobody.
void nobodyNear(AddressTable& table, const QDate& today) {
    for (int i = 1; i <= table.count; ++i) {
        QString geb = table[i].text(Field::geb);
        const int month = geb.mid(3, 2).toInt();
        const int distance = std::abs(month - today.month());
        // A distance of 11 is December beside January, which are neighbours too. The new month is
        // always six away: 12 becomes 17 % 12 + 1 = 6, and 7 becomes 12 % 12 + 1 = 1. Two digits
        // replace two digits, so the rest of the date keeps its place.
        if (distance <= 1 || distance == 11) {
            geb.replace(3, 2, QStringLiteral("%1").arg((month + 5) % 12 + 1, 2, 10, QChar(u'0')));
            table[i].setText(Field::geb, geb);
        }
    }
}

// The members are built in the order they are declared, and platform, state and window each take
// an earlier one in their constructor, so the order must stay. Destruction runs backwards: the
// window goes before the state it was given, and the folder goes last.
struct Window {
    QTemporaryDir dir;
    FakePlatform platform{dir.path()};
    UpdateForm state{platform};
    std::unique_ptr<Velmora> window;
    MainControls c;

    Window() {
        state.windowsDir = dir.path();
        state.settings = defaultSettings(dir.path());
        fillSampleTable(state.table, AddressTable::capacity);
        window = std::make_unique<Velmora>(state);
        c = controlsOf(*window);
        window->show();
        window->fillList();
        // The first layout and paint are done before a caller starts its clock.
        QApplication::processEvents();
    }
    // Handles the queued events first, then paints the list before returning, so that a timer
    // around the call includes the painting.
    void paintList() {
        QApplication::processEvents();
        c.List1->viewport()->repaint();
    }
};

void sortPaths() {
    Window w;
    const std::pair<SortField, const char*> fields[] = {{SortField::FirstName, "first name"},
                                                        {SortField::FamilyName, "family name"},
                                                        {SortField::City, "city"}};
    for (const auto& [sortField, name] : fields) {
        // A plain variable, because C++17 does not let the lambda below capture a structured
        // binding.
        const SortField field = sortField;
        // The sort before left the table in its own order; filling it again gives each field the
        // same starting order.
        fillSampleTable(w.state.table, AddressTable::capacity);
        w.window->fillList();
        w.paintList();
        // The core sorts a copy, so the dialog still finds the table unsorted. Both are timed in a
        // single run, since a second one would start from sorted entries.
        auto copy = std::make_unique<AddressTable>(w.state.table);
        const double core = bestOfMs(1, [&] {
            ExchangeSort sort(*copy, field, false);
            sort.runTo(sort.count());
            sort.syncTable(*copy);
        });
        sortieren dialog(w.state, *w.window);
        QRadioButton* choice = field == SortField::FirstName    ? dialog.k1
                               : field == SortField::FamilyName ? dialog.k2
                                                                : dialog.k3;
        choice->setChecked(true);
        // The dialog is open and painted before the clock starts; the figure begins with the
        // click.
        dialog.show();
        QApplication::processEvents();
        const double whole = bestOfMs(1, [&] {
            dialog.Command1->click();
            w.paintList();
        });
        reportPath(QStringLiteral("sort by %1: OK to the filled list").arg(QLatin1String(name)),
                   whole, core);
    }
}

void checkerPath() {
    Window w;
    // The same spans as the core scan below, so that the two figures cover the same work.
    w.state.settings.daysBack = 365;
    w.state.settings.daysForward = 365;
    const QDate today = w.platform.today();
    int rows = 0;
    const double core = bestOfMs(5, [&] {
        rows = int(scanBirthdays(w.state.table, {365, 365}, false, today).size());
    });
    const double whole = bestOfMs(3, [&] {
        // A new checker in every run, so each one pays for building the window. It is destroyed at
        // the end of the lambda, which is inside the timing as well.
        gebcheck checker(w.state, *w.window);
        checker.load();
        checker.show();
        QApplication::processEvents();
        checker.ListView1->viewport()->repaint();
    });
    reportPath(QStringLiteral("birthday checker opened, spans 365/365 (%1 rows)").arg(rows), whole,
               core);
}

void searchPath() {
    Window w;
    const QString keyword = QStringLiteral("Xylophon");
    const double core = bestOfMs(5, [&] { searchHits(w.state.table, keyword); });
    const double whole = bestOfMs(5, [&] {
        // Has to be in place before the click, and is set again for each run.
        w.platform.inputs = {keyword};
        w.c.Image4->click();
    });
    reportPath(QStringLiteral("search that finds nothing, button to the message"), whole, core);
}

// The peak of a running process's resident memory. (The peak that wait4 reports is no
// use here: Linux keeps it across exec, so it starts at the benchmark's own.)
double peakOfProcess(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // "VmHWM: 51200 kB" loses its label and its unit and gives 51200 / 1024 = 50 MiB. The
        // process must still be running, because the memory lines are gone once it has ended.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// What one child process cost. wallMs runs to the awaited text, or to the exit when no text was
// asked for; cpuMs and pageFaults cover the child's whole life up to its exit or its killing. When
// a text was asked for and never came, wallMs stays 0 and sawLine false.
struct ChildRun {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0; // of a program stopped when it said the text, else 0
    long pageFaults = 0;
    bool sawLine = false;
};

// Runs the program with extra environment; when until is given, stops it as soon as
// its standard error shows that text.
ChildRun runProgram(const QStringList& arguments, const QStringList& environment,
                    const QByteArray& until = {}, const QByteArray& program = VELMORA_PROGRAM) {
    QList<QByteArray> args{program};
    for (const QString& a : arguments)
        args << a.toLocal8Bit();
    QList<QByteArray> env;
    for (char** e = environ; *e; ++e)
        env << QByteArray(*e);
    for (const QString& e : environment)
        env << e.toLocal8Bit();
    // These hold pointers into args and env, so neither list may change until posix_spawn has
    // returned. Both arrays must end with a null pointer, which is how the new program finds their
    // end.
    std::vector<char*> argv, envp;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard error becomes the pipe's writing end. Its copy of the reading end is
    // closed, since only this process reads.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        return {};
    posix_spawn_file_actions_destroy(&actions);
    // Without this the pipe would keep a writer here, and read would never report the end of the
    // output after the child has exited.
    close(pipeFds[1]);

    ChildRun run;
    QByteArray seen;
    char buffer[4096];
    pollfd fd{pipeFds[0], POLLIN, 0};
    // The 20 seconds are for each wait and not for the whole run; every piece of output starts
    // them again.
    while (poll(&fd, 1, 20000) > 0) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, n);
        // Output may arrive cut at any point, so the search covers everything seen so far: "list
        // pai" followed by "nted" still matches.
        if (!until.isEmpty() && seen.contains(until)) {
            run.sawLine = true;
            // The order matters: the time is taken first, so that reading the peak does not count,
            // and the peak is read before the kill, while the process still has its memory.
            run.wallMs = timer.nsecsElapsed() / 1e6;
            run.peakMiB = peakOfProcess(pid);
            kill(pid, SIGKILL);
            break;
        }
    }
    int status = 0;
    rusage usage{};
    // Reaps the child and brings its processor time and page faults, also when it was killed
    // above.
    wait4(pid, &status, 0, &usage);
    if (until.isEmpty())
        run.wallMs = timer.nsecsElapsed() / 1e6;
    close(pipeFds[0]);
    run.pageFaults = usage.ru_minflt + usage.ru_majflt;
    // User and system time together, in milliseconds: 1 s and 250000 us make 1000 + 250 = 1250.
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return run;
}

// A data folder of the program's own with entries in its data file and the default
// settings.
struct DataFolder {
    // Deleted from the disk with this object, so a DataFolder must outlive every child that runs
    // on it.
    QTemporaryDir home;
    QStringList environment;

    explicit DataFolder(int entries) {
        const QString data = home.filePath(QStringLiteral("data"));
        const QString folder = data + QStringLiteral("/velmora");
        QDir().mkpath(folder);
        QDir().mkpath(home.filePath(QStringLiteral("config")));
        auto table = std::make_unique<AddressTable>();
        fillSampleTable(*table, entries);
        // The real date, because the child is a process of its own that no FakePlatform reaches.
        // It has to come before speichern, or the file would keep the old birthdays.
        nobodyNear(*table, QDate::currentDate());
        table->dataChanged = true;
        speichern(*table, defaultDataPath(folder));
        writeSettingsFile(settingsFilePath(folder), defaultSettings(folder));
        // The XDG variables point the child's data and configuration at this folder. The logging
        // rule turns on the info messages of velmora.timing, which Qt writes by default to
        // standard error, the stream runProgram reads.
        environment << QStringLiteral("XDG_DATA_HOME=") + data
                    << QStringLiteral("XDG_CONFIG_HOME=") + home.filePath(QStringLiteral("config"))
                    << QStringLiteral("QT_LOGGING_RULES=velmora.timing.info=true");
    }
};

// Keeps the whole record of the run with the shortest wall time, so its processor time, faults and
// peak belong together; they are not the least of each. The starting 1e9 ms is more than eleven
// days, so the first run replaces it.
ChildRun bestRun(int runs, const std::function<ChildRun()>& once) {
    ChildRun best;
    best.wallMs = 1e9;
    for (int i = 0; i < runs; ++i) {
        const ChildRun run = once();
        if (run.wallMs < best.wallMs)
            best = run;
    }
    return best;
}

void programPaths() {
    // The children draw with the same platform plugin as this process.
    const QString platform = QStringLiteral("QT_QPA_PLATFORM=") + QGuiApplication::platformName();
    DataFolder full(AddressTable::capacity);
    DataFolder one(1);

    // Start: the core is reading the data file and filling the list.
    auto table = std::make_unique<AddressTable>();
    // Also leaves the full file's entries in table; the list for the birthday tool is written from
    // them further down.
    const double read = bestOfMs(5, [&] {
        readAddressFile(defaultDataPath(full.home.filePath(QStringLiteral("data/velmora"))),
                        *table);
    });
    const auto startOf = [&](DataFolder& folder) {
        return bestRun(3, [&] {
            return runProgram({}, folder.environment + QStringList{platform}, "list painted");
        });
    };
    const ChildRun startFull = startOf(full);
    const ChildRun startOne = startOf(one);
    // A run without the text has a wall time of 0 and so wins in bestRun: one silent run out of
    // three is enough to end up here, and no ratio is made from it.
    if (!startFull.sawLine || !startOne.sawLine) {
        std::printf("start: the program did not say it painted its list\n");
    } else {
        reportPath(QStringLiteral("start to the first paint of the filled list"), startFull.wallMs,
                   startOne.wallMs + read);
        std::printf("%-58s %9.1f ms  (the core above: this plus reading the file)\n",
                    "  the same start with one entry", startOne.wallMs);
    }

    // A check at login that finds nobody and ends by itself.
    const auto checkOf = [&](DataFolder& folder) {
        return bestRun(5, [&] {
            return runProgram({QStringLiteral("/checkonly")},
                              folder.environment + QStringList{platform});
        });
    };
    const ChildRun checkFull = checkOf(full);
    const ChildRun checkOne = checkOf(one);
    // Both runs pay for starting the program, so the difference is the entries' share: 95 ms
    // against 80 ms would be 15 ms, within the 20 allowed.
    const double extraCpu = checkFull.cpuMs - checkOne.cpuMs;
    std::printf("%-58s %9.1f ms  cpu %6.1f ms  (one entry: %.1f ms, cpu %.1f ms)\n",
                "/checkonly with nobody near, start to exit", checkFull.wallMs, checkFull.cpuMs,
                checkOne.wallMs, checkOne.cpuMs);
    reportBudget(QStringLiteral("  processor time 32000 entries add"), extraCpu, 20.0);
    // The same people for the terminal's birthday tools, where they are installed.
    const QString birthday = QStandardPaths::findExecutable(QStringLiteral("birthday"));
    if (birthday.isEmpty()) {
        std::printf("%-58s (not installed: apt-get install birthday)\n", "  birthday -f");
    } else {
        const QString people = full.home.filePath(QStringLiteral("birthdays"));
        QFile list(people);
        list.open(QIODevice::WriteOnly);
        for (int i = 1; i <= table->count; ++i) {
            const AddressRecord r = (*table)[i].toRecord();
            // geb has the day, month and year at fixed places: "05.11.1970" becomes "05/11/1970".
            const QString date = r.geb.left(2) + u'/' + r.geb.mid(3, 2) + u'/' + r.geb.mid(6, 4);
            list.write((r.listLine() + u'=' + date + QStringLiteral(" bd\n")).toUtf8());
        }
        list.close();
        const Settings settings = defaultSettings(full.home.path());
        const ChildRun tool = bestRun(5, [&] {
            // No awaited text, so the tool runs to its end and its exit is in the time. The full
            // path is needed because posix_spawn does not search PATH.
            return runProgram({QStringLiteral("-f"), people, QStringLiteral("-W"),
                               QString::number(settings.daysForward)},
                              {}, {}, QFile::encodeName(birthday));
        });
        std::printf("%-58s %9.1f ms  cpu %6.1f ms  (/checkonly: cpu %.1f ms) %s\n",
                    "  birthday -f, the same 32000 people", tool.wallMs, tool.cpuMs,
                    checkFull.cpuMs, checkFull.cpuMs <= tool.cpuMs ? "ok" : "OVER");
    }
    const long extraFaults = checkFull.pageFaults - checkOne.pageFaults;
    const double faultMs = pageFaultMs();
    // faultMs is in milliseconds, so times 1000 gives microseconds: 4000 faults at 0.00025 ms are
    // 0.25 us each and 1 ms in all.
    std::printf("%-58s %9ld      (%.1f us each here: %.0f ms of the time above)\n",
                "  page faults they add", extraFaults, faultMs * 1000, extraFaults * faultMs);

    // Memory the entries add to the running program, against their size in UTF-16.
    table->count = 0;
    readAddressFile(defaultDataPath(full.home.filePath(QStringLiteral("data/velmora"))), *table);
    const double utf16 = utf16MiB(*table);
    // Both peaks were read when the list had just been painted, so what the program needs by
    // itself cancels out.
    const double added = startFull.peakMiB - startOne.peakMiB;
    std::printf("%-58s %9.1f MiB  texts in UTF-16 %.1f MiB  ratio %.2f (limit 1.50) %s\n",
                "memory 32000 entries add to the started program", added, utf16, added / utf16,
                added / utf16 <= 1.5 ? "ok" : "OVER");
}

// Where the memory goes, in this process: the table, then the list.
void memoryParts() {
    const double before = heapMiB();
    auto table = std::make_unique<AddressTable>();
    fillSampleTable(*table, AddressTable::capacity);
    const double tableHeap = heapMiB() - before;
    std::printf("%-58s %9.1f MiB  texts in UTF-16 %.1f MiB\n",
                "heap the table's 32000 entries take", tableHeap, utf16MiB(*table));
    Window w;
    EntryList* list = w.c.List1;
    // Read after the Window has filled its own table and list, so that emptying the list is the
    // only step between the two readings.
    const double filled = heapMiB();
    list->setLines({});
    // Lets work that the emptying may have queued finish before the heap is read again.
    QApplication::processEvents();
    std::printf("%-58s %9.1f MiB\n", "heap the list's 32000 lines take", filled - heapMiB());
}

} // namespace

void benchPaths() {
    sortPaths();
    checkerPath();
    searchPath();
    programPaths();
    memoryParts();
}
