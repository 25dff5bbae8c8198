/*
 * Tests a ring of equal-sized bit planes in which the position names the array entry that is
 * logical plane 0. Push writes there and moves on, and bits, views, reads and writes all go in
 * logical order from that position. Numbered and Order build and print small lists whose planes
 * hold digits, so each test can state its ring order as a string. Failed reads must leave the list
 * as it was, and inserts, removals and planes of another size are checked at their limits.
 * EveryPlane, a reference stack holding every plane, replays every step and must give the same
 * planes, count and position.
 */
#include "model/data/PlaneList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/format/ParseError.h"

namespace {

// A 3 x 1 plane list whose array entry i holds the number i + 1, column 0 the lowest bit.
PlaneList Numbered(int count) {
    // Planes are 3 wide and 1 high, so each holds a three-bit number; for count 3 the array holds
    // 1, 2 and 3, which read as 100, 010 and 110 with column 0 first.
    PlaneList list(3, 1, count);
    for (int i = 0; i < count; ++i) {
        for (int bit = 0; bit < 3; ++bit)
            list.SetBit(bit, 0, i, ((i + 1) >> bit) & 1);
    }
    return list;
}

// The numbers of the planes in logical order.
std::string Order(const PlaneList& list) {
    std::string text;
    // k is logical: GetBit reads the entry position + k around the ring, so after one Push on
    // Numbered(3) this gives "231".
    for (int k = 0; k < list.GetCount(); ++k) {
        int number = 0;
        for (int bit = 0; bit < 3; ++bit)
            number |= list.GetBit(bit, 0, k) << bit;
        // Three bits give at most 7, so every number fits in one digit.
        text += static_cast<char>('0' + number);
    }
    return text;
}

// Planes are written in logical order: this is Numbered(3) at position 2, so the planes 3, 1 and 2
// appear as 110, 100 and 010.
const char* const kThreePlanes = R"(XY_PLANE_DATA {
  NUMBER: 3
  PLANES {
    MATRIX {
      DIMENSION: (3,1)
      DATA {
        110
      }
    }
    MATRIX {
      DIMENSION: (3,1)
      DATA {
        100
      }
    }
    MATRIX {
      DIMENSION: (3,1)
      DATA {
        010
      }
    }
  }
}
)";

TEST(PlaneList, WritesFromTheCurrentPositionAndReadsBackInThatOrder) {
    PlaneList list = Numbered(3); // array: 1, 2, 3
    // Pushing the current plane back into its own entry leaves every plane as it was and only
    // moves the position on by one.
    list.Push(list.GetXYPlane(0));
    list.Push(list.GetXYPlane(0)); // position 2: logical order 3, 1, 2
    ASSERT_EQ(list.GetPosition(), 2);
    ASSERT_EQ(Order(list), "312");
    std::ostringstream out;
    ClearParseError();
    ASSERT_EQ(list.Write(out, 0), kNoError);
    EXPECT_EQ(out.str(), kThreePlanes);

    std::istringstream in(out.str());
    PlaneList back(3, 1, 1);
    // The list was made with one plane and takes the three it reads, starting at position 0 with
    // the planes in the order they were written.
    ASSERT_EQ(back.Read(in), kNoError);
    EXPECT_EQ(back.GetPosition(), 0);
    EXPECT_EQ(Order(back), "312");
    std::ostringstream again;
    ASSERT_EQ(back.Write(again, 0), kNoError);
    // Writing the read list gives the same text, so a write and a read lose nothing.
    EXPECT_EQ(again.str(), out.str());
}

TEST(PlaneList, WritesNestedAtItsLevel) {
    PlaneList list(1, 1, 1);
    std::ostringstream out;
    ClearParseError();
    // Each level indents by two spaces, which holds for the block and for every line inside it.
    ASSERT_EQ(list.Write(out, 1), kNoError);
    EXPECT_EQ(out.str(), "  XY_PLANE_DATA {\n"
                         "    NUMBER: 1\n"
                         "    PLANES {\n"
                         "      MATRIX {\n"
                         "        DIMENSION: (1,1)\n"
                         "        DATA {\n"
                         "          0\n"
                         "        }\n"
                         "      }\n"
                         "    }\n"
                         "  }\n");
}

