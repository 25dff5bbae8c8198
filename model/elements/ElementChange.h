#pragma once

// The one way every change path decides whether it changed what an architecture file stores: the
// stored item is taken as the file holds it before the change and again after it, and only a
// difference marks the window that stores it modified. Modify windows' OK and Apply, Set Name,
// Set Time, Set Clock, the pin counts, Change Dimension, Load, the working-area options and drags
// all go through it, so that an OK, Apply or drag that ends with nothing changed leaves the flag
// as it was, and quitting, New and Open ask before a real change is lost.

#include <cstdint>
#include <functional>
#include <iosfwd>

class AElement;
class Matrix;

// Something an architecture file stores.
class StoredItem {
public:
    virtual ~StoredItem() = default;
    // Writes the item as its file holds it.
    virtual void Write(std::ostream& out) = 0;
    // Marks the window (or the element, which its window asks) that stores the item modified.
    virtual void MarkModified() = 0;
};

// What an item held before a change that ends later than it began (a drag). Made without an
// item, it stands for nothing stored (things that are new, such as copies).
class ChangeCheck {
public:
    ChangeCheck() = default;
    explicit ChangeCheck(StoredItem& item);
    // Marks the item modified when it differs now from before; true when it did.
    bool MarkIfChanged(StoredItem& item) const;

    // What is kept of the item's text: a digest, since a plane of the largest size writes
    // gigabytes that must not be held in memory.
    struct Digest {
        uint64_t length = 0;
        uint64_t first = 14695981039346656037ULL; // the FNV-1a offset basis: no text yet
        uint64_t second = 0;
        // The text was cut short by a stop request: it equals nothing, so that a change made
        // just before the program ends is not taken for none.
        bool cut = false;
        bool operator==(const Digest& other) const {
            return !cut && !other.cut && length == other.length && first == other.first &&
                   second == other.second;
        }
    };

private:
    Digest before;
};

// Runs change between the two looks at the item; true when it marked the item.
bool ApplyChange(StoredItem& item, const std::function<void()>& change);

// Something stored in an element's file block; a change marks the element, which its window's
// question reads.
class StoredOfElement : public StoredItem {
public:
    explicit StoredOfElement(AElement& element) : element(element) {}
    void MarkModified() override;

protected:
    AElement& element;
};

// An element: its block (header and data) and the wires at its pins.
class StoredElement : public StoredOfElement {
public:
    using StoredOfElement::StoredOfElement;
    void Write(std::ostream& out) override;
};

// An element's header block alone (name, comment, pins, sizes, clock, time): for the changes
// that reach nothing else, so that they need not write the element's data, which for the largest
// planes takes seconds.
class StoredHeader : public StoredOfElement {
public:
    using StoredOfElement::StoredOfElement;
    void Write(std::ostream& out) override;
};

// A matrix that an element's file may not show whole (the mask of a rule not yet complete, the
// external data of a LOGIC element).
class StoredMatrix : public StoredOfElement {
public:
    StoredMatrix(Matrix& matrix, AElement& element) : StoredOfElement(element), matrix(matrix) {}
    void Write(std::ostream& out) override;

private:
    Matrix& matrix;
};
