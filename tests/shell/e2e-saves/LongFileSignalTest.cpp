// A plain kill, a logout or Ctrl-C while the real program saves or reads for a long time: the
// signal is served at once, not when the file is done. The save of an empty PERM table of 99999 x
// 99999 input cells (a line for each, some 250 GB) is cut short: the program dies by the signal,
// the old file stays byte for byte and no new file is left. A read that compiles a C++ element
// whose compiler hangs ends as well, and takes the compiler along. Neither architecture is
// modified, so no core.arc is written. The same save under a file-size limit stops at the first
// failed write and says "IO Error".

// gtest comes first: the X headers define None, which gtest uses as a name.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ArchitectureText.h"
#include "tests/support/program/ProgramDriver.h"
#include "tests/support/program/Screen.h"
#include "tests/support/program/SettingsText.h"

namespace {

using e2e::Hex;
using e2e::ReadAll;
using e2e::WaitFor;

// "About two seconds", as a bound to wait for, not a time to meet: generous for a loaded machine
// and a sanitized build, and far below the hours the save and the compile would take.
int EndBoundMs() {
    return 10000 * e2e::Slowness();
}

// One element of the type with that logical data, at a place the view shows.
std::string Architecture(const std::string& type, const std::string& side,
                         const std::string& logicalData) {
    return ArchitectureHead(16, 3) + R"(ARCHITECTURE_ELEMENTS {
  NUMBER: 1
  ELEMENTS {
    ARCHITECTURE_ELEMENT {
      TYPE: )" +
           type + R"(
      INTERNAL_DATA {
        NAME:       )" +
           type + R"(
        COMMENT:    
        INPUTS:     1
        OUTPUTS:    1
        INPUT_DIM:  ()" +
           side + "," + side + R"()
        OUTPUT_DIM: (1,1)
        CLOCK:      0
        TIME:       0
      }
)" + logicalData +
           R"(      ARCHITECTURE_DATA {
        ID:   0
        PREV: [-,-]
        NEXT: [-,-]
        POS:  (640,480)
      }
    }
  }
}
)";
}

// The empty table: its block is short, its save is not.
std::string EmptyPermTable() {
    return Architecture("PERM", "99999", R"(      LOGICAL_DATA {
        CONNECTIONS {
        }
      }
)");
}

std::string CElement() {
    return Architecture("C++", "8", R"(      LOGICAL_DATA {
        LISTING:
out = in;
      }
)");
}

// The compiler setting of a compile that hangs (the rest of the command is a comment).
const char kHangingCompiler[] = "exec sleep 600 #";

// The files in a folder whose names begin with prefix.
std::vector<std::string> FilesBeginningWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    DIR* folder = opendir(dir.c_str());
    if (folder == nullptr) return found;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    closedir(folder);
    return found;
}

long long FileSize(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

// The children of a process whose command is name; by their stat files.
std::vector<pid_t> ChildrenNamed(pid_t parent, const std::string& name) {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return found;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid <= 0) continue;
        const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
        const size_t open = stat.find('(');
        const size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 >= stat.size()) {
            continue;
        }
        const pid_t ppid = static_cast<pid_t>(std::atol(stat.c_str() + close + 4));
        if (ppid == parent && stat.substr(open + 1, close - open - 1) == name &&
            stat[close + 2] != 'Z') {
            found.push_back(pid);
        }
    }
    closedir(proc);
    return found;
}

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class LongFileSignal : public ::testing::TestWithParam<SignalCase> {
protected:
    LongFileSignal() : folder("/tmp/quiran-long-file-XXXXXX") {}

    void Start(const std::string& file) {
        const std::string temporary = folder.Path("tmp");
        ASSERT_EQ(mkdir(temporary.c_str(), 0700), 0);
        e2e::ProgramSetup setup = e2e::SetupIn(folder);
        setup.environment.push_back({"TMPDIR", temporary});
        ASSERT_TRUE(program.Start(QUIRAN_PROGRAM, e2e::ArgvOf(QUIRAN_PROGRAM, {file}), setup));
    }

    // Sends the case's signal: the program dies by it within the bound.
    void ExpectTheSignalEndsTheProgram() {
        const int signal = GetParam().signal;
        ASSERT_EQ(kill(program.Pid(), signal), 0);
        const int status = program.Wait(EndBoundMs());
        EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << status << "; " << ReadAll(folder.Path("stderr.txt"));
        EXPECT_FALSE(e2e::Exists(folder.Path("core.arc")));
    }

    e2e::ScratchFolder folder; // goes after the run, which is killed first
    e2e::ProgramRun program;
};

