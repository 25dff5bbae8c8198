#pragma once

// What the benches that time the real program opening a file share: a scratch HOME on a private
// X server, the plain read that is the floor of an open, and one open of the file in a fresh
// process, timed until its window shows the file and all is idle, and the quit after it.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

namespace bench {

// The plain read of the file: 1 MiB at a time with POSIX read, every line found with memchr.
// Seconds; lines is the count of lines. name is the bench's, for Fail.
double ReadFloor(const char* name, const std::string& path, long long& lines);
// The file's size in bytes, 0 when it cannot be had.
long long FileBytes(const std::string& path);

// HOME on a new folder below /tmp named prefix-XXXXXX, every child ended at exit, and a private
// Xvfb named in DISPLAY; its PID.
pid_t StartScratchServer(const char* name, const char* prefix, std::string& folder,
                         std::string& display);

// A second connection to the server, beside the one of the bench's own windows, for finding the
// program's windows; X errors are let pass, since windows come and go while the tree is walked.
Display* WatchingConnection(const char* name, const std::string& display);

struct ProgramOpen {
    pid_t started; // what was started: the program, or perf recording it
    pid_t program;
    Window window;
    double seconds;       // from the start until the title was shown and all was idle
    double serverSeconds; // the X server's time on a processor over the same span
};

// One open of the file in the folder, which is HOME, through the program in a fresh process:
// the server is let come to rest first, then the time runs from the start until the program's
// main window (not own, the bench's) has the title and both the program and the server have
// been idle for quietMs. With perfOutput, perf records the program.
ProgramOpen OpenInProgram(const char* name, Display* x, pid_t xvfb, const char* program,
                          const std::string& folder, const std::string& file,
                          const std::string& title, int quietMs, Window own,
                          const char* perfOutput = nullptr);

// Ctrl-Q typed to the opened program; the seconds until it has ended with status 0. Returns once
// the server has taken its windows down, so that the next open cannot find them.
double QuitProgram(const char* name, Display* x, const ProgramOpen& open, Window own);

} // namespace bench
