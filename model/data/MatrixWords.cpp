#include "model/data/MatrixWords.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <utility>
#include <vector>

namespace {

// From this size on, words come straight from the system as fresh zero pages, which cost no
// memory until they are written, and zeroing gives them back for fresh ones.
constexpr size_t kFreshPagesWords = 64 * 1024;

// Every allocated store begins with its count of sharers; the words follow, 16-byte aligned.
struct StoreHead {
    uint32_t sharers;
    uint32_t unused[3];
};
static_assert(sizeof(StoreHead) == 16, "the words stay aligned for vector loads");

StoreHead* HeadOf(uint32_t* words) {
    return reinterpret_cast<StoreHead*>(words) - 1;
}
uint32_t* WordsOf(void* block) {
    return reinterpret_cast<uint32_t*>(static_cast<StoreHead*>(block) + 1);
}
size_t StoreBytes(size_t count) {
    return sizeof(StoreHead) + count * sizeof(uint32_t);
}

// Stores whose last sharer went, kept for the next store of their size: a run that latches by
// sharing hands stores back and forth between a source and its consumers at every step, and
// would otherwise allocate and free a whole plane each time.
class SpareStores {
public:
    // A store of count words with unknown values, or null.
    uint32_t* Take(size_t count) {
        for (size_t k = spares.size(); k-- > 0;) {
            if (spares[k].count != count) continue;
            uint32_t* words = spares[k].words;
            spares.erase(spares.begin() + static_cast<long>(k));
            bytes -= StoreBytes(count);
            return words;
        }
        return nullptr;
    }
    void Give(uint32_t* words, size_t count) {
        if (spares.size() < kMaxSpares && bytes + StoreBytes(count) <= kMaxBytes &&
            spares.size() < spares.capacity()) {
            spares.push_back(Spare{words, count});
            bytes += StoreBytes(count);
            return;
        }
        Free(words, count);
    }
    SpareStores() { spares.reserve(kMaxSpares); }

