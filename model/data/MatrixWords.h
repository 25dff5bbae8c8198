#pragma once

// The words of a matrix and the memory they live in: the policies that decide what a plane
// costs, kept apart from the cells a Matrix gives them. Behaves as a plain array of words would,
// whatever state the words are in: inline, a store of their own, shared, or still to be made.
//
// Stores come from one allocator: from the fresh-pages size on straight from the system, so that
// pages never written cost nothing, and stores whose last user went are kept a while for the next
// store of their size. Out of memory is handled as operator new handles it.

#include <cstddef>
#include <cstdint>

// The words of a matrix. Small planes (16 x 16 and below) keep them inside the object, so that
// reaching them takes no further pointer; large ones are allocated zero-filled without touching
// their pages, so that a plane that stays all zero costs no memory until it is written.
//
// Large words may be shared (Share): a latch takes its source's plane without copying it, and the
// first write to either side gives the writer words of its own. Every write reaches the words
// through the non-const accessors, which make them the writer's own first, so a shared plane
// behaves exactly like a copy. The simulator is single-threaded; so is the count of sharers.
//
// Large words may also be made on first use (AssignOnFirstUse): until anything reaches them they
// are only their count and the value of their rows, so that a reader can hold a plane of the size
// a file declares before the file has shown that it holds it. Copies stay unmade too.
class MatrixWords {
public:
    using Word = uint32_t;
    static const size_t kInlineWords = 16;

    MatrixWords() = default;
    MatrixWords(const MatrixWords& other);
    MatrixWords(MatrixWords&& other) noexcept;
    MatrixWords& operator=(const MatrixWords& other);
    MatrixWords& operator=(MatrixWords&& other) noexcept;
    ~MatrixWords() { Release(); }

    // count words, each value; the old words are gone.
    void assign(size_t count, Word value);
    // count words in rows of rowWords, each value but the last of every row, which is last; made
    // when they are first reached. Small stores are made at once.
    void AssignOnFirstUse(size_t count, size_t rowWords, Word value, Word last);
    // Every word 0; a large store is given up and made again, zero, when it is next reached.
    void Zero();
    void swap(MatrixWords& other) noexcept;
    // The same words as other's: large ones are shared until either side writes, small ones
    // copied.
    void Share(const MatrixWords& other);
    // Words of this object's own, for writing; their values are kept.
    Word* data() {
        if (IsUnmade()) {
            Make();
        } else if (IsShared()) {
            Unshare(true);
        }
        return words;
    }
    const Word* data() const {
        if (IsUnmade()) Make();
        return words;
    }
    // Words of this object's own whose old values are about to be overwritten completely.
    Word* Overwrite() {
        if (IsUnmade()) {
            words = NewStore(count, false);
        } else if (IsShared()) {
            Unshare(false);
        }
        return words;
    }
    size_t size() const { return count; }
    Word* begin() { return data(); }
    Word* end() { return data() + count; }
    bool operator==(const MatrixWords& other) const;
    // Whether other holds these very words (a test's view of sharing).
    bool SharesWith(const MatrixWords& other) const {
        return !IsInline() && !IsUnmade() && words == other.words;
    }
    // Whether the words are still to be made (a test's view of making on first use).
    bool IsUnmade() const { return words == nullptr; }
    // Word index, read without making unmade words.
    Word At(size_t index) const {
        if (words != nullptr) return words[index];
        const size_t rowWords = inlineWords[kUnmadeRowWords];
        return index % rowWords == rowWords - 1 ? inlineWords[kUnmadeLast]
                                                : inlineWords[kUnmadeValue];
    }
    // While the words are unmade: true, with the value of every word of a row and of its last.
    bool GetUnmadeRows(Word& value, Word& last) const {
        if (!IsUnmade()) return false;
        value = inlineWords[kUnmadeValue];
        last = inlineWords[kUnmadeLast];
        return true;
    }

private:
    // count words of a store of their own, zero when zeroed is set.
    static Word* NewStore(size_t count, bool zeroed);
    bool IsInline() const { return words == inlineWords; }
    // Makes unmade words, with the values of their rows.
    void Make() const;
    // While the words are unmade (large stores only), the inline words, unused then, hold what
    // their rows are: the words of a row, the value of each word, the value of each row's last.
    enum { kUnmadeRowWords, kUnmadeValue, kUnmadeLast, kUnmadeSize };
    void SetUnmade(size_t wanted, Word rowWords, Word value, Word last);
    bool IsShared() const;
    // Drops these words; the last sharer keeps them for a store of the same size unless
    // keepSpare is clear.
    void Release(bool keepSpare = true);
    // Room for count words, zero when zeroed is set.
    void Allocate(size_t count, bool zeroed = true);
    // Words of this object's own in place of shared ones, the values copied when keep is set.
    void Unshare(bool keep);

    Word inlineWords[kInlineWords] = {};
    // Null while the words are unmade: made by the first reader too, hence mutable.
    mutable Word* words = inlineWords;
    size_t count = 0;
};
