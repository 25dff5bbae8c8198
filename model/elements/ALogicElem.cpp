/*
 * Simulates a cellular logic element. The plane is cut into processing elements (PEs) of peX × peY
 * cells. Each PE has named PE-data bits, one per cell of its block. It also has named internal
 * bits kept between steps, and named external bits taken from a matrix with one column per name
 * and one row per clock cycle. D_LogicElem holds all of this and the equations; CompileEquations
 * turns the equations into postfix op lists whose first record is the destination. Simulate runs
 * every list for every PE. Read parses LOGICAL_DATA into a temporary and move-assigns it.
 * ALogicElem owns the data through ElementOf and closes its external-data window before the matrix
 * that window shows is replaced.
 */
#include "model/elements/ALogicElem.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <istream>
#include <limits>
#include <numeric>
#include <ostream>
#include <utility>

#include "model/data/ClockList.h"
#include "model/elements/ElementHeader.h"
#include "model/elements/ElementUi.h"
#include "model/format/ParseError.h"
#include "model/format/TextFormat.h"

namespace {

// What one step of the equations reads besides the op records: the input plane, the PE size, the
// state planes the equations see (null without internal data) and the external data of the cycle.
struct LogicSources {
    const Matrix& in;
    int peX, peY; // cells
    const std::vector<Matrix>* state;
    const Matrix* external;
    int cycle;
};

// One PE: its place in the PE grid, its first cell and the borders of the plane it lies on.
struct LogicSite {
    int column, row;
    int x0, y0;
    // top is the last PE row and bottom is row 0, so north means row + 1 and a larger y; left is
    // column 0 and right is the last column.
    bool top, bottom, left, right;
};

// "NUMBER:" and a count of at least minimum; else 21.
int ReadNumber(std::istream& in, char*& cursor, int minimum, int32_t& number) {
    int code = ExpectKeyword(in, cursor, "NUMBER:");
    if (code != kNoError) return code;
    if ((code = RecordReadResult(in, ParseInt(cursor, number), "NUMBER:")) != kNoError) return code;
    // minimum is 0 for the name blocks and 1 for EQUATION_DATA, so a block with no equations fails
    // here.
    if (number < minimum) return SetReadError(in, kWrongNumber, "NUMBER:");
    return kNoError;
}

// count lines, each one name that passes the name rule.
int ReadNames(std::istream& in, char*& cursor, int64_t count, std::vector<std::string>& names) {
    // Names is emptied first, so a read that fails partway leaves only the names read so far;
    // callers read into a temporary object.
    names.clear();
    for (int64_t i = 0; i < count; i++) {
        EndLine(cursor);
        int code = ReadRequiredLine(in, cursor);
        if (code != kNoError) return code;
        // The whole rest of the line is one name; a line that fails the name rule stops the read
        // and the error names that line.
        if (!D_LogicElem::IsValidName(cursor)) return SetReadError(in, kInvalidIdentifier, cursor);
        names.push_back(ReadRestOfLine(cursor));
    }
    return kNoError;
}

// keyword, "{", "NUMBER:" and a count of at least 0, "NAMES {" and that many names; count is set
// only when all were read.
int ReadNameBlock(std::istream& in, char*& cursor, const char* keyword,
                  std::vector<std::string>& names, int32_t& count) {
    // Reading into n keeps count unchanged until the names themselves have been read.
    int32_t n = 0;
    int code = ExpectKeywords(in, cursor, {keyword, "{"});
    if (code != kNoError) return code;
    if ((code = ReadNumber(in, cursor, 0, n)) != kNoError) return code;
    if ((code = ExpectKeywords(in, cursor, {"NAMES", "{"})) != kNoError) return code;
    if ((code = ReadNames(in, cursor, n, names)) != kNoError) return code;
    count = n;
    return kNoError;
}

// "NAMES {", one name per line two levels deeper, "}".
void WriteNames(std::ostream& out, int level, const std::vector<std::string>& names) {
    Indent(out, level) << "NAMES {\n";
    for (const std::string& name : names)
        Indent(out, level + 1) << name << '\n';
    Indent(out, level) << "}\n";
}

// An empty list passes, and setting one clears the corresponding names.
bool ValidNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // An empty name would be written as a blank line, which no reader delivers.
        if (name.empty() || !D_LogicElem::IsValidName(name.c_str())) return false;
    }
    return true;
}

int32_t Count(const std::vector<std::string>& list) {
    return static_cast<int32_t>(list.size());
}

// The internal bit a of the PE at (column, row) of the PE grid as the equations see it; 0 without
// internal data or such a name (lists compiled before the names were cut).
int InternalBit(const LogicSources& from, int column, int row, int32_t a) {
    if (from.state == nullptr || a < 0 || static_cast<size_t>(a) >= from.state->size()) return 0;
    return (*from.state)[static_cast<size_t>(a)](column, row);
}