// One malformed input and what it must raise: the code, the line the parse error records, and the
// keyword recorded as its token, or null where none is.
struct ReadCase {
    const char* name;
    const char* input;
    int code;
    int line;
    const char* token;
};

const char* const kOnePlane = "MATRIX {\n DIMENSION: (3,1)\n DATA {\n  100\n }\n}\n";

const ReadCase kReadErrors[] = {
    {"empty", "", kUnexpectedEof, 0, nullptr},
    {"other block", "PLANE_DATA {\n", kKeywordExpected, 1, "XY_PLANE_DATA"},
    {"no number", "XY_PLANE_DATA {\n  COUNT: 1\n", kKeywordExpected, 2, "NUMBER:"},
    {"zero planes", "XY_PLANE_DATA {\n  NUMBER: 0\n", kNotEnoughPlanes, 2, "NUMBER:"},
    {"negative", "XY_PLANE_DATA {\n  NUMBER: -2\n", kNotEnoughPlanes, 2, "NUMBER:"},
    {"too many", "XY_PLANE_DATA {\n  NUMBER: 1000001\n", kNumberOutOfRange, 2, "NUMBER:"},
    {"saturated", "XY_PLANE_DATA {\n  NUMBER: 99999999999\n", kNumberOutOfRange, 2, "NUMBER:"},
    {"not a number", "XY_PLANE_DATA {\n  NUMBER: x\n", kUnexpectedChar, 2, "NUMBER:"},
    {"number missing", "XY_PLANE_DATA {\n  NUMBER:\n", kUnexpectedEol, 2, "NUMBER:"},
    {"no planes keyword", "XY_PLANE_DATA {\n  NUMBER: 1\n  {\n", kKeywordExpected, 3, "PLANES"},
    {"plane of other size",
     "XY_PLANE_DATA {\n NUMBER: 1\n PLANES {\n  MATRIX {\n   DIMENSION: (4,1)\n", kDimensionError,
     5, "DIMENSION:"},
    {"fewer planes than said",
     "XY_PLANE_DATA {\n NUMBER: 2\n PLANES {\nMATRIX {\n DIMENSION: (3,1)\n DATA {\n  010\n }\n}\n"
     " }\n}\n",
     kKeywordExpected, 10, "MATRIX"},
    {"more planes than said",
     "XY_PLANE_DATA {\n NUMBER: 1\n PLANES {\nMATRIX {\n DIMENSION: (3,1)\n DATA {\n  010\n }\n}\n"
     "MATRIX {\n",
     kKeywordExpected, 10, "}"},
    {"end after planes",
     "XY_PLANE_DATA {\n NUMBER: 1\n PLANES {\nMATRIX {\n DIMENSION: (3,1)\n DATA {\n  010\n }\n}\n"
     " }\n",
     kUnexpectedEof, 10, nullptr},
    {"a huge number with no planes", "XY_PLANE_DATA {\n NUMBER: 1000000\n PLANES {\n",
     kUnexpectedEof, 3, nullptr},
};

TEST(PlaneList, ReadReportsTheFirstErrorAndKeepsTheList) {
    for (const ReadCase& c : kReadErrors) {
        SCOPED_TRACE(c.name);
        ClearParseError();
        std::istringstream in(c.input);
        // Position 1 gives the logical order 2, 3, 1, so any change a failed read made to planes,
        // count or position would show in the checks below.
        PlaneList list = Numbered(3);
        list.Push(list.GetXYPlane(0));
        EXPECT_EQ(list.Read(in), c.code);
        // The failure is also kept as the parse error state, which is cleared at the start of each
        // case.
        EXPECT_EQ(GetParseError(), c.code);
        EXPECT_EQ(GetParseErrorLine(), c.line);
        if (c.token) {
            EXPECT_STREQ(GetParseErrorToken(), c.token);
        } else {
            EXPECT_EQ(GetParseErrorToken(), nullptr);
        }
        EXPECT_EQ(list.GetCount(), 3);
        EXPECT_EQ(list.GetPosition(), 1);
        EXPECT_EQ(Order(list), "231");
    }
}

