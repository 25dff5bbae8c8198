/*
 * Checks the per-type behaviour shared by every element type. Elements come from Maker, so each
 * pin has a 4 x 1 plane. They are saved with Written and the texts compared, and CerrCapture
 * collects what gets printed on std::cerr. One table checks each type's name, default pin counts,
 * stock icon and copy. Another passes a FileArgument of no element type to Read and Write and
 * expects a message plus the element's own data. A third reads broken versions of a block saved
 * from one data variant into data of another and expects the type's error code and no change.
 * Every test keeps a FakeElementUi alive and brackets its work with ResetClocks and
 * GetClocks().Clear().
 */
#include "model/elements/ElementOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/data/ClockList.h"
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
#include "model/format/ParseError.h"
#include "tests/model/elements/BlockText.h"
#include "tests/model/elements/FakeElementUi.h"
#include "tests/model/elements/PlaneText.h"
#include "tests/support/ElementPlanes.h"

namespace {

using MakeElement = std::function<AElement*()>;

// Every pin of the element gets a 4 x 1 plane, then its data.
template <class Elem> MakeElement Maker() {
    // The caller owns the returned element; every test here wraps it in a std::unique_ptr.
    return [] { return WithPlanes(new Elem(nullptr, 0, 0), 4, 1); };
}

// A nonzero return from Write is recorded as a failure, but the text is still returned, so the
// comparison that follows shows what was written.
std::string Written(AElement& element, FileArgument* source = nullptr) {
    std::ostringstream out;
    EXPECT_EQ(element.Write(out, 1, source), 0);
    return out.str();
}

// What std::cerr receives while it lives.
class CerrCapture {
public:
    // The old buffer is kept so the destructor can put it back; captures made in nested scopes
    // restore in reverse order, so std::cerr ends with its first buffer.
    CerrCapture() : old(std::cerr.rdbuf(text.rdbuf())) {}
    ~CerrCapture() { std::cerr.rdbuf(old); }
    std::string Text() const { return text.str(); }

private:
    // This member must stay declared before old: members are built in declaration order, and old's
    // initializer takes text's buffer.
    std::ostringstream text;
    std::streambuf* old;
};

// These are the counts a new element must report both as defaults and as actual pins; for example,
// SPLIT has 1 input and 2 outputs, and MACRO_INPUT has no input.
struct StaticsCase {
    const char* type;
    MakeElement make;
    int inputs;
    int outputs;
};

const StaticsCase kStatics[] = {
    {"MASK", Maker<AMaskElem>(), 1, 1},
    {"RULE", Maker<ARuleElem>(), 1, 1},
    {"PERM", Maker<APermElem>(), 1, 1},
    {"LOGIC", Maker<ALogicElem>(), 1, 1},
    {"S-SEED", Maker<ASSeedElem>(), 1, 1},
    {"SPLIT", Maker<ASplitElem>(), 1, 2},
    {"JOIN", Maker<AJoinElem>(), 2, 1},
    {"INPUT", Maker<AInputElem>(), 1, 1},
    {"OUTPUT", Maker<AOutputElem>(), 1, 1},
    {"MACRO_INPUT", Maker<AMacroInputElem>(), 0, 1},
    {"MACRO_OUTPUT", Maker<AMacroOutputElem>(), 1, 0},
};

// A new element of each type has its type's pins and stock icon, and copies into its own type.
TEST(ElementOf, TypeStaticsComeFromTheTypesRow) {
    FakeElementUi ui;
    ResetClocks();
    for (const StaticsCase& c : kStatics) {
        SCOPED_TRACE(c.type);
        // One capture per type, so output from one type's calls is not charged to the next.
        CerrCapture cerr;
        std::unique_ptr<AElement> element(c.make());
        EXPECT_STREQ(GetTypeName(element->GetType()), c.type);
        EXPECT_EQ(element->GetDefaultInputs(), c.inputs);
        EXPECT_EQ(element->GetDefaultOutputs(), c.outputs);
        EXPECT_EQ(element->GetInputCount(), c.inputs);
        EXPECT_EQ(element->GetOutputCount(), c.outputs);
        // A new element reports no icon of its own, yet the stock icon must still have a positive
        // size.
        EXPECT_EQ(element->HasOwnIcon(), 0);
        EXPECT_GT(element->GetIconWidth(), 0);
        EXPECT_GT(element->GetIconHeight(), 0);
        // Equal saved text, which carries the name and the planes, shows the copy kept the
        // element's data and not just its type.
        std::unique_ptr<AElement> copy(element->Copy());
        EXPECT_EQ(copy->GetType(), element->GetType());
        EXPECT_EQ(Written(*copy), Written(*element));
        // The base's answers for a type without statics print on std::cerr.
        EXPECT_EQ(cerr.Text(), "");
    }
    // Runs after every element of the loop is destroyed, undoing the ResetClocks above before the
    // next test.
    GetClocks().Clear();
}

struct ArgumentCase {
    const char* type;
    MakeElement make;
    const char* readMessage; // empty: the type does not look at the argument
    const char* writeMessage;
};

// MASK and S-SEED expect no message on either path; every other row names the reader or writer
// that reported the wrong argument.
const ArgumentCase kArguments[] = {
    {"MASK", Maker<AMaskElem>(), "", ""},
    {"S-SEED", Maker<ASSeedElem>(), "", ""},
    {"RULE", Maker<ARuleElem>(), "ARuleElem::Read: the target is no RULE data\n",
     "ARuleElem::Write: the source is no RULE data\n"},
    {"PERM", Maker<APermElem>(), "APermElem::Read: the target is no PERM table\n",
     "APermElem::Write: the source is no PERM table\n"},
    {"LOGIC", Maker<ALogicElem>(), "ALogicElem::Read: the target is no LOGIC data\n",
     "ALogicElem::Write: the source is no LOGIC data\n"},
    {"JOIN", Maker<AJoinElem>(), "AJoinElem::Read: the target is no JOIN rule\n",
     "AJoinElem::Write: the source is no JOIN rule\n"},
    {"INPUT", Maker<AInputElem>(), "AInputElem::Read: the target is no INPUT stack\n",
     "AInputElem::Write: the source is no INPUT stack\n"},
    {"OUTPUT", Maker<AOutputElem>(), "AOutputElem::Read: the target is no OUTPUT stack\n",
     "AOutputElem::Write: the source is no OUTPUT stack\n"},
};

// A data object of another type is reported and the element's own data is read or written
// instead: a wrong argument never reaches the type's reader or writer.
TEST(ElementOf, AnArgumentOfAnotherTypeFallsBackToTheOwnData) {
    FakeElementUi ui;
    ResetClocks();
    for (const ArgumentCase& c : kArguments) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<AElement> element(c.make());
        // Saved with no argument; both the save with the stranger and the later read must
        // reproduce exactly this text.
        const std::string block = Written(*element);
        // Of no element type's data.
        FileArgument stranger;
        {
            // The braces end this capture before the read's capture starts, so the write and read
            // messages are compared separately.
            CerrCapture cerr;
            EXPECT_EQ(Written(*element, &stranger), block);
            EXPECT_EQ(cerr.Text(), c.writeMessage);
        }
        // Renaming first makes the read visible: reading the block must bring back the name it was
        // saved with, which is the type's name.
        element->SetName("changed");
        ClearParseError();
        std::istringstream in(block);
        CerrCapture cerr;
        // The wrong argument is reported but is not a parse failure: the read returns 0 and
        // records no parse error.
        EXPECT_EQ(element->Read(in, &stranger), 0);
        EXPECT_EQ(cerr.Text(), c.readMessage);
        EXPECT_EQ(GetParseError(), 0);
        EXPECT_STREQ(element->GetName(), c.type);
        EXPECT_EQ(Written(*element), block);
    }
    GetClocks().Clear();
}