    // Frees every kept store; whether there was one.
    bool FreeAll() {
        const bool any = !spares.empty();
        for (const Spare& spare : spares)
            Free(spare.words, spare.count);
        spares.clear();
        bytes = 0;
        return any;
    }
    static void Free(uint32_t* words, size_t count);

private:
    struct Spare {
        uint32_t* words;
        size_t count;
    };
    static const size_t kMaxSpares = 8;
    static const size_t kMaxBytes = 64u << 20;
    std::vector<Spare> spares;
    size_t bytes = 0;
};

// Never destroyed, so that planes destroyed late at exit still find it; the stores it keeps stay
// reachable.
SpareStores& Spares() {
    static SpareStores* spares = new SpareStores;
    return *spares;
}

// count words with their count of sharers set to 1; zero words when zeroed is set, else any
// values. Out of memory is handled as operator new handles it.
uint32_t* AllocateStore(size_t count, bool zeroed) {
    // Zero words of the fresh-pages size come from the system, so that they cost no memory.
    if (!zeroed || count < kFreshPagesWords) {
        uint32_t* spare = Spares().Take(count);
        if (spare != nullptr) {
            HeadOf(spare)->sharers = 1;
            if (zeroed) std::memset(spare, 0, count * sizeof(uint32_t));
            return spare;
        }
    }
    for (;;) {
        void* block = nullptr;
        if (count >= kFreshPagesWords) {
            block = mmap(nullptr, StoreBytes(count), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (block == MAP_FAILED) block = nullptr;
        } else {
            block = std::calloc(StoreBytes(count), 1);
        }
        if (block != nullptr) {
            static_cast<StoreHead*>(block)->sharers = 1;
            return WordsOf(block);
        }
        // Memory is not used up while stores are kept for reuse.
        if (Spares().FreeAll()) continue;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void SpareStores::Free(uint32_t* words, size_t count) {
    void* block = HeadOf(words);
    if (count >= kFreshPagesWords) {
        if (munmap(block, StoreBytes(count)) != 0) {
            std::cerr << "Matrix: munmap failed\n";
        }
    } else {
        std::free(block);
    }
}

} // namespace

MatrixWords::Word* MatrixWords::NewStore(size_t wanted, bool zeroed) {
    return AllocateStore(wanted, zeroed);
}

MatrixWords::MatrixWords(const MatrixWords& other) {
    if (other.IsUnmade()) {
        SetUnmade(other.count, other.inlineWords[kUnmadeRowWords], other.inlineWords[kUnmadeValue],
                  other.inlineWords[kUnmadeLast]);
        return;
    }
    Allocate(other.count, false);
    std::memcpy(words, other.words, count * sizeof(Word));
}

MatrixWords::MatrixWords(MatrixWords&& other) noexcept {
    swap(other);
}

MatrixWords& MatrixWords::operator=(const MatrixWords& other) {
    if (this == &other || SharesWith(other)) return *this;
    if (other.IsUnmade()) {
        Release();
        SetUnmade(other.count, other.inlineWords[kUnmadeRowWords], other.inlineWords[kUnmadeValue],
                  other.inlineWords[kUnmadeLast]);
        return *this;
    }
    if (count != other.count || IsUnmade()) {
        Release();
        Allocate(other.count, false);
    }
    std::memcpy(Overwrite(), other.words, count * sizeof(Word));
    return *this;
}

MatrixWords& MatrixWords::operator=(MatrixWords&& other) noexcept {
    if (this != &other) swap(other);
    return *this;
}

bool MatrixWords::IsShared() const {
    return !IsInline() && !IsUnmade() && HeadOf(words)->sharers > 1;
}

void MatrixWords::SetUnmade(size_t wanted, Word rowWords, Word value, Word last) {
    words = nullptr;
    count = wanted;
    inlineWords[kUnmadeRowWords] = rowWords;
    inlineWords[kUnmadeValue] = value;
    inlineWords[kUnmadeLast] = last;
}

void MatrixWords::Make() const {
    const size_t rowWords = inlineWords[kUnmadeRowWords];
    const Word value = inlineWords[kUnmadeValue];
    const Word last = inlineWords[kUnmadeLast];
    const bool zero = value == 0 && last == 0;
    Word* made = AllocateStore(count, zero);
    if (!zero) {
        for (size_t row = 0; row < count; row += rowWords) {
            std::fill(made + row, made + row + rowWords - 1, value);
            made[row + rowWords - 1] = last;
        }
    }
    words = made;
}

void MatrixWords::Release(bool keepSpare) {
    if (!IsInline() && !IsUnmade() && --HeadOf(words)->sharers == 0) {
        if (keepSpare) {
            Spares().Give(words, count);
        } else {
            SpareStores::Free(words, count);
        }
    }
    words = inlineWords;
    count = 0;
}

void MatrixWords::Unshare(bool keep) {
    Word* own = AllocateStore(count, false);
    if (keep) std::memcpy(own, words, count * sizeof(Word));
    HeadOf(words)->sharers--; // others still hold them
    words = own;
}

void MatrixWords::Share(const MatrixWords& other) {
    if (this == &other || SharesWith(other)) return;
    if (other.IsInline() || other.IsUnmade()) {
        *this = other;
        return;
    }
    Release();
    words = other.words;
    count = other.count;
    HeadOf(words)->sharers++;
}

void MatrixWords::Allocate(size_t wanted, bool zeroed) {
    count = wanted;
    if (wanted <= kInlineWords) {
        words = inlineWords;
        std::memset(inlineWords, 0, sizeof inlineWords);
    } else {
        words = AllocateStore(wanted, zeroed);
    }
}

void MatrixWords::assign(size_t wanted, Word value) {
    if (wanted != count || (value == 0 && (wanted >= kFreshPagesWords || IsShared()))) {
        // Pages given back by zeroing leave memory.
        Release(value != 0 || wanted < kFreshPagesWords);
        Allocate(wanted, value == 0);
        if (value == 0) return;
    }
    Word* own = Overwrite();
    std::fill(own, own + count, value);
}

void MatrixWords::AssignOnFirstUse(size_t wanted, size_t rowWords, Word value, Word last) {
    rowWords = std::max<size_t>(rowWords, 1);
    if (wanted <= kInlineWords) {
        assign(wanted, value);
        Word* own = data();
        for (size_t end = rowWords; end <= wanted; end += rowWords)
            own[end - 1] = last;
        return;
    }
    Release();
    SetUnmade(wanted, static_cast<Word>(rowWords), value, last);
}

void MatrixWords::Zero() {
    if (IsUnmade()) {
        inlineWords[kUnmadeValue] = 0;
        inlineWords[kUnmadeLast] = 0;
        return;
    }
    if (count >= kFreshPagesWords) {
        // Fresh pages are made again on first use, as the store would be anyway: a plane written
        // once then costs nothing after a reset, for copies and zero checks as much as for
        // memory. Its pages go back to the system, not to the spare stores: they were written.
        const size_t wanted = count;
        Release(false);
        SetUnmade(wanted, 1, 0, 0);
        return;
    }
    assign(count, 0);
}

void MatrixWords::swap(MatrixWords& other) noexcept {
    if (this == &other) return;
    // Inline words move with their object; allocated ones only change hands.
    Word mine[kInlineWords];
    std::memcpy(mine, inlineWords, sizeof mine);
    const bool mineInline = IsInline();
    const bool otherInline = other.IsInline();
    Word* otherWords = other.words;
    std::memcpy(inlineWords, other.inlineWords, sizeof inlineWords);
    std::memcpy(other.inlineWords, mine, sizeof mine);
    other.words = mineInline ? other.inlineWords : words;
    words = otherInline ? inlineWords : otherWords;
    std::swap(count, other.count);
}

bool MatrixWords::operator==(const MatrixWords& other) const {
    if (count != other.count) return false;
    if (IsUnmade() && other.IsUnmade() &&
        std::memcmp(inlineWords, other.inlineWords, kUnmadeSize * sizeof(Word)) == 0) {
        return true;
    }
    return std::memcmp(data(), other.data(), count * sizeof(Word)) == 0;
}
