/*
 * Writes and reads the one setting an output element's file block holds, the depth of its plane
 * list, and clears the recorded planes on reset.
 */
#include "model/elements/AOutputElem.h"

#include <iostream>
#include <istream>
#include <ostream>

#include "model/elements/ElementType.h"
#include "model/elements/ElementUi.h"
#include "model/format/ParseError.h"
#include "model/format/TextFormat.h"

int D_OutputElem::Write(std::ostream& out, int level) {
    Indent(out, level) << "LOGICAL_DATA {\n";
    Indent(out, level + 1) << "NUMBER_PLANES: " << planes.GetCount() << '\n';
    Indent(out, level) << "}\n";
    return FinishWrite(out);
}

int D_OutputElem::Read(std::istream& in) {
    char* cursor = EmptyCursor();
    int code;
    // The empty cursor makes the first keyword read a fresh line.
    if ((code = ExpectKeywords(in, cursor, {"LOGICAL_DATA", "{"})) != kNoError) return code;
    if ((code = ExpectKeyword(in, cursor, "NUMBER_PLANES:")) != kNoError) return code;
    int32_t depth = 0;
    if ((code = ParseInt(cursor, depth)) != kNoError) {
        return SetReadError(in, code, "NUMBER_PLANES:");
    }
    // ParseInt saturates, so an overlong number arrives as INT32_MAX and fails the range check
    // below.
    if (depth <= 0) return SetReadError(in, kOutputNotEnoughPlanes, "NUMBER_PLANES:");
    // A plane list is at most that deep; its planes cost nothing until one is recorded.
    if (depth > kMaxPlaneCount) return SetReadError(in, kNumberOutOfRange, "NUMBER_PLANES:");
    if ((code = ExpectKeyword(in, cursor, "}")) != kNoError) return code;
    // The list is rebuilt at the new depth with its current width and height, replacing what it
    // held.
    planes = PlaneList(planes.GetWidth(), planes.GetHeight(), depth);
    return kNoError;
}

void AOutputElem::ResetData() {
    GetData().GetPlaneList().ClearAll();
    FinishResetData();
}