using MakeData = std::function<std::unique_ptr<FileArgument>(int variant)>;

// Data of each type for 4 x 1 planes whose content depends on the variant, so that a block of
// one variant read into data of another shows in what the data writes.
std::unique_ptr<FileArgument> RuleData(int variant) {
    // The two-cell patterns give variant 1's block the PATTERN_DIMENSION: (2,1) that the first
    // broken case rewrites to (5,1).
    auto data = std::make_unique<D_RuleElem>(4, 1);
    data->SetSearch(std::make_unique<Matrix>(PlaneFromText(variant == 0 ? "10" : "11")));
    data->SetSubstitution(std::make_unique<Matrix>(PlaneFromText(variant == 0 ? "01" : "00")));
    data->GetMask()->GetMask() = PlaneFromText(variant == 0 ? "0110" : "1011");
    return data;
}

// Source and target planes are both 4 x 1, so x runs from 0 to 3. Variant 1 maps (2,0) to (1,0);
// the broken case turns that target into (4,0), one past the width, and expects
// kPermNotInDimension.
std::unique_ptr<FileArgument> PermData(int variant) {
    auto data = std::make_unique<D_PermElem>(4, 1, 4, 1);
    data->Add(0, 0, variant == 0 ? 1 : 3, 0);
    data->Add(2, 0, variant == 0 ? 0 : 1, 0);
    return data;
}