const SignalCase kSignals[] = {{"Sigterm", SIGTERM}, {"Sighup", SIGHUP}, {"Sigint", SIGINT}};

TEST_P(LongFileSignal, CutsALongSaveShort) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server";
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
    e2e::Screen screen;
    ASSERT_TRUE(screen.Ok());
    const std::string original = EmptyPermTable();
    e2e::WriteText(folder.Path("a.arc"), original);
    ASSERT_NO_FATAL_FAILURE(Start("a.arc"));
    const Window main = screen.WaitForWindow("QUIRAN Pro  ", true);
    ASSERT_NE(main, 0u) << ReadAll(folder.Path("stderr.txt"));
    e2e::SleepMs(300); // the main loop is reached right after the title is set

    // Save: the new file beside the old one grows past a megabyte.
    e2e::TypeKeys(Hex(main), "ctrl+s", 30);
    std::vector<std::string> saving;
    ASSERT_TRUE(WaitFor([&] {
        saving = FilesBeginningWith(folder.Get(), ".a.arc.");
        return saving.size() == 1 && FileSize(folder.Path(saving[0])) > (1 << 20);
    })) << ReadAll(folder.Path("stderr.txt"));

    ExpectTheSignalEndsTheProgram();
    EXPECT_TRUE(ReadAll(folder.Path("a.arc")) == original);
    EXPECT_EQ(FilesBeginningWith(folder.Get(), ".a.arc."), std::vector<std::string>{});
}

TEST_P(LongFileSignal, EndsALongReadAndTheCompileInIt) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server";
    e2e::WriteText(folder.Path(".quiran"), e2e::OptionsText("(16,16)", false, kHangingCompiler));
    const std::string original = CElement();
    e2e::WriteText(folder.Path("c.arc"), original);
    ASSERT_NO_FATAL_FAILURE(Start("c.arc"));

    // The read has come to the C++ element, whose compile hangs.
    std::vector<pid_t> compiler;
    ASSERT_TRUE(WaitFor([&] {
        compiler = ChildrenNamed(program.Pid(), "sleep");
        return compiler.size() == 1;
    })) << ReadAll(folder.Path("stderr.txt"));

    ExpectTheSignalEndsTheProgram();
    EXPECT_TRUE(WaitFor([&] { return kill(compiler[0], 0) == -1; }, EndBoundMs()))
        << "the compiler outlives the program";
    if (kill(compiler[0], 0) == 0) kill(compiler[0], SIGKILL);
    EXPECT_TRUE(ReadAll(folder.Path("c.arc")) == original);
    EXPECT_EQ(FilesBeginningWith(folder.Get(), ".c.arc."), std::vector<std::string>{});
}

TEST(LongSaveUnderAFileSizeLimit, SaysIoErrorAtTheFirstFailedWriteAndKeepsTheOldFile) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server";
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
    e2e::ScratchFolder folder("/tmp/quiran-size-limit-XXXXXX");
    e2e::Screen screen;
    ASSERT_TRUE(screen.Ok());
    const std::string original = EmptyPermTable();
    e2e::WriteText(folder.Path("a.arc"), original);
    e2e::ProgramSetup setup = e2e::SetupIn(folder);
    setup.limits.push_back({RLIMIT_FSIZE, 4 << 20});
    e2e::LogMessages(setup, folder.Path("messages.log"), QUIRAN_MESSAGE_LOG_LIBRARY);
    e2e::ProgramRun program;
    ASSERT_TRUE(program.Start(QUIRAN_PROGRAM, e2e::ArgvOf(QUIRAN_PROGRAM, {"a.arc"}), setup));
    const Window main = screen.WaitForWindow("QUIRAN Pro  ", true);
    ASSERT_NE(main, 0u) << ReadAll(folder.Path("stderr.txt"));
    e2e::SleepMs(300); // the main loop is reached right after the title is set

    e2e::TypeKeys(Hex(main), "ctrl+s", 30);
    ASSERT_NE(screen.WaitForWindow("Error", false, EndBoundMs()), 0u)
        << ReadAll(folder.Path("stderr.txt"));
    EXPECT_EQ(ReadAll(folder.Path("messages.log")), "warning\nIO Error\f");
    EXPECT_EQ(FilesBeginningWith(folder.Get(), ".a.arc."), std::vector<std::string>{});
    EXPECT_TRUE(ReadAll(folder.Path("a.arc")) == original);

    ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
    const int status = program.Wait(EndBoundMs());
    EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

INSTANTIATE_TEST_SUITE_P(Signals, LongFileSignal, ::testing::ValuesIn(kSignals),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
