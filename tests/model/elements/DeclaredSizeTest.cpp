// Short element blocks that declare the largest sizes the format takes load as a small machine
// would load them: one element of every kind the model reads, with 999 inputs and 999 outputs of
// 99999 x 99999 cells (1.2 GB a plane) wherever its data allows, and OUTPUT stacks 1 000 000
// planes deep, read in a child whose address space is limited to what it holds plus 200 MB. A
// pin's plane and an OUTPUT's planes cost nothing until written, so each block loads, is reset
// and saved; an OUTPUT also computes once, recording and emitting all-zero planes, and SPLIT and
// JOIN pass on and combine planes that nothing has written.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "model/data/ClockList.h"
#include "model/elements/ACElem.h"
#include "model/elements/AInputElem.h"
#include "model/elements/AJoinElem.h"
#include "model/elements/ALogicElem.h"
#include "model/elements/AMacroInputElem.h"
#include "model/elements/AMacroOutputElem.h"
#include "model/elements/AMaskElem.h"
#include "model/elements/AOutputElem.h"
#include "model/elements/APermElem.h"
#include "model/elements/ARuleElem.h"
#include "model/elements/ASSeedElem.h"
#include "model/elements/ASplitElem.h"
#include "model/elements/ElementHeader.h"
#include "model/elements/ElementType.h"
#include "model/format/ParseError.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/LittleMemory.h"