// Whether an equation reads or writes internal data.
bool UsesInternalData(const std::vector<LogicOpList>& lists) {
    // Every record is scanned, including the destination at index 0, so a list that only writes an
    // internal bit also counts.
    for (const LogicOpList& list : lists) {
        for (const LogicOp& op : list) {
            if (op.kind == kLogicInternal || op.kind == kLogicNeighbourInternal) return true;
        }
    }
    return false;
}

// The value an operand record pushes for the PE. Neighbours beyond the plane's border read 0.
int FetchOperand(const LogicOp& op, const LogicSources& from, const LogicSite& pe) {
    // Example: with peX = peY = 2, the PE at column 1 and row 0 has x0 = 2 and y0 = 0. A north
    // operand with a = 1 and b = 0 reads in(3, 2), the same cell of the PE above it.
    switch (op.kind) {
        case kLogicPEData:
            return from.in(pe.x0 + op.a, pe.y0 + op.b);
        case kLogicNeighbourData:
            switch (op.direction) {
                case kLogicNorth:
                    return pe.top ? 0 : from.in(pe.x0 + op.a, pe.y0 + from.peY + op.b);
                case kLogicEast:
                    return pe.right ? 0 : from.in(pe.x0 + from.peX + op.a, pe.y0 + op.b);
                case kLogicSouth:
                    return pe.bottom ? 0 : from.in(pe.x0 + op.a, pe.y0 - from.peY + op.b);
                case kLogicWest:
                    return pe.left ? 0 : from.in(pe.x0 - from.peX + op.a, pe.y0 + op.b);
            }
            return 0;
        case kLogicExternal:
            // External data is indexed by column a and by the row for the current cycle, so every
            // PE of a step sees the same external bit.
            return from.external != nullptr ? (*from.external)(op.a, from.cycle) : 0;
        case kLogicInternal:
            return InternalBit(from, pe.column, pe.row, op.a);
        case kLogicNeighbourInternal:
            switch (op.direction) {
                case kLogicNorth:
                    return pe.top ? 0 : InternalBit(from, pe.column, pe.row + 1, op.a);
                case kLogicEast:
                    return pe.right ? 0 : InternalBit(from, pe.column + 1, pe.row, op.a);
                case kLogicSouth:
                    return pe.bottom ? 0 : InternalBit(from, pe.column, pe.row - 1, op.a);
                case kLogicWest:
                    return pe.left ? 0 : InternalBit(from, pe.column - 1, pe.row, op.a);
            }
            return 0;
        case kLogicOne:
            return 1;
        default:
            return 0;
    }
}

bool IsOperand(int32_t kind) {
    // The kinds from kLogicPEData through kLogicOne are operands; every other kind is passed to
    // ApplyOperator.
    return kind >= kLogicPEData && kind <= kLogicOne;
}

// An operator record on the value stack of sp values. One that lacks operands is skipped.
void ApplyOperator(int32_t kind, int* stack, size_t& sp) {
    // Not is unary: it flips the top value in place and leaves an empty stack alone.
    if (kind == kLogicNot) {
        if (sp > 0) stack[sp - 1] = !stack[sp - 1];
        return;
    }
    // A binary operator pops b and replaces a below it, so the stack shrinks by one. For example,
    // [1, 0] with Xor becomes [1].
    if (sp < 2) return;
    const int b = stack[--sp];
    int& a = stack[sp - 1];
    switch (kind) {
        case kLogicAnd:
            a = a & b;
            break;
        case kLogicNand:
            a = !(a & b);
            break;
        case kLogicXor:
            a = a ^ b;
            break;
        case kLogicOr:
            a = a | b;
            break;
        case kLogicNor:
            a = !(a | b);
            break;
    }
}

// One compiled list for one PE: the value left on top of the stack, 0 when none is. stack holds
// depth values; operands beyond it are dropped.
int Evaluate(const LogicOpList& list, const LogicSources& from, const LogicSite& pe, int* stack,
             size_t depth) {
    // Index 0 is the destination, so evaluation starts at 1 and stops at kLogicEnd or at the end
    // of the list. Example: [dest, x=1, y=1, And, Not] pushes 1 and 1, And gives 1, Not gives 0,
    // so the result is 0.
    size_t sp = 0;
    for (size_t i = 1; i < list.size() && list[i].kind != kLogicEnd; i++) {
        const LogicOp& op = list[i];
        if (!IsOperand(op.kind)) {
            ApplyOperator(op.kind, stack, sp);
        } else if (sp < depth) {
            stack[sp++] = FetchOperand(op, from, pe);
        }
    }
    return sp > 0 ? stack[sp - 1] : 0;
}

} // namespace

