// Opening an architecture of many clocks the way a user waits for it: the real program is started
// on the file in a fresh process under a private Xvfb (`quiran file.arc`), and the time runs from
// the command line until the main window shows the file's title and both the program and the X
// server are idle (no CPU time for kQuietMs); then Ctrl-Q quits it. Files of 1, 1 000, 10 000 and
// 100 000 clocks and no elements, the last clock chosen, written by the program's own writer (a
// file of 100 000 clocks is about 5 MB). Two floors, measured in the same run: reading the same
// file with plain POSIX read into a 1 MiB buffer and finding its lines with memchr, just before
// each open; and the open of one clock, the program's start-up, which every open pays once. What
// an open costs beyond the start-up must grow with the clocks and no faster: the cost per clock
// at 100 000 is set beside the cost per clock at 10 000. Beside them, the in-process LoadFile of
// the same file in this process, and the clocks window shown on it, which lists every clock.
// The environment variable QUIRAN_BENCH_PROGRAM names another build of the program to time, for a
// comparison on the same files.
// Usage: ClockOpenBench [rounds] [largest clock count]

#include <unistd.h>

#include <X11/keysym.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchProcess.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ProgramOpen.h"
#include "model/data/ClockList.h"
#include "shell/ClocksWindow.h"
#include "shell/FileSelection.h"
#include "shell/MainWindow.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Since;

const char* const kName = "ClockOpenBench";
const int kQuietMs = 150;
const int kSizes[] = {1, 1000, 10000, 100000};
const double kTargetOpenSeconds = 3; // 100 000 clocks, start-up included
const double kTargetGrowth = 2;      // per clock at 100 000 / per clock at 10 000
// In-process LoadFile of 100 000 clocks, and the clocks window shown on them, / plain read.
const double kTargetInProcessRatio = 100;

// The plain read of the file, which must hold clocks. Seconds.
double ReadFloor(const std::string& path) {
    long long lines = 0;
    const double seconds = bench::ReadFloor(kName, path, lines);
    if (lines == 0) bench::Fail(kName, "an empty file");
    return seconds;
}

// count clocks of periods 1, 2, 3, ... and offsets 0, 1, 2, ..., the last one chosen, written
// by the main window as an architecture file.
void WriteClocks(MainWindow& main, int count, const std::string& path) {
    ClockList clocks;
    for (int i = 0; i < count; i++) {
        if (clocks.Add(static_cast<SimTime>(i + 1), static_cast<SimTime>(i)) < 0)
            bench::Fail(kName, "no memory for the clocks");
    }
    SetClocks(clocks);
    main.GetSelectedClock() = count - 1;
    std::ofstream out(path);
    if (main.Write(out, 0, nullptr) != 0) bench::Fail(kName, "the file could not be written");
    out.close();
    if (!out) bench::Fail(kName, "the file could not be written");
    ResetClocks();
    main.GetSelectedClock() = 0;
}

struct Rounds {
    std::vector<double> open, floor, inProcess, clocksWindow;
};

// The bench's own main window, whose title also begins with "QUIRAN Pro".
Window gOwnWindow = 0;

// One open of the file through the program and its quit. The window's title names the file from
// HOME, the folder.
void OpenAndQuit(Display* x, pid_t xvfb, const std::string& folder, const std::string& file,
                 Rounds& rounds) {
    const char* other = std::getenv("QUIRAN_BENCH_PROGRAM");
    const bench::ProgramOpen open =
        bench::OpenInProgram(kName, x, xvfb, other != nullptr ? other : QUIRAN_PROGRAM, folder,
                             file, "QUIRAN Pro  ~/" + file, kQuietMs, gOwnWindow);
    rounds.open.push_back(open.seconds);
    bench::QuitProgram(kName, x, open, gOwnWindow);
}

void InProcess(MainWindow& main, const std::string& path, int count, Rounds& rounds) {
    const Clock::time_point start = Clock::now();
    if (LoadFile(main, path.c_str(), nullptr) != 0 || GetClockCount() != count) {
        bench::Fail(kName, "the in-process load failed");
    }
    rounds.inProcess.push_back(Since(start));
    // The clocks window lists every clock when it is shown.
    ClocksWindow* window = main.GetClocksWindow();
    rounds.clocksWindow.push_back(bench::Timed(XtDisplay(window->GetShell()), [&] {
        window->Show();
        XmUpdateDisplay(window->GetShell());
    }));
    window->Hide();
    main.QueryQuit();
}