namespace {

const std::string kHuge = "(99999,99999)";
const std::string kOne = "(1,1)";

// Sizes for count pins, the first one first, the others huge; "(-,-)" without pins.
std::string Sizes(int count, const std::string& first) {
    if (count == 0) return "(-,-)";
    std::string text = first;
    for (int i = 1; i < count; i++)
        text += kHuge;
    return text;
}

// The header of a block whose input 0 and output 0 have the size first, or output 0 the size
// firstOutput where given (its data follows those pins' sizes), and whose other pins are all huge.
std::string Header(const char* type, int inputs, int outputs, const std::string& first = kHuge,
                   const std::string& firstOutput = "") {
    return std::string("TYPE: ") + type + "\nINTERNAL_DATA {\n  NAME:       big\n" +
           "  COMMENT:    \n  INPUTS:     " + std::to_string(inputs) +
           "\n  OUTPUTS:    " + std::to_string(outputs) +
           "\n  INPUT_DIM:  " + Sizes(inputs, first) +
           "\n  OUTPUT_DIM: " + Sizes(outputs, firstOutput.empty() ? first : firstOutput) +
           "\n  CLOCK:      1\n  TIME:       0\n}\n";
}

const char* const kOneCell = "MATRIX {\n  DIMENSION: (1,1)\n  DATA {\n    1\n  }\n}\n";

const std::string kLogicData =
    "LOGICAL_DATA {\n  PE_DIMENSION: (1,1)\n  PE_DATA {\n    NAMES {\n      d[0,0]\n"
    "    }\n  }\n  EXTERNAL_DATA {\n    NUMBER: 0\n    NAMES {\n    }\n  }\n"
    "  INTERNAL_DATA {\n    NUMBER: 1\n    NAMES {\n      s\n    }\n  }\n"
    "  EQUATION_DATA {\n    NUMBER: 1\n    EQUATIONS {\n      d[0,0] = s\n    }\n"
    "    COMPUTE_PARALLEL: ON\n  }\n}\n";

struct SizeCase {
    const char* name;
    std::function<AElement*()> make;
    std::string text;
    int code;           // 0: the block loads
    const char* lineOf; // on failure, the first line holding this text is the one reported
    bool compute;       // a step of the element after the reset, before the save
};

template <class Elem> std::function<AElement*()> Make() {
    return [] { return new Elem(nullptr, 0, 0); };
}

const SizeCase kCases[] = {
    {"MASK", Make<AMaskElem>(),
     Header("MASK", 999, 999, kOne) + "LOGICAL_DATA {\n  MASK:\n" + kOneCell + "}\n", 0, "", false},
    {"RULE not defined", Make<ARuleElem>(),
     Header("RULE", 999, 999) + "LOGICAL_DATA {\n  NOT_DEFINED\n}\n", 0, "", false},
    {"RULE", Make<ARuleElem>(),
     Header("RULE", 999, 999, kOne) + "LOGICAL_DATA {\n  PATTERN_DIMENSION: (1,1)\n" +
         "  SEARCH_PATTERN:\n" + kOneCell + "  SUBSTITUTION_PATTERN:\n" + kOneCell + "  MASK:\n" +
         kOneCell + "}\n",
     0, "", false},
    {"PERM", Make<APermElem>(),
     Header("PERM", 999, 999, kOne, kHuge) +
         "LOGICAL_DATA {\n  CONNECTIONS {\n    (0,0)   -> (99998,99998)\n  }\n}\n",
     0, "", false},
    {"S-SEED", Make<ASSeedElem>(),
     Header("S-SEED", 999, 999) + "LOGICAL_DATA {\n  ORIENTATION: HORIZONTAL\n}\n", 0, "", false},
    {"SPLIT", Make<ASplitElem>(), Header("SPLIT", 999, 999) + "LOGICAL_DATA {\n}\n", 0, "", true},
    {"JOIN", Make<AJoinElem>(), Header("JOIN", 999, 999) + "LOGICAL_DATA{\n  RULE: NOR\n}\n", 0, "",
     true},
    {"INPUT", Make<AInputElem>(),
     Header("INPUT", 999, 999, kOne) + "LOGICAL_DATA {\n  XY_PLANE_DATA {\n    NUMBER: 2\n" +
         "    PLANES {\n" + kOneCell + kOneCell + "    }\n  }\n}\n",
     0, "", false},
    {"INPUT of the largest planes", Make<AInputElem>(),
     Header("INPUT", 1, 1) + "LOGICAL_DATA {\n  XY_PLANE_DATA {\n    NUMBER: 1000000\n" +
         "    PLANES {\n      MATRIX {\n        DIMENSION: (99999,99999)\n        DATA {\n" +
         "          0101\n",
     kUnexpectedChar, "0101", false},
    {"OUTPUT", Make<AOutputElem>(),
     Header("OUTPUT", 1, 1) + "LOGICAL_DATA {\n  NUMBER_PLANES: 1000000\n}\n", 0, "", true},
    {"OUTPUT of 999 pins", Make<AOutputElem>(),
     Header("OUTPUT", 999, 999) + "LOGICAL_DATA {\n  NUMBER_PLANES: 1000000\n}\n", 0, "", true},
    {"MACRO_INPUT", Make<AMacroInputElem>(),
     Header("MACRO_INPUT", 0, 1) + "LOGICAL_DATA {\n  INPUT_NR: 0\n}\n", 0, "", false},
    {"MACRO_OUTPUT", Make<AMacroOutputElem>(),
     Header("MACRO_OUTPUT", 1, 0) + "LOGICAL_DATA {\n  OUTPUT_NR: 0\n}\n", 0, "", false},
    // A LOGIC element holds its state as bits made on first use: one processing element a cell
    // of the largest input costs nothing until a step writes it (a step writes the whole plane).
    {"LOGIC", Make<ALogicElem>(), Header("LOGIC", 999, 999, kOne) + kLogicData, 0, "", false},
    {"LOGIC of the largest input", Make<ALogicElem>(), Header("LOGIC", 999, 999) + kLogicData, 0,
     "", false},
};

int LineOf(const std::string& text, const char* part) {
    const size_t at = text.find(part);
    if (at == std::string::npos) return -1;
    int line = 1;
    for (size_t i = 0; i < at; i++)
        line += text[i] == '\n';
    return line;
}

// Reads the case; a block that loads is reset, stepped where the case says, and saved. 0 when
// everything went as the case says, else 1 with what differs on std::cerr.
int LoadResetComputeSave(const SizeCase& c, FileArgument* (*target)(AElement&)) {
    ClearParseError();
    std::unique_ptr<AElement> element(c.make());
    std::istringstream in(c.text);
    const int code = element->Read(in, target != nullptr ? target(*element) : nullptr);
    if (code != c.code || GetParseError() != c.code) {
        std::cerr << c.name << ": code " << code << " line " << GetParseErrorLine() << " where "
                  << c.code << " was expected\n";
        return 1;
    }
    if (code != 0) {
        if (GetParseErrorLine() == LineOf(c.text, c.lineOf)) return 0;
        std::cerr << c.name << ": line " << GetParseErrorLine() << " where "
                  << LineOf(c.text, c.lineOf) << " was expected\n";
        return 1;
    }
    element->Reset();
    if (c.compute) {
        element->LatchInputs();
        element->Simulate();
    }
    std::ostringstream out;
    const std::string header = c.text.substr(0, c.text.find("}\n") + 2);
    if (element->Write(out, 0, nullptr) != 0 || out.str().compare(0, header.size(), header) != 0) {
        std::cerr << c.name << ": the save failed\n";
        return 1;
    }
    return 0;
}

void Check(const SizeCase& c, FileArgument* (*target)(AElement&) = nullptr) {
    ExpectZeroInLittleMemory([&] { return LoadResetComputeSave(c, target); });
}

class DeclaredSize : public ::testing::Test {
protected:
    DeclaredSize() { ResetClocks(); }
    ~DeclaredSize() override { GetClocks().Clear(); }
};

} // namespace

