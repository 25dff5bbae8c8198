/*
 * Keeps a ring of equal-size bit planes sparsely: only planes with a set cell live in a map keyed
 * by array index, and any index not in the map reads as the one all-zero matrix made on first use.
 * Logical plane k is array index (position + k) mod count, so the bit and view accessors translate
 * through ArrayIndex, while storage, insertion and removal work on array indices. Writes reach
 * planes through HeldPlane, which adds an entry on demand, and Store, which drops an entry whose
 * plane ends up all zero. Read builds its map aside and swaps it in only after the whole block has
 * parsed.
 */
#include "model/data/PlaneList.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "model/format/ParseError.h"
#include "model/format/TextFormat.h"

namespace {

// The logical plane of an array index.
int LogicalOf(int index, int position, int count) {
    // Adding count keeps the left side non-negative before the modulo, given index and position in
    // 0..count-1: with count 5 and position 3, index 1 gives (1 - 3 + 5) % 5 = 3.
    return (index - position + count) % count;
}

// Whether row j of the view has a set cell.
bool RowHasCell(const Matrix& view, int j) {
    for (int x = 0; x < view.GetDimX(); ++x) {
        if (view(x, j)) return true;
    }
    return false;
}

} // namespace

// The parameters shadow the members here, so zero is built from this->width and this->height, the
// clamped sizes, not from the raw arguments.
PlaneList::PlaneList(int width, int height, int count)
    : width(std::max(width, 1)), height(std::max(height, 1)),
      count(std::clamp(count, 1, kMaxPlaneCount)),
      zero(Matrix::MadeOnFirstUse(this->width, this->height)), position(0) {}

// zero depends only on width and height, so it is replaced only when the size changes.
PlaneList& PlaneList::operator=(const PlaneList& other) {
    if (this == &other) return *this;
    if (width != other.width || height != other.height) {
        width = other.width;
        height = other.height;
        zero = other.zero;
    }
    count = other.count;
    held = other.held;
    position = other.position;
    return *this;
}

const Matrix& PlaneList::PlaneAt(int index) const {
    const auto found = held.find(index);
    return found != held.end() ? found->second : zero;
}

Matrix& PlaneList::HeldPlane(int index) {
    auto found = held.find(index);
    if (found == held.end()) {
        // A new entry starts as an all-zero plane made on first use, so holding it costs no words
        // until it is written.
        found = held.emplace(index, Matrix::MadeOnFirstUse(width, height)).first;
    }
    return found->second;
}

void PlaneList::Store(int index, const Matrix& plane) {
    // An all-zero source erases the entry instead of storing it, so a held plane has a set cell
    // when stored.
    if (plane.IsZero()) {
        held.erase(index);
    } else if (plane.GetDimX() == width && plane.GetDimY() == height) {
        // Shared with the source until either is written, as a copy would be.
        HeldPlane(index).Share(plane);
    } else {
        // Keeps every plane at the list's size whatever the size of the source.
        Matrix& to = HeldPlane(index);
        to.CopyOverlap(plane);
        // The overlap may have left only zero cells, for instance when a smaller source clears a
        // held plane, so the check runs again after the copy.
        if (to.IsZero()) held.erase(index);
    }
}

void PlaneList::MoveIndices(int index, int delta) {
    std::map<int32_t, Matrix> moved;
    // Entries from index on are taken out first and merged back afterwards, so a moved key never
    // meets one still waiting to move: keys {1, 4} with MoveIndices(2, 3) become {1, 7}.
    for (auto it = held.lower_bound(index); it != held.end();) {
        moved.emplace(it->first + delta, std::move(it->second));
        it = held.erase(it);
    }
    held.merge(moved);
}

void PlaneList::DeletePlanes() {
    held.clear();
    count = 1;
    position = 0;
}

void PlaneList::ClearAll() {
    held.clear();
}

int PlaneList::GetBit(int x, int y, int k) const {
    if (!IsLogicalPlane(k)) return 0;
    return PlaneAt(ArrayIndex(k))(x, y);
}

void PlaneList::SetBit(int x, int y, int k, int value) {
    if (!IsLogicalPlane(k)) return;
    const int index = ArrayIndex(k);
    // Writing 0 into a plane not held changes nothing, so no entry is created for it.
    if (value == 0 && held.count(index) == 0) return;
    HeldPlane(index).SetBit(x, y, value);
}

Matrix PlaneList::GetXYPlane(int k) const {
    if (!IsLogicalPlane(k)) return zero;
    return PlaneAt(ArrayIndex(k));
}

void PlaneList::SetXYPlane(const Matrix& plane, int k) {
    if (IsLogicalPlane(k)) Store(ArrayIndex(k), plane);
}

Matrix PlaneList::GetXZPlane(int y) const {
    Matrix view(width, count);
    // Only held planes are walked; the view starts all zero, so rows of planes not held need no
    // work.
    for (const auto& [index, plane] : held) {
        const int j = LogicalOf(index, position, count);
        for (int x = 0; x < width; ++x)
            view.SetBit(x, j, plane(x, y));
    }
    return view;
}

