// A write that fails stops a block writer at once, however much of the block is left: a PERM
// table of 99999 x 99999 input cells (some 10^10 lines) and an INPUT element's plane of 99999 x
// 99999 cells (10^10 cells in 99999 rows) are written into a stream that takes one megabyte and
// then fails. A writer that goes on formatting after the failure takes many seconds (the plane) to
// hours (the table); one that stops returns the I/O error right after the megabyte. Each write runs
// in a child process, which is killed should it not end within a generous bound.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>

#include "model/data/ClockList.h"
#include "model/elements/AInputElem.h"
#include "model/elements/APermElem.h"
#include "model/format/ParseError.h"
#include "tests/model/elements/ElementFixture.h"
#include "tests/support/program/ProgramDriver.h"

namespace {

const int kLargestSide = 99999;
const std::streamsize kAccepted = 1 << 20;
// What the child may take to write a megabyte and give up, on a loaded machine under the
// sanitizers; far below what the whole block would take.
const int kWaitMs = 5000;

// Takes kAccepted bytes, then fails every write.
class FailingBuffer : public std::streambuf {
public:
    std::streamsize taken = 0;

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (taken >= kAccepted) return traits_type::eof();
        taken++;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize count) override {
        const std::streamsize room = kAccepted - taken;
        const std::streamsize done = count < room ? count : room;
        taken += done;
        return done;
    }
};

struct WriterCase {
    const char* name;
    std::function<AElement*()> make;
};

const WriterCase kWriters[] = {
    {"an empty PERM table",
     [] {
         auto* perm = new APermElem(nullptr, 0, 0);
         perm->SetInputPlaneSize(0, kLargestSide, kLargestSide);
         perm->SetOutputPlaneSize(0, 1, 1);
         perm->CreateData();
         return perm;
     }},
    {"a plane list",
     [] {
         auto* input = new AInputElem(nullptr, 0, 0);
         input->SetInputPlaneSize(0, kLargestSide, kLargestSide);
         input->SetOutputPlaneSize(0, kLargestSide, kLargestSide);
         input->CreateData();
         return input;
     }},
};

class FailedWrite : public ElementFixture {};

} // namespace

TEST_F(FailedWrite, StopsEveryLongBlockAtTheFirstFailedWrite) {
    for (const WriterCase& c : kWriters) {
        SCOPED_TRACE(c.name);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::unique_ptr<AElement> element(c.make());
            FailingBuffer buffer;
            std::ostream out(&buffer);
            ClearParseError();
            const int result = element->Write(out, 0, nullptr);
            const bool reported = result == kIoError && GetParseError() == kIoError &&
                                  GetParseErrorLine() == 0 && buffer.taken == kAccepted;
            _exit(reported ? 0 : 1);
        }
        int status = 0;
        const bool ended =
            e2e::WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, kWaitMs);
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        EXPECT_TRUE(ended) << "the writer went on after the failed write";
        EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}