// Variant 1's NAND is the word after which a broken case drops the closing brace.
std::unique_ptr<FileArgument> JoinData(int variant) {
    auto data = std::make_unique<D_JoinElem>();
    data->SetRule(variant == 0 ? kJoinXor : kJoinNand);
    return data;
}

// Variant 0 holds 2 planes and variant 1 holds 3, so variant 1's block declares 3. Broken cases
// change that count to 4 or 0.
template <class Data> std::unique_ptr<FileArgument> StackData(int variant) {
    auto data = std::make_unique<Data>(4, 1, variant == 0 ? 2 : 3);
    data->GetPlaneList().SetBit(variant, 0, 0, 1);
    data->GetPlaneList().SetBit(3, 0, 1, 1);
    return data;
}

// Variant 1 names its external x[0], which a broken case rewrites as x(0) for kInvalidIdentifier.
// The equations use only declared names, so the unbroken block reads.
std::unique_ptr<FileArgument> LogicData(int variant) {
    auto data = std::make_unique<D_LogicElem>(4, 1);
    // A 2 x 1 processing element on 4 x 1 planes is expected to be accepted with a return of 1.
    EXPECT_EQ(data->SetPEDimension(2, 1), 1);
    data->SetPEDataNames({"d[0,0]", "d[1,0]"});
    data->SetExternalNames({variant == 0 ? "e[0]" : "x[0]"});
    *data->GetExternalData() = Matrix(1, 2);
    data->GetExternalData()->SetBit(0, variant, 1);
    data->SetInternalNames({"s"});
    data->SetEquations(variant == 0 ? std::vector<std::string>{"d[0,0] = e[0] ^ s", "s = d[1,0]"}
                                    : std::vector<std::string>{"d[1,0] = x[0] | s", "s = d[0,0]"});
    return data;
}

struct ReadIntoCase {
    const char* type;
    MakeElement make;
    MakeData data;
    // Faults of the block variant 1 writes, each with the code the type's reader records.
    std::vector<BrokenBlock> broken;
};