TEST(PlaneList, ReadAcceptsALastLineWithoutLineFeed) {
    // The closing brace is the last character, with no line feed after it.
    const std::string text =
        std::string("XY_PLANE_DATA {\n NUMBER: 1\n PLANES {\n") + kOnePlane + " }\n}";
    std::istringstream in(text);
    ClearParseError();
    // Four planes are made and one is read, so the count comes from NUMBER.
    PlaneList list(3, 1, 4);
    ASSERT_EQ(list.Read(in), kNoError);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Order(list), "1");
}

TEST(PlaneList, NeverHoldsFewerThanOnePlane) {
    // A request for zero planes still makes one.
    EXPECT_EQ(PlaneList(4, 4, 0).GetCount(), 1);
    PlaneList list = Numbered(3);
    list.DeletePlanes();
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Order(list), "0");
}

// One call of RemovePlanes(n, index) on Numbered(count) after position pushes; index counts array
// entries, not logical planes.
struct RemoveCase {
    int count;
    int position;
    int n;
    int index;
    int newCount;
    int newPosition;
    const char* arrayOrder; // the remaining planes' numbers in array order
};

// In the third case the array 1, 2, 3 at position 2 loses entry 0, the number 1. Position 2 is
// then past the new last entry, so it falls to 1.
const RemoveCase kRemovals[] = {
    {4, 0, 5, 1, 1, 0, "1"},    // beyond the end: only up to the end
    {4, 0, 4, 0, 1, 0, "4"},    // the last remaining plane stays
    {3, 2, 1, 0, 2, 1, "23"},   // the position falls back to the last plane
    {3, 0, 0, 1, 3, 0, "123"},  // nothing
    {3, 0, 1, 3, 3, 0, "123"},  // index beyond the list: refused
    {3, 0, 1, -1, 3, 0, "123"}, // negative index: refused
    {3, 0, -2, 0, 3, 0, "123"}, // negative count: refused
};

TEST(PlaneList, RemovePlanesKeepsAtLeastOne) {
    for (const RemoveCase& c : kRemovals) {
        SCOPED_TRACE(::testing::Message() << c.n << " at " << c.index << " of " << c.count);
        PlaneList list = Numbered(c.count);
        for (int i = 0; i < c.position; ++i)
            list.Push(list.GetXYPlane(0));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(list.RemovePlanes(c.n, c.index), c.newCount);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(list.GetCount(), c.newCount);
        EXPECT_EQ(list.GetPosition(), c.newPosition);
        // Pushing the current plane back rotates the ring without changing planes, until position
        // 0, where logical order is array order.
        while (list.GetPosition() != 0)
            list.Push(list.GetXYPlane(0));
        EXPECT_EQ(Order(list), c.arrayOrder);
    }
}

TEST(PlaneList, InsertPlanesAddsEmptyPlanesBeforeAnIndex) {
    PlaneList list = Numbered(3);
    list.Push(list.GetXYPlane(0)); // position 1
    // Two zero planes go before array entry 1, giving 1, 0, 0, 2, 3. The position still names
    // entry 1, so the logical order is 0, 0, 2, 3, 1.
    EXPECT_EQ(list.InsertPlanes(2, 1), 5);
    EXPECT_EQ(list.GetPosition(), 1);
    EXPECT_EQ(Order(list), "00231");
    // An index equal to the count appends at the end.
    EXPECT_EQ(list.InsertPlanes(1, 5), 6);
    ::testing::internal::CaptureStderr();
    // An index past the end, a negative count, or a total above kMaxPlaneCount is refused, and the
    // count stays 6 with a message on standard error.
    EXPECT_EQ(list.InsertPlanes(1, 7), 6);
    EXPECT_EQ(list.InsertPlanes(-1, 0), 6);
    EXPECT_EQ(list.InsertPlanes(kMaxPlaneCount, 0), 6);
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
}