TEST_F(DeclaredSize, TheLargestSizesLoadResetComputeAndSaveInLittleMemory) {
    for (const SizeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Check(c);
    }
}

#ifndef __SANITIZE_ADDRESS__
// The program's low-memory path ends the process with 2000; the kernel's killer never comes.
[[noreturn]] void LowMemoryExit() {
    std::_Exit(2000 % 256);
}

// Loads the block within the limit, then computes: a step that writes whole planes of the largest
// size needs them.
void ComputeInLittleMemory(const SizeCase& c) {
    LimitAddressSpaceToHeldPlus(std::size_t{200} << 20);
    std::set_new_handler(LowMemoryExit);
    ClearParseError();
    std::unique_ptr<AElement> element(c.make());
    std::istringstream in(c.text);
    if (element->Read(in, nullptr) != 0) std::_Exit(1);
    element->Reset();
    std::cerr << "loaded and reset" << std::endl;
    element->Simulate();
    std::_Exit(0);
}
#endif

// Where a computation's planes cannot be had, the low-memory path holds: an S-SEED of the
// largest size loads, and its step, which writes its output and its state cell by cell, ends
// the process as running out of memory does.
TEST_F(DeclaredSize, AComputationWhosePlanesCannotBeHadTakesTheLowMemoryPath) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer reserves address space that no limit can follow";
#else
    const SizeCase c = {"S-SEED",
                        Make<ASSeedElem>(),
                        Header("S-SEED", 1, 1) + "LOGICAL_DATA {\n  ORIENTATION: VERTICAL\n}\n",
                        0,
                        "",
                        true};
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ComputeInLittleMemory(c), testing::ExitedWithCode(2000 % 256), "loaded and reset");
#endif
}

// A C++ element's code is compiled and run by the program around the model: its header and planes
// are read here into given data, which neither compiles nor starts a client.
TEST_F(DeclaredSize, ACElementOfTheLargestPinsLoadsIntoGivenData) {
    const SizeCase c = {"C++",
                        Make<ACElem>(),
                        Header("C++", 999, 999) + "LOGICAL_DATA {\n  LISTING:\nvoid f() {}\n}\n",
                        0,
                        "",
                        false};
    Check(c, [](AElement& element) -> FileArgument* {
        return &static_cast<ACElem&>(element).GetData();
    });
}