// Each broken entry replaces a piece of variant 1's saved block. Each type's last entry drops a
// closing brace, so the reader reaches the end of the text and records kUnexpectedEof.
const ReadIntoCase kReadsInto[] = {
    {"RULE",
     Maker<ARuleElem>(),
     RuleData,
     {{"PATTERN_DIMENSION: (2,1)", "PATTERN_DIMENSION: (5,1)", kRuleDimensionError, 0, ""},
      {"          00\n", "          0x\n", kUnexpectedChar, 0, ""},
      {"          1011\n        }\n      }\n  }\n", "          1011\n", kUnexpectedEof, 0, ""}}},
    {"PERM",
     Maker<APermElem>(),
     PermData,
     {{"(2,0)  -> (1,0)", "(2,0)  -> (4,0)", kPermNotInDimension, 0, ""},
      {"    }\n  }\n", "    }\n", kUnexpectedEof, 0, ""}}},
    {"JOIN",
     Maker<AJoinElem>(),
     JoinData,
     {{"RULE:", "RULES", kKeywordExpected, 0, ""},
      {"NAND\n  }\n", "NAND\n", kUnexpectedEof, 0, ""}}},
    {"INPUT",
     Maker<AInputElem>(),
     StackData<D_InputElem>,
     {{"NUMBER: 3", "NUMBER: 4", kKeywordExpected, 0, ""},
      {"NUMBER: 3", "NUMBER: 0", kNotEnoughPlanes, 0, ""},
      {"    }\n  }\n", "    }\n", kUnexpectedEof, 0, ""}}},
    {"OUTPUT",
     Maker<AOutputElem>(),
     StackData<D_OutputElem>,
     {{"NUMBER_PLANES: 3", "NUMBER_PLANES: 0", kOutputNotEnoughPlanes, 0, ""},
      {"3\n  }\n", "3\n", kUnexpectedEof, 0, ""}}},
    {"LOGIC",
     Maker<ALogicElem>(),
     LogicData,
     {{"(2,1)", "(3,1)", kLogicDimensionError, 0, ""},
      {"        x[0]\n", "        x(0)\n", kInvalidIdentifier, 0, ""},
      {"COMPUTE_PARALLEL:", "COMPUTE_PARALLEL: MAYBE", kUnexpectedChar, 0, ""},
      {"    }\n  }\n", "    }\n", kUnexpectedEof, 0, ""}}},
};

// A broken block read into given data fails with the type's code and leaves both the element
// and the given data as they were: a half-read target is as lost as a half-read element.
TEST(ElementOf, AFailedReadIntoGivenDataLeavesTheDataAndTheElementAsTheyWere) {
    FakeElementUi ui;
    ResetClocks();
    for (const ReadIntoCase& c : kReadsInto) {
        SCOPED_TRACE(c.type);
        // The good block: another name, the element's planes, the data of variant 1.
        std::unique_ptr<AElement> writer(c.make());
        writer->SetName("written");
        // Writer and element come from the same Maker, so their saves differ only in the name and
        // in the data variant used.
        std::unique_ptr<FileArgument> written = c.data(1);
        const std::string good = Written(*writer, written.get());
        std::unique_ptr<AElement> element(c.make());
        element->SetName("kept");
        std::unique_ptr<FileArgument> given = c.data(0);
        const std::string own = Written(*element);
        const std::string givenText = Written(*element, given.get());
        // If the two variants saved alike, the final check could not tell whether the good block
        // reached the given data.
        ASSERT_NE(givenText, good);
        for (const BrokenBlock& broken : c.broken) {
            SCOPED_TRACE(broken.replace);
            // The same element and data take every broken entry in turn, so each entry also shows
            // that the previous failed read left nothing behind.
            EXPECT_EQ(ReadBlock(*element, Broken(good, broken), given.get()), broken.code);
            EXPECT_EQ(GetParseError(), broken.code);
            EXPECT_STREQ(element->GetName(), "kept");
            EXPECT_EQ(element->GetInputCount(), writer->GetInputCount());
            EXPECT_EQ(element->GetOutputCount(), writer->GetOutputCount());
            EXPECT_EQ(element->GetInputPlaneWidth(0), 4);
            EXPECT_EQ(element->GetOutputPlaneWidth(0), 4);
            // Both saves must match the texts taken before any read: a failure may change neither
            // the element's own data nor the given object.
            EXPECT_EQ(Written(*element), own);
            EXPECT_EQ(Written(*element, given.get()), givenText);
        }
        // The good block itself reads into the given data.
        EXPECT_EQ(ReadBlock(*element, good, given.get()), 0);
        // Only the successful read changes the given data, which now holds variant 1's content.
        EXPECT_NE(Written(*element, given.get()), givenText);
    }
    GetClocks().Clear();
}

} // namespace