TEST(PlaneList, PushWritesTheCurrentPlaneAndAdvances) {
    PlaneList list = Numbered(2);
    list.Push(list.GetXYPlane(0));
    ASSERT_EQ(list.GetPosition(), 1);
    // The third argument fills every cell, so all three bits are set and the plane reads as 7.
    Matrix seven(3, 1, 1);
    list.Push(seven);
    // Advancing past the last entry wraps to 0.
    EXPECT_EQ(list.GetPosition(), 0);
    EXPECT_EQ(Order(list), "17");
}

TEST(PlaneList, ViewsCutTheBlockAlongEachAxis) {
    PlaneList list(16, 8, 4);
    list.SetBit(3, 5, 2, 1);
    // The XZ view at y 5 is as wide as a plane and as high as the count; its cell (x, k) is the
    // list's (x, 5, k).
    const Matrix xz = list.GetXZPlane(5);
    EXPECT_EQ(xz.GetDimX(), 16);
    EXPECT_EQ(xz.GetDimY(), 4);
    EXPECT_EQ(xz(3, 2), 1);
    // The YZ view at x 3 holds at its cell (y, k) the list's (3, y, k).
    const Matrix yz = list.GetYZPlane(3);
    EXPECT_EQ(yz.GetDimX(), 8);
    EXPECT_EQ(yz.GetDimY(), 4);
    EXPECT_EQ(yz(5, 2), 1);

    Matrix column(8, 4);
    column.SetBit(7, 0, 1);
    // Writing the YZ view back at x 10 sets (10, 7, 0) from its cell (7, 0), while (3, 5, 2) lies
    // at another x and is untouched.
    list.SetYZPlane(column, 10);
    EXPECT_EQ(list.GetBit(10, 7, 0), 1);
    EXPECT_EQ(list.GetBit(3, 5, 2), 1);
    Matrix row(16, 4);
    row.SetBit(15, 3, 1);
    list.SetXZPlane(row, 5);
    EXPECT_EQ(list.GetBit(15, 5, 3), 1);
    EXPECT_EQ(list.GetBit(3, 5, 2), 0); // the whole row of every plane was replaced

    Matrix plane(16, 8, 1);
    list.SetXYPlane(plane, 1);
    EXPECT_EQ(list.GetXYPlane(1), plane);
}

TEST(PlaneList, ViewsFollowTheRingPosition) {
    PlaneList list = Numbered(3);
    list.Push(list.GetXYPlane(0));
    const Matrix xz = list.GetXZPlane(0); // rows: logical planes 2, 3, 1
    // Row 0 is the number 2, 010, and row 2 is the number 1, 100.
    EXPECT_EQ(xz(0, 0), 0);
    EXPECT_EQ(xz(1, 0), 1);
    EXPECT_EQ(xz(0, 2), 1);
}

TEST(PlaneList, OutsideTheStackReadsZeroAndWritesNothing) {
    PlaneList list(2, 2, 2);
    // Plane indices 2 and -1 both lie outside a two-plane list.
    list.SetBit(0, 0, 2, 1);
    list.SetBit(0, 0, -1, 1);
    EXPECT_EQ(list.GetBit(0, 0, 2), 0);
    EXPECT_EQ(list.GetBit(0, 0, -1), 0);
    EXPECT_EQ(list.GetXYPlane(5), Matrix(2, 2));
}