// The medians of an in-process figure of every size against the plain read, the target beside
// the largest.
void PrintInProcess(const char* title, const std::vector<int>& sizes,
                    const std::vector<Rounds>& measured, std::vector<double> Rounds::*figure) {
    std::printf("%s\n", title);
    for (size_t i = 0; i < sizes.size(); i++) {
        const double seconds = Median(measured[i].*figure);
        std::printf("  %7d %8.3f s %9.1f x the plain read\n", sizes[i], seconds,
                    seconds / Median(measured[i].floor));
        if (sizes[i] == 100000) {
            std::printf("          (target at most %.0f x the plain read)\n",
                        kTargetInProcessRatio);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = bench::Rounds(argc, argv);
    const int largest = argc > 2 ? std::atoi(argv[2]) : 100000;
    std::vector<int> sizes;
    for (int size : kSizes) {
        if (size <= largest) sizes.push_back(size);
    }
    if (sizes.size() < 2) bench::Fail(kName, "the largest count leaves no size beyond one clock");

    std::string folder, display;
    const pid_t xvfb = bench::StartScratchServer(kName, "quiran-clockopenbench", folder, display);

    XtAppContext app = nullptr;
    MainWindow* main = bench::OpenProgram(app);
    if (main == nullptr) bench::Fail(kName, "cannot open the display");
    gOwnWindow = XtWindow(main->GetShell());
    std::vector<std::string> files;
    for (int size : sizes) {
        files.push_back("clocks" + std::to_string(size) + ".arc");
        WriteClocks(*main, size, folder + "/" + files.back());
    }

    Display* x = bench::WatchingConnection(kName, display);

    std::vector<Rounds> measured(sizes.size());
    for (int r = 0; r < rounds; r++) {
        // The first open after the in-process loads of the round before pays for what they left
        // behind (caches, the server's state): it is not one of the figures.
        Rounds warmUp;
        OpenAndQuit(x, xvfb, folder, files[0], warmUp);
        for (size_t i = 0; i < sizes.size(); i++) {
            const std::string path = folder + "/" + files[i];
            measured[i].floor.push_back(ReadFloor(path));
            OpenAndQuit(x, xvfb, folder, files[i], measured[i]);
            InProcess(*main, path, sizes[i], measured[i]);
        }
    }

    std::printf("Open of a file of clocks through the program in a fresh process (command line to "
                "idle with the title shown),\nmedian of %d interleaved rounds; floors: the open "
                "of 1 clock (start-up) and a POSIX read of the file:\n",
                rounds);
    std::printf("  %7s %7s %8s %9s %10s %12s\n", "clocks", "MB", "open s", "floor s", "beyond s",
                "us/clock");
    const double startup = Median(measured[0].open);
    std::vector<double> perClock(sizes.size(), 0);
    for (size_t i = 0; i < sizes.size(); i++) {
        const double open = Median(measured[i].open);
        char per[32] = "-";
        if (sizes[i] > sizes[0]) {
            perClock[i] = (open - startup) / (sizes[i] - sizes[0]);
            std::snprintf(per, sizeof per, "%.2f", perClock[i] * 1e6);
        }
        std::printf("  %7d %7.2f %8.3f %9.5f %10.3f %12s\n", sizes[i],
                    static_cast<double>(bench::FileBytes(folder + "/" + files[i])) / 1e6, open,
                    Median(measured[i].floor), open - startup, per);
    }
    for (size_t i = 1; i < sizes.size(); i++) {
        if (sizes[i] != 100000) continue;
        std::printf("  open 100 000 clocks: %.2f s (target at most %.0f s)\n",
                    Median(measured[i].open), kTargetOpenSeconds);
        for (size_t j = 1; j < i; j++) {
            if (sizes[j] != 10000 || perClock[j] <= 0) continue;
            std::printf("  per clock beyond the start-up at 100 000 / at 10 000: %.2f (target at "
                        "most %.0f: linear)\n",
                        perClock[i] / perClock[j], kTargetGrowth);
        }
    }
    PrintInProcess("In-process LoadFile in this process (warm heap), to READY:", sizes, measured,
                   &Rounds::inProcess);

    PrintInProcess("The clocks window shown on the loaded file (in-process, to the server done):",
                   sizes, measured, &Rounds::clocksWindow);

    XCloseDisplay(x);
    bench::EndChildren();
    for (const std::string& file : files)
        unlink((folder + "/" + file).c_str());
    if (std::system(("rm -rf '" + folder + "'").c_str()) != 0) std::perror(folder.c_str());
    std::fflush(stdout);
    std::_Exit(0);
}
