#pragma once

// What the process does when it crashes or runs out of memory: it saves the main window's
// architecture into "core.arc" in the current directory and exits with status 1000 after a
// segmentation fault and 2000 when memory ran out. A small memory reserve is kept from start-up
// on and given back before the emergency save, so that the save can still allocate.

const int kSegvExitStatus = 1000;
const int kOutOfMemoryExitStatus = 2000;

// Makes OutOfMemoryHandler the allocation-failure handler (taking the memory reserve), then
// SegvHandler the handler of SIGSEGV. A segmentation fault before the user interface is up writes
// the crash message to the standard error stream and dies by the signal; after it, two boxes are
// shown, "core.arc" is written and the process exits with 1000 (a second fault meanwhile exits at
// once). Running out of memory saves "core.arc" once and exits with 2000 on every call.
void InstallErrorHandlers();

// Called just before the main loop: from then on a crash is reported in boxes and saved.
void SetGuiReady();

// The text of the "Internal Error" box, with the address for bug reports.
const char* CrashMessage();

// Writes the main window's architecture into "core.arc" (forced, no questions); 0 on success.
int SaveCoreArchitecture();

// Ends the process by signal with its default action, also from a handler of that signal (only
// async-signal-safe calls); exits with fallbackStatus should the signal not end it.
[[noreturn]] void DieBySignal(int signal, int fallbackStatus);

// X errors, for every display connection of the process (the drag display and the toolkit's):
// a protocol error is reported on the standard error stream once per kind (error code, request
// and minor code) and the program goes on; losing the display writes a modified main
// architecture into "core.arc" without a request to the server, stops the C++ clients and exits
// with 1000 (entered again meanwhile, it exits at once).
void InstallXErrorHandlers();