TEST(PlaneList, PlanesKeepTheListsSize) {
    PlaneList list(2, 2, 1);
    // The 5 by 5 plane is cut to the list's 2 by 2.
    list.SetXYPlane(Matrix(5, 5, 1), 0);
    // With one plane, Push writes entry 0 and wraps back to it. The 1 by 1 plane sets (0, 0) and
    // leaves the rest clear, so (1, 1), which the larger plane had set, reads 0.
    list.Push(Matrix(1, 1, 1));
    EXPECT_EQ(list.GetXYPlane(0).GetDimX(), 2);
    EXPECT_EQ(list.GetXYPlane(0).GetDimY(), 2);
    EXPECT_EQ(list.GetBit(0, 0, 0), 1);
    EXPECT_EQ(list.GetBit(1, 1, 0), 0);
}

TEST(PlaneList, AssignmentCopiesBitsAndPosition) {
    PlaneList source = Numbered(3);
    source.Push(source.GetXYPlane(0));
    // The target has the source's size, then another size and count, then is itself; each time it
    // ends with the source's size, planes and position.
    PlaneList same(3, 1, 3);
    same = source;
    EXPECT_EQ(same.GetPosition(), 1);
    EXPECT_EQ(Order(same), "231");
    PlaneList other(7, 7, 1);
    other = source;
    EXPECT_EQ(other.GetWidth(), 3);
    EXPECT_EQ(other.GetCount(), 3);
    EXPECT_EQ(Order(other), "231");
    const PlaneList& self = other;
    other = self;
    EXPECT_EQ(Order(other), "231");
    PlaneList copy(source);
    EXPECT_EQ(copy.GetPosition(), 1);
}

} // namespace

namespace {

// A stack that holds every plane, as the list behaved before it held only planes with a set
// cell: what each step must give.
struct EveryPlane {
    // Planes in array order; as in the list, position is the array entry of logical plane 0.
    std::vector<Matrix> planes;
    int position = 0;

    // Logical plane k wraps around the ring: with 7 planes at position 3, k = 5 is entry 1.
    Matrix& Logical(int k) { return planes[(position + k) % planes.size()]; }
    // Only the upper bound is checked, since every step here passes a k of 0 or more.
    bool Has(int k) const { return k < static_cast<int>(planes.size()); }
    // Follows the removal cases: an index past the end does nothing and n is cut to the planes
    // from index on. Removing all keeps the last one, and a position past the new end falls to the
    // last entry.
    void Remove(int n, int index) {
        const int count = static_cast<int>(planes.size());
        if (index >= count) return;
        n = std::min(n, count - index);
        if (n == count) n = count - 1;
        planes.erase(planes.begin() + index, planes.begin() + index + n);
        position = std::min(position, static_cast<int>(planes.size()) - 1);
    }
    // A plane of the list's size replaces the entry; one of another size is copied through the
    // overlap, as the list cuts such planes.
    void Store(Matrix& to, const Matrix& from) {
        if (to.GetDimX() == from.GetDimX() && to.GetDimY() == from.GetDimY()) {
            to = from;
        } else {
            to.CopyOverlap(from);
        }
    }
};

// A plane of the list's size with the cells of a seed set.
Matrix Seeded(int seed, int width = 5, int height = 3) {
    // Row-major index i sets cell (i % width, i / width); for seed 1 and width 5, i = 2, 7 and 12
    // pass, a column at x 2 in each of three rows.
    Matrix plane(width, height);
    for (int i = 0; i < width * height; ++i) {
        if ((i * 7 + seed) % 5 == 0) plane.SetBit(i % width, i / width, 1);
    }
    return plane;
}

// One step, done both to the list and to the reference stack.
struct ListStep {
    const char* name;
    std::function<void(PlaneList&)> list;
    std::function<void(EveryPlane&)> every;
};

} // namespace

