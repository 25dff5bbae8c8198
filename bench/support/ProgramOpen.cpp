/*
 * Helpers for the benches that time the real program opening a file. StartScratchServer comes
 * first: it sets HOME and DISPLAY, which StartProgram's child and the watching connection then
 * use. WatchingConnection gives the Display that OpenInProgram and QuitProgram poll. OpenInProgram
 * returns the started PID, the window it found and its timings, and QuitProgram must be given that
 * same ProgramOpen. ReadFloor times a plain read of the file, to set beside each open.
 */
#include "bench/support/ProgramOpen.h"

#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/support/BenchProcess.h"
#include "bench/support/BenchProgram.h"

namespace bench {

// The buffer is allocated before the clock starts, but open and close fall inside the time. Only
// '\n' bytes are counted, so a last line with no newline is not one of the lines.
double ReadFloor(const char* name, const std::string& path, long long& lines) {
    std::unique_ptr<char[]> buffer(new char[1 << 20]);
    const Clock::time_point start = Clock::now();
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) Fail(name, "open");
    lines = 0;
    for (;;) {
        const ssize_t n = read(fd, buffer.get(), 1 << 20);
        if (n < 0) Fail(name, "read");
        if (n == 0) break;
        const char* p = buffer.get();
        const char* end = p + n;
        // p++ steps past the newline just found; when it was the buffer's last byte, end - p is 0
        // and memchr returns null.
        while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr) {
            lines++;
            p++;
        }
    }
    close(fd);
    return Since(start);
}

long long FileBytes(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : 0;
}

pid_t StartScratchServer(const char* name, const char* prefix, std::string& folder,
                         std::string& display) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) Fail(name, "mkdtemp");
    folder = pattern;
    // The program is run with this folder as HOME, which is why the expected title reads "~/" and
    // the file name.
    setenv("HOME", folder.c_str(), 1);
    // Registered before Xvfb is started, so an exit from here on still ends the children.
    std::atexit(EndChildren);
    int number = 0;
    const pid_t xvfb = StartXvfb(name, number);
    display = ":" + std::to_string(number);
    setenv("DISPLAY", display.c_str(), 1);
    return xvfb;
}

Display* WatchingConnection(const char* name, const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) Fail(name, "no second connection");
    // The handler is the process's, so errors on the bench's own connection are let pass too.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    return x;
}

ProgramOpen OpenInProgram(const char* name, Display* x, pid_t xvfb, const char* program,
                          const std::string& folder, const std::string& file,
                          const std::string& title, int quietMs, Window own,
                          const char* perfOutput) {
    // Each open starts on a server at rest, whatever the round before left it doing.
    UntilIdle(name, Clock::now(), {xvfb}, quietMs, 60, [] { return true; });
    const long long serverBefore = RunTime(xvfb);
    ProgramOpen open = {};
    const Clock::time_point start = Clock::now();
    open.started = StartProgram(program, folder, folder + "/" + file, perfOutput);
    open.program = ProgramOf(open.started, perfOutput);
    // The main window is found once, by the blank title it shows before the load, and then only
    // its title is asked for: walking the window tree at every poll would keep the server busy
    // and slow the program it times.
    Clock::time_point searched = start;
    open.seconds = UntilIdle(name, start, {open.program, xvfb}, quietMs, 600, [&] {
        if (open.window == 0) {
            // Throttles the tree walk to at most one every 5 ms, the first 5 ms after the start.
            if (Since(searched) < 0.005) return false;
            searched = Clock::now();
            open.window = FindByName(x, DefaultRootWindow(x), "QUIRAN Pro", own);
            if (open.window == 0) return false;
        }
        return HasName(x, open.window, title.c_str());
    });
    open.serverSeconds = static_cast<double>(RunTime(xvfb) - serverBefore) * 1e-9;
    return open;
}

double QuitProgram(const char* name, Display* x, const ProgramOpen& open, Window own) {
    // Focus is given before the clock starts, so it is not counted in the quit.
    FocusWindow(x, open.window);
    const Clock::time_point quit = Clock::now();
    TypeControl(x, XK_q);
    if (WaitFor(open.started) != 0) Fail(name, "the program did not quit with status 0");
    const double seconds = Since(quit);
    // The server takes the windows down after the program has gone.
    while (FindByName(x, DefaultRootWindow(x), "QUIRAN Pro", own) != 0) {
        if (Since(quit) > 60) Fail(name, "the program's window stayed");
        SleepMs(5);
    }
    return seconds;
}

} // namespace bench
