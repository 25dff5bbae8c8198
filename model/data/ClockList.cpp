/*
 * Implements the growable array of clock pairs and the global clock table. A ClockList owns one
 * heap array of `capacity` slots, of which the first `count` hold clocks. Add grows the array when
 * it is full, and Remove closes the gap a removed clock leaves. Every index check goes through
 * IsIndex, so an index outside the list gives -1, 0 or null. The free functions all forward to one
 * function-local static list.
 */
#include "model/data/ClockList.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

ClockList::ClockList()
    : items(new ClockPair[kInitialCapacity]), capacity(kInitialCapacity), count(0) {}

// Takes the source's capacity, not just its count, so the copy grows at the same points as the
// source.
ClockList::ClockList(const ClockList& other)
    : items(new ClockPair[other.capacity]), capacity(other.capacity), count(other.count) {
    std::copy(other.items.get(), other.items.get() + other.count, items.get());
}

ClockList& ClockList::operator=(const ClockList& other) {
    if (this == &other) return *this;
    // The new array is allocated before reset runs, so a throwing allocation leaves this list
    // untouched.
    items.reset(new ClockPair[other.capacity]);
    capacity = other.capacity;
    count = other.count;
    std::copy(other.items.get(), other.items.get() + other.count, items.get());
    return *this;
}

bool ClockList::operator==(const ClockList& other) const {
    if (count != other.count) return false;
    for (int32_t i = 0; i < count; i++) {
        if (items[i].T != other.items[i].T || items[i].O != other.items[i].O) return false;
    }
    return true;
}

void ClockList::Clear() {
    // Only a grown array is reallocated, so clearing a small list allocates nothing.
    if (capacity != kInitialCapacity) {
        items.reset(new ClockPair[kInitialCapacity]);
        capacity = kInitialCapacity;
    }
    count = 0;
}

int ClockList::Add(SimTime T, SimTime O) {
    if (count == capacity) {
        // By kGrowth at least, and by the capacity it has once that is more, so that a table of
        // many clocks read one by one is copied a bounded number of times per clock.
        const int32_t growth = std::max<int32_t>(kGrowth, capacity);
        // Refuses before capacity + growth could pass the int32_t limit.
        if (capacity > std::numeric_limits<int32_t>::max() - growth) return -1;
        // With nothrow, a failed allocation gives null instead of an exception.
        ClockPair* larger = new (std::nothrow) ClockPair[capacity + growth];
        if (!larger) return -1;
        std::copy(items.get(), items.get() + count, larger);
        items.reset(larger);
        capacity += growth;
    }
    items[count] = ClockPair{T, O};
    // Gives the slot just written, for example 0 for the first clock, and then counts it.
    return count++;
}

int ClockList::Remove(int index) {
    if (!IsIndex(index)) return -1;
    // Removing index 1 of 4 copies slots 2 and 3 down to 1 and 2, and count becomes 3.
    std::copy(items.get() + index + 1, items.get() + count, items.get() + index);
    --count;
    return 1;
}

int ClockList::Set(int index, SimTime T, SimTime O) {
    if (!IsIndex(index)) return -1;
    items[index] = ClockPair{T, O};
    return 1;
}

SimTime ClockList::GetT(int index) const {
    return IsIndex(index) ? items[index].T : 0;
}

SimTime ClockList::GetO(int index) const {
    return IsIndex(index) ? items[index].O : 0;
}

const char* ClockList::ToString(int index) const {
    static char text[200];
    if (!IsIndex(index)) return nullptr;
    std::snprintf(text, sizeof text, "T=%lu, O=%lu", static_cast<unsigned long>(items[index].T),
                  static_cast<unsigned long>(items[index].O));
    return text;
}

ClockList& GetClocks() {
    // Built on the first call, and empty until something adds to it.
    static ClockList table;
    return table;
}

void SetClocks(const ClockList& list) {
    GetClocks() = list;
}

int AddClock(SimTime T, SimTime O) {
    return GetClocks().Add(T, O);
}

int SetClock(int index, SimTime T, SimTime O) {
    return GetClocks().Set(index, T, O);
}

void ResetClocks() {
    GetClocks().Clear();
    // Clear leaves no clocks, so this clock always gets index 0.
    GetClocks().Add(100, 0);
}

SimTime GetClockPeriod(int index) {
    return GetClocks().GetT(index);
}

SimTime GetClockOffset(int index) {
    return GetClocks().GetO(index);
}

const char* ClockString(int index) {
    return GetClocks().ToString(index);
}

int GetClockCount() {
    return GetClocks().GetCount();
}