// Builds a matrix of count columns with the row count of from. Column k is copied from column
// sources[k] of from. A missing or out-of-range source leaves the column all zero, and a null from
// gives one zero row. Example: sources {2, -1} from a 3 × 4 matrix gives 2 × 4, column 0 copied
// from column 2 and column 1 zero.
Matrix TakeColumns(const Matrix* from, int count, const std::vector<int>& sources) {
    const int rows = from != nullptr ? from->GetDimY() : 1;
    Matrix columns(count, rows);
    for (int k = 0; k < count; k++) {
        const size_t at = static_cast<size_t>(k);
        const int source = at < sources.size() ? sources[at] : -1;
        if (from == nullptr || source < 0 || source >= from->GetDimX()) continue;
        for (int y = 0; y < rows; y++)
            columns.SetBit(k, y, (*from)(source, y));
    }
    return columns;
}

// PE size 0 marks the data as not defined until a dimension is set or read.
D_LogicElem::D_LogicElem(int planeWidth, int planeHeight)
    : width(planeWidth), height(planeHeight), peX(0), peY(0), externalCount(0), internalCount(0),
      peDataCount(0), equationCount(0), computeParallel(0), errorSink(nullptr) {}

// The error sink is not copied; the copy reports compile errors nowhere until one is set.
D_LogicElem::D_LogicElem(const D_LogicElem& other) : FileArgument(other), errorSink(nullptr) {
    CopyFrom(other);
}

