/*
 * Checks a growable list of clocks, each a period T and an offset O, and the process-wide clock
 * table built on such a list. The list tests cover growth from a capacity of three, Clear, Remove,
 * ToString, refusal of indices outside the list, copying, and equality of clocks in order. The
 * table test goes through the free functions ResetClocks, AddClock, SetClock, SetClocks and
 * GetClocks. Because that table is shared by the whole process, the test ends with ResetClocks so
 * later tests see the default single clock.
 */
#include "model/data/ClockList.h"

#include <gtest/gtest.h>

namespace {

// A new list has room for three clocks and Add returns the index of the clock it placed. The
// fourth Add lands at index 3 and raises the capacity from 3 to 6.
TEST(ClockList, GrowsByThreeAndClearShrinksBack) {
    ClockList list;
    EXPECT_EQ(list.GetCapacity(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.Add(10u * (i + 1), 0), i);
    EXPECT_EQ(list.GetCapacity(), 3);
    EXPECT_EQ(list.Add(40, 4), 3);
    EXPECT_EQ(list.GetCapacity(), 6);
    EXPECT_EQ(list.GetT(3), 40u);
    EXPECT_EQ(list.GetO(3), 4u);
    EXPECT_EQ(list.GetT(0), 10u);
    // Clear empties the list and also returns the capacity to the starting three.
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 3);
}

// A file of 100 000 clocks is read one Add at a time: the array is enlarged (and every clock
// copied) a few dozen times in all, not once every three clocks.
TEST(ClockList, ManyClocksEnlargeTheArrayRarely) {
    // An enlargement is counted whenever an Add changes the capacity. A fixed step of three would
    // give over 33 000 changes, so the bound of 20 holds only if each enlargement grows in
    // proportion to the size.
    ClockList list;
    int enlargements = 0;
    for (int i = 0; i < 100000; ++i) {
        const int capacity = list.GetCapacity();
        ASSERT_EQ(list.Add(static_cast<SimTime>(i + 1), static_cast<SimTime>(i)), i);
        if (list.GetCapacity() != capacity) enlargements++;
    }
    EXPECT_LE(enlargements, 20);
    // A capacity of at most twice the count keeps the spare room no larger than the clocks held.
    EXPECT_LE(list.GetCapacity(), 2 * list.GetCount());
    EXPECT_EQ(list.GetT(99999), 100000u);
    EXPECT_EQ(list.GetO(0), 0u);
}

// The largest 32-bit unsigned period prints in full with no sign. Both the index just past the end
// and -1 give nullptr rather than a string.
TEST(ClockList, ToStringFormatsPeriodAndOffset) {
    ClockList list;
    list.Add(100, 0);
    list.Add(4294967295u, 7);
    EXPECT_STREQ(list.ToString(0), "T=100, O=0");
    EXPECT_STREQ(list.ToString(1), "T=4294967295, O=7");
    EXPECT_EQ(list.ToString(2), nullptr);
    EXPECT_EQ(list.ToString(-1), nullptr);
}

// Remove returns 1 on success and -1 for an index outside [0, count). After removing index 0, the
// clock that was at index 1 is now at index 0.
TEST(ClockList, RemoveMovesTheLaterClocksDown) {
    ClockList list;
    list.Add(1, 0);
    list.Add(2, 0);
    list.Add(3, 0);
    EXPECT_EQ(list.Remove(0), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetT(0), 2u);
    EXPECT_EQ(list.GetT(1), 3u);
    EXPECT_EQ(list.Remove(2), -1);
    EXPECT_EQ(list.Remove(-1), -1);
}

struct OutsideCase {
    int index;
};

// The list holds a single clock, so only index 0 is valid: 1 is just past the end, 100 is far
// beyond it, and -1 is below it.
const OutsideCase kOutside[] = {{1}, {2}, {100}, {-1}};

TEST(ClockList, IndicesOutsideTheListAreRefused) {
    ClockList list;
    list.Add(100, 5);
    for (const OutsideCase& c : kOutside) {
        SCOPED_TRACE(c.index);
        // For an index outside the list the getters answer 0 and Set answers -1. Inside the list
        // Set answers 1, as checked after the loop.
        EXPECT_EQ(list.GetT(c.index), 0u);
        EXPECT_EQ(list.GetO(c.index), 0u);
        EXPECT_EQ(list.Set(c.index, 1, 1), -1);
    }
    EXPECT_EQ(list.Set(0, 7, 8), 1);
    EXPECT_EQ(list.GetT(0), 7u);
    EXPECT_EQ(list.GetO(0), 8u);
}

TEST(ClockList, AssignmentCopiesClocksAndCapacity) {
    ClockList source;
    for (int i = 0; i < 4; ++i)
        source.Add(i, i);
    ClockList copy;
    copy.Add(99, 99);
    // Assignment drops the target's own clock and takes the source's capacity of 6 as well, not
    // the target's 3.
    copy = source;
    EXPECT_EQ(copy.GetCount(), 4);
    EXPECT_EQ(copy.GetCapacity(), 6);
    EXPECT_EQ(copy.GetT(3), 3u);
    const ClockList& self = copy;
    // Assigning the list to itself through a reference must leave its four clocks intact.
    copy = self;
    EXPECT_EQ(copy.GetCount(), 4);
    EXPECT_EQ(copy.GetO(2), 2u);
    ClockList constructed(source);
    EXPECT_EQ(constructed.GetT(1), 1u);
}

// Whether the clocks window changed the table: the clocks and their order, not the capacity.
TEST(ClockList, EqualWhenTheSameClocksInOrder) {
    ClockList a;
    ClockList b;
    // Two empty lists compare equal.
    EXPECT_TRUE(a == b);
    for (int i = 0; i < 4; ++i)
        a.Add(i + 1, i);
    b = a;
    b.Remove(3);
    EXPECT_TRUE(a != b);
    b.Add(4, 3); // the same clocks in a list grown otherwise
    EXPECT_TRUE(a == b);
    b.Set(3, 4, 4);
    EXPECT_FALSE(a == b); // offset
    b.Set(3, 5, 3);
    EXPECT_FALSE(a == b); // period
    // The same two clocks in the other order make the lists unequal.
    ClockList swapped;
    swapped.Add(2, 1);
    swapped.Add(1, 0);
    ClockList ordered;
    ordered.Add(1, 0);
    ordered.Add(2, 1);
    EXPECT_FALSE(swapped == ordered);
}

TEST(ClockTable, ResetLeavesOneClockOfPeriod100) {
    // The table is global, so whatever earlier tests added is cleared by ResetClocks, which leaves
    // one clock with T=100 and O=0.
    AddClock(5, 5);
    ResetClocks();
    EXPECT_EQ(GetClockCount(), 1);
    EXPECT_EQ(GetClockPeriod(0), 100u);
    EXPECT_EQ(GetClockOffset(0), 0u);
    EXPECT_STREQ(ClockString(0), "T=100, O=0");
    EXPECT_EQ(GetClockPeriod(-1), 0u); // clock number 0: no clock
    EXPECT_EQ(GetClockPeriod(1), 0u);
    EXPECT_EQ(ClockString(1), nullptr);

    // AddClock returns the new clock's index, and SetClock returns 1 or -1 by the same rule as
    // ClockList::Set.
    EXPECT_EQ(AddClock(30, 10), 1);
    EXPECT_EQ(SetClock(1, 31, 11), 1);
    EXPECT_EQ(SetClock(2, 1, 1), -1);
    EXPECT_STREQ(ClockString(1), "T=31, O=11");

    ClockList edited;
    edited.Add(7, 1);
    // SetClocks replaces the whole table with the given list.
    SetClocks(edited);
    EXPECT_EQ(GetClockCount(), 1);
    EXPECT_EQ(GetClocks().GetT(0), 7u);
    // Passing the table's own list back into SetClocks must keep it unchanged.
    SetClocks(GetClocks());
    EXPECT_EQ(GetClockCount(), 1);
    // Returns the shared table to its default for the tests that follow.
    ResetClocks();
}

} // namespace