void PlaneList::SetXZPlane(const Matrix& view, int y) {
    if (y < 0 || y >= height) return;
    for (int j = 0; j < count; ++j) {
        const int index = ArrayIndex(j);
        // A plane not held is skipped when its row of the view is empty, so writing an all-zero
        // view creates no entries.
        if (held.count(index) == 0 && !RowHasCell(view, j)) continue;
        Matrix& plane = HeldPlane(index);
        for (int x = 0; x < width; ++x)
            plane.SetBit(x, y, view(x, j));
    }
}

Matrix PlaneList::GetYZPlane(int x) const {
    Matrix view(height, count);
    for (const auto& [index, plane] : held) {
        const int j = LogicalOf(index, position, count);
        for (int k = 0; k < height; ++k)
            view.SetBit(k, j, plane(x, k));
    }
    return view;
}

void PlaneList::SetYZPlane(const Matrix& view, int x) {
    if (x < 0 || x >= width) return;
    for (int j = 0; j < count; ++j) {
        const int index = ArrayIndex(j);
        if (held.count(index) == 0 && !RowHasCell(view, j)) continue;
        Matrix& plane = HeldPlane(index);
        for (int k = 0; k < height; ++k)
            plane.SetBit(x, k, view(k, j));
    }
}

void PlaneList::Push(const Matrix& plane) {
    Store(position, plane);
    position = (position + 1) % count;
}

int PlaneList::InsertPlanes(int n, int index) {
    // The count check is written as n > kMaxPlaneCount - count so that it cannot overflow int.
    if (index < 0 || index > count || n < 0 || n > kMaxPlaneCount - count) {
        std::cerr << "PlaneList::InsertPlanes: cannot insert " << n << " planes at " << index
                  << " into " << count << "\n";
        return count;
    }
    MoveIndices(index, n);
    count += n;
    return count;
}

int PlaneList::RemovePlanes(int n, int index) {
    if (index < 0 || index >= count || n < 0) {
        std::cerr << "PlaneList::RemovePlanes: cannot remove " << n << " planes at " << index
                  << " from " << count << "\n";
        return count;
    }
    n = std::min(n, count - index);
    // Keeping one plane keeps count at least 1, which every modulo by count relies on.
    if (n == count) n = count - 1; // the last remaining plane stays
    // Planes in [index, index + n) are erased before the later ones shift down, so the shifted
    // keys land on free slots: count 5, RemovePlanes(3, 3) clamps n to 2, erases keys 3 and 4, and
    // leaves count 3, so a position of 4 becomes 2.
    held.erase(held.lower_bound(index), held.lower_bound(index + n));
    MoveIndices(index + n, -n);
    count -= n;
    if (position >= count) position = count - 1;
    return count;
}

int PlaneList::Write(std::ostream& out, int level) {
    Indent(out, level) << "XY_PLANE_DATA {\n";
    Indent(out, level + 1) << "NUMBER: " << count << "\n";
    Indent(out, level + 1) << "PLANES {\n";
    for (int k = 0; k < count; ++k) {
        const auto found = held.find(ArrayIndex(k));
        // Planes are written in logical order; a plane not held is written as the zero plane.
        Matrix& plane = found != held.end() ? found->second : zero;
        const int result = plane.Write(out, level + 2, nullptr);
        if (result != kNoError) return result;
    }
    Indent(out, level + 1) << "}\n";
    Indent(out, level) << "}\n";
    return FinishWrite(out);
}

int PlaneList::Read(std::istream& in) {
    char* cursor = EmptyCursor();
    int result;
    if ((result = ExpectKeywords(in, cursor, {"XY_PLANE_DATA", "{"})) != kNoError) return result;
    if ((result = ExpectKeyword(in, cursor, "NUMBER:")) != kNoError) return result;
    int32_t number = 0;
    if ((result = ParseInt(cursor, number)) != kNoError) return SetReadError(in, result, "NUMBER:");
    if (number <= 0) return SetReadError(in, kNotEnoughPlanes, "NUMBER:");
    if (number > kMaxPlaneCount) return SetReadError(in, kNumberOutOfRange, "NUMBER:");
    if ((result = ExpectKeywords(in, cursor, {"PLANES", "{"})) != kNoError) return result;

    // Planes are kept as they are read, and only those with a set cell, so that a large NUMBER
    // costs nothing until its planes exist.
    std::map<int32_t, Matrix> read;
    for (int32_t i = 0; i < number; ++i) {
        Matrix plane = Matrix::MadeOnFirstUse(width, height);
        if ((result = plane.Read(in, nullptr)) != kNoError) return result;
        if (!plane.IsZero()) read.emplace(i, std::move(plane));
    }
    EndLine(cursor); // the matrix readers have replaced the line
    if ((result = ExpectKeyword(in, cursor, "}")) != kNoError) return result;
    if ((result = ExpectKeyword(in, cursor, "}")) != kNoError) return result;
    // held, count and position change only here, after both closing braces were read, so any
    // earlier return leaves them as they were.
    held.swap(read);
    count = number;
    position = 0;
    return kNoError;
}