D_LogicElem& D_LogicElem::operator=(const D_LogicElem& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

// The error sink and the evaluation stack stay this object's own; only the element data moves.
D_LogicElem& D_LogicElem::operator=(D_LogicElem&& other) noexcept {
    if (this == &other) return *this;
    width = other.width;
    height = other.height;
    peX = other.peX;
    peY = other.peY;
    externalCount = other.externalCount;
    internalCount = other.internalCount;
    peDataCount = other.peDataCount;
    equationCount = other.equationCount;
    externalNames = std::move(other.externalNames);
    internalNames = std::move(other.internalNames);
    peDataNames = std::move(other.peDataNames);
    equations = std::move(other.equations);
    computeParallel = other.computeParallel;
    // An open external-data window refers to the matrix itself: it stays where it is.
    if (externalData != nullptr && other.externalData != nullptr) {
        *externalData = std::move(*other.externalData);
    } else {
        externalData = std::move(other.externalData);
    }
    currentState = std::move(other.currentState);
    nextState = std::move(other.nextState);
    compiledLists = std::move(other.compiledLists);
    return *this;
}

// NextState is emptied and not copied, since it holds nothing between steps. The compiled lists
// are copied, so the copy can simulate without compiling again.
void D_LogicElem::CopyFrom(const D_LogicElem& other) {
    width = other.width;
    height = other.height;
    peX = other.peX;
    peY = other.peY;
    externalCount = other.externalCount;
    internalCount = other.internalCount;
    peDataCount = other.peDataCount;
    equationCount = other.equationCount;
    externalNames = other.externalNames;
    internalNames = other.internalNames;
    peDataNames = other.peDataNames;
    equations = other.equations;
    computeParallel = other.computeParallel;
    if (other.externalData == nullptr) {
        externalData.reset();
    } else if (externalData != nullptr) {
        // An open external-data window refers to the matrix itself: it stays where it is.
        *externalData = *other.externalData;
    } else {
        externalData = std::make_unique<Matrix>(*other.externalData);
    }
    // The copy's planes share the source's words until either side writes.
    ClearStates();
    currentState.reserve(other.currentState.size());
    for (const Matrix& plane : other.currentState) {
        // Each plane starts as a 1 × 1 placeholder that Share then points at the source plane.
        currentState.emplace_back(1, 1);
        currentState.back().Share(plane);
    }
    compiledLists = other.compiledLists;
}

// The plane size, the PE size and the parallel flag survive, which a NOT_DEFINED block relies on
// to keep them.
void D_LogicElem::Release() {
    externalNames.clear();
    internalNames.clear();
    peDataNames.clear();
    equations.clear();
    externalCount = internalCount = peDataCount = equationCount = 0;
    externalData.reset();
    ClearStates();
    compiledLists.clear();
}

int64_t D_LogicElem::GetPECount() const {
    if (peX <= 0 || peY <= 0) return 0;
    // Example: a 16 × 8 plane with 4 × 2 PEs gives 4 × 4 = 16 PEs; the product is 64-bit.
    return static_cast<int64_t>(width / peX) * (height / peY);
}

void D_LogicElem::ClearStates() {
    currentState.clear();
    nextState.clear();
}

// One plane per internal name, one bit per PE. Planes already made for the same count are kept, so
// the state carries over from step to step; a 16 × 8 plane with 4 × 2 PEs gives 4 × 4 planes.
void D_LogicElem::MakeStates() {
    if (internalCount <= 0 || peX <= 0 || peY <= 0) return;
    if (currentState.size() == static_cast<size_t>(internalCount)) return;
    currentState.clear();
    currentState.reserve(static_cast<size_t>(internalCount));
    for (int32_t i = 0; i < internalCount; i++)
        currentState.emplace_back(width / peX, height / peY);
}

int D_LogicElem::IsValidName(const char* name) {
    static const char* const kOperatorWords[] = {"or", "nor", "and", "nand", "xor", "xnor", "not"};
    if (name == nullptr) return 0;
    // Operator words are compared exactly, so a word with different letter case passes. An empty
    // name passes this test; ValidNames refuses it separately.
    if (std::strlen(name) > static_cast<size_t>(kLogicNameLength)) return 0;
    for (const char* word : kOperatorWords) {
        if (std::strcmp(name, word) == 0) return 0;
    }
    if (name[0] >= '0' && name[0] <= '9') return 0;
    // A name line beginning with '#' would be skipped as a comment on reading.
    if (name[0] == '#') return 0;
    // Any of these characters, a space among them, could not be told apart from an equation
    // operator or separator.
    if (std::strpbrk(name, "=&|^(){}!~ ") != nullptr) return 0;
    return 1;
}

// PEs are numbered row by row: p = row × perRow + column. Example: perRow 4 and p = 6 give column
// 2, row 1. Before the first step has made the state planes, every bit reads 0.
std::optional<Matrix> D_LogicElem::GetInternalMatrix(int64_t p) const {
    if (peX <= 0 || peY <= 0 || equationCount == 0 || internalCount <= 0) return std::nullopt;
    if (p < 0 || p >= GetPECount()) return std::nullopt;
    Matrix bits(internalCount, 1);
    if (currentState.size() == static_cast<size_t>(internalCount)) {
        const int perRow = width / peX;
        const int column = static_cast<int>(p % perRow);
        const int row = static_cast<int>(p / perRow);
        for (int32_t i = 0; i < internalCount; i++)
            bits.SetBit(i, 0, currentState[static_cast<size_t>(i)](column, row));
    }
    return bits;
}

const char* D_LogicElem::GetInternalName(int i) const {
    if (peX == 0 || peY == 0 || equationCount == 0 || internalCount == 0) return nullptr;
    if (i < 0 || i >= internalCount) return nullptr;
    return internalNames[static_cast<size_t>(i)].c_str();
}

const char* D_LogicElem::GetPEDataName(int j) const {
    if (peX == 0 || peY == 0 || equationCount == 0) return nullptr;
    if (j < 0 || j >= peDataCount) return nullptr;
    return peDataNames[static_cast<size_t>(j)].c_str();
}

int D_LogicElem::SetPEDimension(int x, int y) {
    // The PE must tile the plane exactly: a 16 × 8 plane accepts (4, 2) and refuses (3, 2). The
    // state planes are cleared because they are sized by the PE grid; the names and compiled lists
    // stay.
    if (x < 1 || y < 1 || x > width || y > height || width % x != 0 || height % y != 0) return 0;
    peX = x;
    peY = y;
    ClearStates();
    return 1;
}

void D_LogicElem::SetPEDataNames(const std::vector<std::string>& names) {
    // An invalid list leaves the current names as they were and is only reported on std::cerr.
    if (!ValidNames(names)) {
        std::cerr << "D_LogicElem::SetPEDataNames: invalid name" << std::endl;
        return;
    }
    peDataNames = names;
    peDataCount = Count(peDataNames);
}

void D_LogicElem::SetExternalNames(const std::vector<std::string>& names) {
    // Maps each name to the column of the same index, so existing columns keep their data and any
    // extra columns start at zero.
    std::vector<int> sameIndex(names.size());
    std::iota(sameIndex.begin(), sameIndex.end(), 0);
    SetExternalNames(names, externalData.get(), sameIndex);
}

void D_LogicElem::SetExternalNames(const std::vector<std::string>& names, const Matrix* from,
                                   const std::vector<int>& sources) {
    if (!ValidNames(names)) {
        std::cerr << "D_LogicElem::SetExternalNames: invalid name" << std::endl;
        return;
    }
    const int32_t count = Count(names);
    // With no names the matrix itself is dropped, not kept with zero columns.
    if (count == 0) {
        externalNames.clear();
        externalCount = 0;
        externalData.reset();
        return;
    }
    // The columns are built before externalData is overwritten, because from may be that very
    // matrix, as it is in the overload above.
    const Matrix columns = TakeColumns(from, count, sources);
    externalNames = names;
    externalCount = count;
    if (externalData != nullptr) {
        // An open external-data window refers to the matrix itself: it stays where it is.
        *externalData = columns;
    } else {
        externalData = std::make_unique<Matrix>(columns);
    }
}

void D_LogicElem::SetInternalNames(const std::vector<std::string>& names) {
    if (!ValidNames(names)) {
        std::cerr << "D_LogicElem::SetInternalNames: invalid name" << std::endl;
        return;
    }
    internalNames = names;
    internalCount = Count(internalNames);
    // The state planes are dropped because their count follows the names; the compiled lists are
    // not rebuilt here.
    ClearStates();
}

void D_LogicElem::SetEquations(const std::vector<std::string>& list) {
    // The whole list is refused if any one equation is too long, and the old equations stay.
    for (const std::string& equation : list) {
        // A longer line could not be read back.
        if (equation.size() > static_cast<size_t>(kMaxEquationLength)) {
            std::cerr << "D_LogicElem::SetEquations: equation too long" << std::endl;
            return;
        }
    }
    equations = list;
    equationCount = Count(equations);
}

int D_LogicElem::CompileEquations() {
    // The lists are built against the current name lists and peY; the caller compares the result
    // with kLogicCompiled.
    LogicCompiler compiler(externalNames, internalNames, peDataNames, peY, errorSink);
    return compiler.Compile(equations, compiledLists);
}

int D_LogicElem::Write(std::ostream& out, int level) const {
    Indent(out, level) << "LOGICAL_DATA {\n";
    // This is the same test that IsDefined and Simulate use to decide that the data is not
    // defined.
    if (peX == 0 || peY == 0 || equationCount == 0) {
        Indent(out, level + 1) << "NOT_DEFINED\n";
        Indent(out, level) << "}\n";
        return FinishWrite(out);
    }
    Indent(out, level + 1) << "PE_DIMENSION: (" << peX << ',' << peY << ")\n";

    // No NUMBER line is written: the reader expects exactly peX × peY names, one per cell of a PE.
    Indent(out, level + 1) << "PE_DATA {\n";
    WriteNames(out, level + 2, peDataNames);
    Indent(out, level + 1) << "}\n";

    Indent(out, level + 1) << "EXTERNAL_DATA {\n";
    Indent(out, level + 2) << "NUMBER: " << externalCount << '\n';
    WriteNames(out, level + 2, externalNames);
    // The matrix follows the names only when there are external columns, matching the reader,
    // which expects a MATRIX block whenever NUMBER is above 0.
    if (externalCount > 0 && externalData != nullptr) {
        int code = externalData->Write(out, level + 2, nullptr);
        if (code != kNoError) return code;
    }
    Indent(out, level + 1) << "}\n";

    Indent(out, level + 1) << "INTERNAL_DATA {\n";
    Indent(out, level + 2) << "NUMBER: " << internalCount << '\n';
    WriteNames(out, level + 2, internalNames);
    Indent(out, level + 1) << "}\n";

    Indent(out, level + 1) << "EQUATION_DATA {\n";
    Indent(out, level + 2) << "NUMBER: " << equationCount << '\n';
    Indent(out, level + 2) << "EQUATIONS {\n";
    for (const std::string& equation : equations)
        Indent(out, level + 3) << equation << '\n';
    Indent(out, level + 2) << "}\n";
    Indent(out, level + 2) << "COMPUTE_PARALLEL: " << OnOffText(computeParallel) << '\n';
    Indent(out, level + 1) << "}\n";

    Indent(out, level) << "}\n";
    return FinishWrite(out);
}

int D_LogicElem::Read(std::istream& in, bool compile) {
    // Read aside, so that a failure leaves this object exactly as it was. A NOT_DEFINED block
    // keeps the PE dimension and the parallel flag.
    D_LogicElem read(width, height);
    read.peX = peX;
    read.peY = peY;
    read.computeParallel = computeParallel;
    int code = read.ReadBlock(in, compile);
    if (code != kNoError) return code;
    *this = std::move(read);
    return kNoError;
}

int D_LogicElem::ReadBlock(std::istream& in, bool compile) {
    char* cursor = EmptyCursor();
    int code = ExpectKeywords(in, cursor, {"LOGICAL_DATA", "{"});
    if (code != kNoError) return code;
    SkipBlanks(cursor);
    // When "{" ended its line, the next line is read so that the NOT_DEFINED test sees content.
    if (*cursor == '\0' && (code = ReadRequiredLine(in, cursor)) != kNoError) return code;
    // This is a prefix test; a match empties the names, equations and external data but keeps the
    // sizes.
    if (std::strncmp(cursor, "NOT_DEFINED", std::strlen("NOT_DEFINED")) == 0) {
        EndLine(cursor);
        Release();
        return ExpectKeyword(in, cursor, "}");
    }
    // The four sections must come in this order; any error ends the read with its code.
    if ((code = ReadPEData(in, cursor)) != kNoError) return code;
    if ((code = ReadExternalData(in, cursor)) != kNoError) return code;
    if ((code = ReadInternalData(in, cursor)) != kNoError) return code;
    if ((code = ReadEquationData(in, cursor)) != kNoError) return code;
    // When compile is set, equations the compiler refuses fail the whole read.
    if (compile && CompileEquations() != kLogicCompiled) {
        return SetReadError(in, kCannotCompileEquations, "EQUATIONS");
    }
    // The state starts at 0 and holds no plane until a step writes one.
    return ExpectKeyword(in, cursor, "}");
}

int D_LogicElem::ReadPEData(std::istream& in, char*& cursor) {
    int code = ExpectKeyword(in, cursor, "PE_DIMENSION:");
    if (code != kNoError) return code;
    int32_t px = 0, py = 0;
    if ((code = RecordReadResult(in, ParsePair(cursor, px, py), "PE_DIMENSION:")) != kNoError)
        return code;
    // The product cap keeps px × py, the count of PE-data names that follows, within int32.
    if (px < 1 || py < 1 || px > width || py > height || width % px != 0 || height % py != 0 ||
        static_cast<int64_t>(px) * py > std::numeric_limits<int32_t>::max()) {
        return SetReadError(in, kLogicDimensionError, "PE_DIMENSION:");
    }
    if ((code = ExpectKeywords(in, cursor, {"PE_DATA", "{", "NAMES", "{"})) != kNoError)
        return code;
    // Release runs only after the dimension is valid and the block has opened; it clears the names
    // this temporary may carry.
    Release();
    peX = px;
    peY = py;
    if ((code = ReadNames(in, cursor, static_cast<int64_t>(px) * py, peDataNames)) != kNoError) {
        return code;
    }
    peDataCount = Count(peDataNames);
    return ExpectKeywords(in, cursor, {"}", "}"});
}

int D_LogicElem::ReadExternalData(std::istream& in, char*& cursor) {
    int code = ReadNameBlock(in, cursor, "EXTERNAL_DATA", externalNames, externalCount);
    if (code != kNoError) return code;
    // n is taken after the name block so that the matrix check compares against the count actually
    // read.
    const int32_t n = externalCount;
    if ((code = ExpectKeyword(in, cursor, "}")) != kNoError) return code;
    if (n > 0) {
        // The dimension says how large a matrix to make for the rows that follow it.
        if ((code = ExpectKeywords(in, cursor, {"MATRIX", "{", "DIMENSION:"})) != kNoError)
            return code;
        int32_t w = 0, h = 0;
        if ((code = RecordReadResult(in, ParsePair(cursor, w, h), "DIMENSION:")) != kNoError)
            return code;
        // No more cycles than the largest plane has cells along a side: a corrupt count fails
        // before any matrix is made.
        if (w != n || h < 1 || h > kMaxPlaneSize) {
            return SetReadError(in, kBadMatrixDimension, "DIMENSION:");
        }
        auto matrix = std::make_unique<Matrix>(Matrix::MadeOnFirstUse(n, h));
        if ((code = matrix->ReadAfterDimension(in, cursor)) != kNoError) return code;
        externalData = std::move(matrix);
    }
    return ExpectKeyword(in, cursor, "}");
}

int D_LogicElem::ReadInternalData(std::istream& in, char*& cursor) {
    // Only names are stored; the state bits are not written, so a read element starts with all
    // internal bits at 0.
    int code = ReadNameBlock(in, cursor, "INTERNAL_DATA", internalNames, internalCount);
    if (code != kNoError) return code;
    return ExpectKeywords(in, cursor, {"}", "}"});
}

int D_LogicElem::ReadEquationData(std::istream& in, char*& cursor) {
    int32_t k = 0;
    int code = ExpectKeywords(in, cursor, {"EQUATION_DATA", "{"});
    if (code != kNoError) return code;
    if ((code = ReadNumber(in, cursor, 1, k)) != kNoError) return code;
    if ((code = ExpectKeywords(in, cursor, {"EQUATIONS", "{"})) != kNoError) return code;
    for (int32_t i = 0; i < k; i++) {
        EndLine(cursor);
        if ((code = ReadRequiredLine(in, cursor)) != kNoError) return code;
        if (std::strlen(cursor) > static_cast<size_t>(kMaxEquationLength)) {
            return SetReadError(in, kIdentifierTooLong, "EQUATIONS");
        }
        // The equations are appended to this temporary's empty list and kept as text; compiling is
        // left to ReadBlock.
        equations.push_back(ReadRestOfLine(cursor));
    }
    equationCount = k;
    if ((code = ExpectKeywords(in, cursor, {"}", "COMPUTE_PARALLEL:"})) != kNoError) return code;
    int parallel = 0;
    code = RecordReadResult(in, ParseOnOff(cursor, parallel), "COMPUTE_PARALLEL:");
    if (code != kNoError) return code;
    computeParallel = static_cast<int8_t>(parallel);
    return ExpectKeyword(in, cursor, "}");
}

bool D_LogicElem::FitsPlanes(const Matrix& in, const Matrix& out) const {
    // The input must match the plane exactly; the output may be larger, and its extra cells are
    // left alone.
    return in.GetDimX() == width && in.GetDimY() == height && out.GetDimX() >= width &&
           out.GetDimY() >= height;
}

void D_LogicElem::ClearInternal() {
    ClearStates();
}

int D_LogicElem::GetExternalCycle(const ALogicElem& element) const {
    // Unsigned arithmetic throughout.
    if (externalData == nullptr || element.GetClock() < 1) return 0;
    const int clock = element.GetClock() - 1;
    const SimTime period = GetClockPeriod(clock);
    const SimTime offset = GetClockOffset(clock);
    const SimTime now = GetElementUi().GetSimulationTime();
    // An unclocked element, a zero period, or a time before the clock's offset all use cycle 0.
    if (period == 0 || now < offset) return 0;
    const SimTime cycles = static_cast<SimTime>(externalData->GetDimY());
    // Example: period 4, offset 2, time 13 and ten rows give (13 − 2) / 4 = 2, and 2 mod 10 = 2,
    // so row 2 is used. The rows wrap around once the cycles pass the row count.
    return static_cast<int>(((now - offset) / period) % cycles);
}

void D_LogicElem::Simulate(ALogicElem& element) {
    if (peX <= 0 || peY <= 0 || equationCount == 0) return;
    const Matrix* in = element.GetInputPlane(0);
    Matrix* out = element.GetOutputPlane(0);
    if (in == nullptr || out == nullptr) return;
    // Data made for planes of another size (a header read for the modify window's copy
    // resizes the planes only) is not defined: its PEs would reach outside them.
    if (!FitsPlanes(*in, *out)) return;

    // The output is cleared first, so a cell that no equation writes reads 0; only input 0 and
    // output 0 are used.
    out->UnsetAll();
    const int perRow = width / peX;
    const int rows = height / peY;
    // The state planes are made by the first step whose equations reach them.
    const bool hasState = internalCount > 0 && UsesInternalData(compiledLists);
    std::vector<Matrix>* written = nullptr;
    if (hasState) {
        MakeStates();
        written = &currentState;
        if (computeParallel) {
            // ON reads the state of the start of the step and writes a copy of it, which shares
            // the words until an equation writes.
            nextState.resize(currentState.size(), Matrix(1, 1));
            for (size_t i = 0; i < currentState.size(); i++)
                nextState[i].Share(currentState[i]);
            written = &nextState;
        } else {
            // OFF reads what this step has written so far: the step computes in place.
            nextState.clear();
        }
    }
    LogicSources sources = {*in, peX, peY, nullptr, externalData.get(), 0};
    // Without state, sources.state stays null, so every internal operand reads 0.
    if (hasState) sources.state = &currentState;
    sources.cycle = GetExternalCycle(element);

    // A list cannot push more operands than it has records, so its size is a sufficient stack
    // depth.
    size_t depth = 1;
    for (const LogicOpList& list : compiledLists)
        depth = std::max(depth, list.size());
    // Kept between steps: a step allocates nothing once the stack is as deep as the equations.
    if (evaluationStack.size() < depth) evaluationStack.resize(depth);

    LogicSite pe = {0, 0, 0, 0, false, false, false, false};
    // PEs are visited row by row from row 0. With COMPUTE_PARALLEL OFF, a PE reads internal bits
    // that earlier PEs of the same step have already written.
    for (pe.row = 0; pe.row < rows; pe.row++) {
        pe.y0 = pe.row * peY;
        pe.top = pe.row == rows - 1;
        pe.bottom = pe.row == 0;
        for (pe.column = 0; pe.column < perRow; pe.column++) {
            pe.x0 = pe.column * peX;
            pe.right = pe.column == perRow - 1;
            pe.left = pe.column == 0;
            for (const LogicOpList& list : compiledLists) {
                if (list.empty()) continue;
                const int result = Evaluate(list, sources, pe, evaluationStack.data(), depth);
                const LogicOp& destination = list[0];
                // A PE-data destination writes cell (a, b) of the PE's block in the output. An
                // internal destination writes bit a of the PE in the state being written. Any
                // other kind is not written.
                if (destination.kind == kLogicPEData) {
                    out->SetBit(pe.x0 + destination.a, pe.y0 + destination.b, result);
                } else if (destination.kind == kLogicInternal && written != nullptr &&
                           destination.a >= 0 &&
                           static_cast<size_t>(destination.a) < written->size()) {
                    (*written)[static_cast<size_t>(destination.a)].SetBit(pe.column, pe.row,
                                                                          result);
                }
            }
        }
    }

    // The written state is the current one now.
    if (written == &nextState) currentState.swap(nextState);
}

ALogicElem::ALogicElem(Architecture* owner, int x, int y)
    : ElementOf(owner, x, y), externalDataWindow(nullptr), externalDataWindowWidth(280),
      externalDataWindowHeight(300), externalDataWindowZoom(100) {
    // A new logic element starts on clock 1; its external data is read by that clock's cycle.
    SetClock(1);
}

// The external-data window is not copied; the copy starts with none and keeps the window size and
// zoom.
ALogicElem::ALogicElem(const ALogicElem& other)
    : ElementOf(other), externalDataWindow(nullptr),
      externalDataWindowWidth(other.externalDataWindowWidth),
      externalDataWindowHeight(other.externalDataWindowHeight),
      externalDataWindowZoom(other.externalDataWindowZoom) {}

ALogicElem::~ALogicElem() {
    // Its own window; the element's other windows go with the data.
    CloseExternalDataWindow();
}

void ALogicElem::CreateData() {
    // The external-data window too edits the data that is being replaced.
    if (data != nullptr) CloseExternalDataWindow();
    ElementOf::CreateData();
}

void ALogicElem::OpenShowDataWindow(int index) {
    // Any index from 0 to the output count opens the all-outputs window (index 0); other indices
    // are ignored.
    if (index < 0 || index > GetOutputCount()) return;
    AElement::OpenShowDataWindow(0);
}

void ALogicElem::DimensionChanged() {
    // The window is closed before ElementOf rebuilds the data, so it never shows a matrix that has
    // gone.
    CloseExternalDataWindow();
    ElementOf::DimensionChanged();
}

void ALogicElem::ResetData() {
    // Reset clears only the internal state; the equations and external data stay.
    GetData().ClearInternal();
}

int ALogicElem::IsDefined() {
    if (data == nullptr) return 0;
    const Matrix* in = GetInputPlane(0);
    const Matrix* out = GetOutputPlane(0);
    // Data whose size no longer fits the planes counts as undefined, the same rule Simulate uses
    // to skip the step.
    if (in == nullptr || out == nullptr || !data->FitsPlanes(*in, *out)) return 0;
    return data->GetPEX() != 0 && data->GetPEY() != 0 && data->GetEquationCount() != 0 ? 1 : 0;
}

int ALogicElem::GetPEDimension(int& x, int& y) {
    // On failure x and y are left untouched.
    if (data == nullptr || data->GetPEX() == 0 || data->GetPEY() == 0) return 0;
    x = data->GetPEX();
    y = data->GetPEY();
    return 1;
}

void ALogicElem::OpenExternalDataWindow() {
    // At most one window is opened, and none when there are no external columns to show.
    if (externalDataWindow != nullptr) return;
    D_LogicElem& logic = GetData();
    if (logic.GetExternalCount() == 0 || logic.GetExternalData() == nullptr) return;
    externalDataWindow = GetElementUi().CreateView({kExternalDataView, this});
}

void ALogicElem::UpdateExternalDataWindow(const std::vector<int>& columns) {
    if (externalDataWindow == nullptr) return;
    D_LogicElem& logic = GetData();
    if (logic.GetExternalCount() > 0 && logic.GetExternalData() != nullptr) {
        // columns maps the window's column k to a matrix column; an empty list maps each column to
        // itself.
        std::vector<int> sources = columns;
        if (sources.empty()) {
            sources.resize(static_cast<size_t>(logic.GetExternalCount()));
            std::iota(sources.begin(), sources.end(), 0);
        }
        externalDataWindow->SetExternalData(logic.GetExternalData(), sources);
    } else {
        // External data that has gone also closes its window.
        CloseExternalDataWindow();
    }
}

void ALogicElem::CloseExternalDataWindow() {
    DeleteView(externalDataWindow);
}

void ALogicElem::DetachView(ElementView* view) {
    // The element forgets its own window before the base forgets the views it holds.
    if (view != nullptr && externalDataWindow == view) externalDataWindow = nullptr;
    AElement::DetachView(view);
}

void ALogicElem::SetExternalDataWindowSize(int wwidth, int wheight) {
    // The sizes are kept as 16-bit values.
    externalDataWindowWidth = static_cast<uint16_t>(wwidth);
    externalDataWindowHeight = static_cast<uint16_t>(wheight);
}

void ALogicElem::GetExternalDataWindowSize(int& wwidth, int& wheight) const {
    wwidth = externalDataWindowWidth;
    wheight = externalDataWindowHeight;
}

void ALogicElem::TakeData(std::unique_ptr<D_LogicElem> read) {
    // The external-data window edits the matrix that is being replaced.
    CloseExternalDataWindow();
    ElementOf::TakeData(std::move(read));
    // The show-data windows are redrawn so that they show the data just taken.
    RedrawShowDataWindows();
}

void ALogicElem::Simulate() {
    // The data step writes the output before the base tail runs.
    GetData().Simulate(*this);
    AElement::Simulate();
}
