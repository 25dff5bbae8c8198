// A LOGIC element's internal state costs its bits, never an object per processing element: a
// block of a few lines that declares 1 x 1 PEs on the largest planes, with one internal name,
// opens, resets, computes and saves in a process whose address space is limited to what it
// holds plus 200 MB.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "model/data/ClockList.h"
#include "model/elements/ALogicElem.h"
#include "model/format/ParseError.h"
#include "tests/support/LittleMemory.h"
#include "tests/support/LogicText.h"

namespace {

// One PE data name d and one internal name s per PE; every step flips s and shows it in d.
const std::string kLogicData =
    LogicDataText({"(1,1)", {"d"}, {}, "", {}, {"s"}, {"s = ~s", "d = s"}, false});

// The whole element, its planes size x size.
std::string ElementText(int size) {
    const std::string pair = "(" + std::to_string(size) + "," + std::to_string(size) + ")";
    return "TYPE: LOGIC\nINTERNAL_DATA {\n  NAME:       big\n  COMMENT:    \n  INPUTS:     1\n"
           "  OUTPUTS:    1\n  INPUT_DIM:  " +
           pair + "\n  OUTPUT_DIM: " + pair + "\n  CLOCK:      1\n  TIME:       20\n}\n" +
           kLogicData;
}

// 0 when they agree, else 1 with both on std::cerr.
int Expect(bool agrees, const std::string& what) {
    if (agrees) return 0;
    std::cerr << what << '\n';
    return 1;
}

// The first internal bit of PE p, or -1 when there is none.
int StateBit(const D_LogicElem& data, int64_t p) {
    const auto state = data.GetInternalMatrix(p);
    return state ? (*state)(0, 0) : -1;
}

// An element of size x size planes read, reset, stepped once and saved: 0 when all went as it
// should, else 1 with what differs on std::cerr.
int ReadResetComputeSave(int size) {
    const std::string text = ElementText(size);
    const std::string at = " at " + std::to_string(size) + ": ";
    ClearParseError();
    ALogicElem logic(nullptr, 0, 0);
    std::istringstream in(text);
    if (Expect(logic.Read(in, nullptr) == 0, "read failed" + at)) return 1;
    const int64_t last = static_cast<int64_t>(size) * size - 1;
    logic.Reset();
    int failed = Expect(StateBit(logic.GetData(), last) == 0, "state after Reset" + at);
    logic.Simulate();
    const Matrix& out = *logic.GetOutputPlane(0);
    failed |= Expect(out(0, 0) == 1 && out(size - 1, size - 1) == 1, "output" + at);
    failed |= Expect(StateBit(logic.GetData(), 0) == 1 && StateBit(logic.GetData(), last) == 1,
                     "state after a step" + at);
    std::ostringstream saved;
    failed |= Expect(logic.Write(saved, 0, nullptr) == 0 && saved.str() == text,
                     "saved" + at + saved.str());
    return failed;
}

// The same data on planes of 99999 x 99999, whose planes no element could hold here: read,
// reset and saved.
int ReadResetSaveData(int size) {
    const std::string at = " at " + std::to_string(size) + ": ";
    ClearParseError();
    D_LogicElem data(size, size);
    std::istringstream in(kLogicData);
    if (Expect(data.Read(in, true) == 0, "read failed" + at)) return 1;
    data.ClearInternal();
    const int64_t last = static_cast<int64_t>(size) * size - 1;
    int failed = Expect(data.GetPECount() == last + 1, "PE count" + at);
    failed |= Expect(StateBit(data, last) == 0 && StateBit(data, last + 1) == -1, "state" + at);
    std::ostringstream saved;
    failed |= Expect(data.Write(saved, 0) == 0 && saved.str() == kLogicData, "saved" + at);
    return failed;
}

int ReadEverySize() {
    int failed = 0;
    for (int size : {1024, 4096})
        failed |= ReadResetComputeSave(size);
    failed |= ReadResetSaveData(kMaxPlaneSize);
    return failed;
}

class LogicStateMemory : public ::testing::Test {
protected:
    LogicStateMemory() { ResetClocks(); }
    ~LogicStateMemory() override { GetClocks().Clear(); }
};

} // namespace

TEST_F(LogicStateMemory, LargestPEGridsOpenComputeAndSaveInLittleMemory) {
    // No allocation may be too large for the address sanitizer either.
    ExpectZeroInLittleMemory(ReadEverySize);
}