// Holding only the planes with a set cell changes nothing a caller sees: every step on the list
// gives the planes, count and position a stack of every plane gives.
TEST(PlaneList, EveryStepActsAsOnAStackThatHoldsEveryPlane) {
    // The steps capture this by reference, so it must outlive them, as it does being declared
    // before them.
    const Matrix zero(5, 3);
    const ListStep kSteps[] = {
        {"SetBit", [](PlaneList& l) { l.SetBit(1, 2, 3, 1); },
         [](EveryPlane& e) {
             // Plane 3 exists only while the count is above 3, and a removal can bring it down to
             // 1.
             if (e.Has(3)) e.Logical(3).SetBit(1, 2, 1);
         }},
        {"Push", [](PlaneList& l) { l.Push(Seeded(1)); },
         [](EveryPlane& e) {
             e.Store(e.planes[e.position], Seeded(1));
             // The position wraps to 0 after the last entry, as the list's Push does.
             e.position = (e.position + 1) % e.planes.size();
         }},
        {"Push of zero", [&](PlaneList& l) { l.Push(zero); },
         [&](EveryPlane& e) {
             e.Store(e.planes[e.position], zero);
             e.position = (e.position + 1) % e.planes.size();
         }},
        {"SetXYPlane", [](PlaneList& l) { l.SetXYPlane(Seeded(2), 4); },
         [](EveryPlane& e) {
             if (e.Has(4)) e.Store(e.Logical(4), Seeded(2));
         }},
        {"SetXYPlane of another size", [](PlaneList& l) { l.SetXYPlane(Seeded(3, 2, 7), 1); },
         [](EveryPlane& e) {
             if (e.Has(1)) e.Store(e.Logical(1), Seeded(3, 2, 7));
         }},
        {"SetXYPlane of zero", [&](PlaneList& l) { l.SetXYPlane(zero, 0); },
         [&](EveryPlane& e) { e.Store(e.Logical(0), zero); }},
        {"SetBit clearing", [](PlaneList& l) { l.SetBit(1, 2, 3, 0); },
         [](EveryPlane& e) {
             if (e.Has(3)) e.Logical(3).SetBit(1, 2, 0);
         }},
        {"InsertPlanes", [](PlaneList& l) { l.InsertPlanes(2, 1); },
         [](EveryPlane& e) { e.planes.insert(e.planes.begin() + 1, 2, Matrix(5, 3)); }},
        {"SetXZPlane", [](PlaneList& l) { l.SetXZPlane(Seeded(4, 5, l.GetCount()), 1); },
         [](EveryPlane& e) {
             // The view is as high as the count, so row j belongs to logical plane j and replaces
             // that plane's row at y 1.
             const Matrix view = Seeded(4, 5, static_cast<int>(e.planes.size()));
             for (size_t j = 0; j < e.planes.size(); ++j) {
                 for (int x = 0; x < 5; ++x)
                     e.Logical(static_cast<int>(j)).SetBit(x, 1, view(x, static_cast<int>(j)));
             }
         }},
        {"SetYZPlane", [](PlaneList& l) { l.SetYZPlane(Seeded(5, 3, l.GetCount()), 4); },
         [](EveryPlane& e) {
             // Row j's cell (k, j) sets x 4, y k of logical plane j.
             const Matrix view = Seeded(5, 3, static_cast<int>(e.planes.size()));
             for (size_t j = 0; j < e.planes.size(); ++j) {
                 for (int k = 0; k < 3; ++k)
                     e.Logical(static_cast<int>(j)).SetBit(4, k, view(k, static_cast<int>(j)));
             }
         }},
        {"RemovePlanes", [](PlaneList& l) { l.RemovePlanes(2, 3); },
         [](EveryPlane& e) { e.Remove(2, 3); }},
        {"RemovePlanes at the end", [](PlaneList& l) { l.RemovePlanes(9, 4); },
         [](EveryPlane& e) { e.Remove(9, 4); }},
        {"RemovePlanes of all", [](PlaneList& l) { l.RemovePlanes(99, 0); },
         [](EveryPlane& e) { e.Remove(99, 0); }},
        {"copy", [](PlaneList& l) { l = PlaneList(l); }, [](EveryPlane&) {}},
        {"ClearAll", [](PlaneList& l) { l.ClearAll(); },
         [](EveryPlane& e) {
             for (Matrix& plane : e.planes)
                 plane.UnsetAll();
         }},
        {"DeletePlanes", [](PlaneList& l) { l.DeletePlanes(); },
         [&](EveryPlane& e) {
             // DeletePlanes leaves one zero plane at position 0.
             e.planes.assign(1, zero);
             e.position = 0;
         }},
    };
    // Every step after every prefix of the others, from a list with planes set and its position
    // inside the ring.
    for (size_t first = 0; first < std::size(kSteps); ++first) {
        // Seven planes with three pushed, so every run starts at position 3, inside the ring, with
        // four zero planes after the set ones.
        PlaneList list(5, 3, 7);
        EveryPlane every;
        every.planes.assign(7, zero);
        for (int i = 0; i < 3; ++i) {
            list.Push(Seeded(10 + i));
            every.Store(every.planes[every.position], Seeded(10 + i));
            every.position++;
        }
        for (size_t n = 0; n < std::size(kSteps); ++n) {
            // Each run starts at a different step and wraps around the array, so each step is
            // tried after many different earlier steps.
            const ListStep& step = kSteps[(first + n) % std::size(kSteps)];
            SCOPED_TRACE(std::string(step.name) + " after " + std::to_string(n) + " steps from " +
                         kSteps[first].name);
            step.list(list);
            step.every(every);
            // ASSERT stops the run, since with unequal counts the loops below would index past one
            // of the two stacks.
            ASSERT_EQ(list.GetCount(), static_cast<int>(every.planes.size()));
            EXPECT_EQ(list.GetPosition(), every.position);
            for (int k = 0; k < list.GetCount(); ++k)
                EXPECT_TRUE(list.GetXYPlane(k) == every.Logical(k)) << k;
            EXPECT_TRUE(list.GetCurrentPlane() == every.Logical(0));
            // The list is written and read back into a one-plane list, which takes the written
            // count, and its logical planes must match from position 0.
            std::ostringstream written;
            ASSERT_EQ(list.Write(written, 0), 0);
            PlaneList read(5, 3, 1);
            std::istringstream in(written.str());
            ASSERT_EQ(read.Read(in), 0);
            for (int k = 0; k < list.GetCount(); ++k)
                EXPECT_TRUE(read.GetXYPlane(k) == every.Logical(k)) << k;
        }
    }
}

// A stack a million planes deep of the largest planes costs what is stored in it: all-zero
// planes recorded into it, cleared, copied, written as its count, take nothing.
TEST(PlaneList, ADeepStackOfTheLargestPlanesCostsOnlyWhatItHolds) {
    // Each plane has nearly 10^10 cells and there are kMaxPlaneCount of them.
    PlaneList list(99999, 99999, kMaxPlaneCount);
    // A zero plane not yet made, pushed five times, leaves the position at 5.
    const Matrix zero = Matrix::MadeOnFirstUse(99999, 99999);
    for (int i = 0; i < 5; ++i)
        list.Push(zero);
    PlaneList copy(list);
    copy.ClearAll();
    // n is 0, so nothing is inserted.
    copy.InsertPlanes(0, 7);
    // All planes but entry 0 go, which leaves one.
    EXPECT_EQ(copy.RemovePlanes(kMaxPlaneCount - 1, 1), 1);
    // None of the copy's changes reach the source: its position, its current plane and its last
    // plane are as they were.
    EXPECT_EQ(list.GetPosition(), 5);
    EXPECT_TRUE(list.GetCurrentPlane().IsZero());
    EXPECT_EQ(list.GetBit(99998, 99998, kMaxPlaneCount - 1), 0);
}
