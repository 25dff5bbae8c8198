// The words of a matrix behave as a plain array of words would, whatever state they are in
// (inline, a store of their own, a store of fresh pages, shared, still to be made) and whatever
// is done to them: every state meets every operation, and the words, and those of whatever shares
// or gave them, are compared with plain vectors that went through the same.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/data/MatrixWords.h"

namespace {

using Word = MatrixWords::Word;
using Plain = std::vector<Word>;

// The words as a plain vector.
Plain Contents(const MatrixWords& words) {
    const Word* data = words.data();
    return Plain(data, data + words.size());
}

Plain Pattern(size_t count, Word seed) {
    Plain plain(count);
    for (size_t i = 0; i < count; ++i)
        plain[i] = static_cast<Word>((i + 1) * 2654435761u) ^ seed;
    return plain;
}

void Fill(MatrixWords& words, const Plain& plain) {
    words.assign(plain.size(), 0);
    Word* data = words.data();
    for (size_t i = 0; i < plain.size(); ++i)
        data[i] = plain[i];
}

const size_t kLarge = 100;       // a store of its own
const size_t kFresh = 70 * 1024; // from the fresh-pages size on
const size_t kRowWords = 10;

// Words in one state, with what a plain vector holds after the same steps; partner is what the
// words share with or were made alike to, with its own plain vector.
struct Subject {
    MatrixWords words;
    Plain plain;
    MatrixWords partner;
    Plain partnerPlain;
};

struct State {
    const char* name;
    std::function<void(Subject&, Word seed)> make;
};

// A row of kRowWords words of value whose last word is last.
Plain Rows(size_t count, Word value, Word last) {
    Plain plain(count, value);
    for (size_t end = kRowWords; end <= count; end += kRowWords)
        plain[end - 1] = last;
    return plain;
}

// The words filled with count words made from the seed.
void Filled(Subject& s, size_t count, Word seed) {
    s.plain = Pattern(count, seed);
    Fill(s.words, s.plain);
}
// The words sharing a partner of count words made from the seed.
void ShareFilled(Subject& s, size_t count, Word seed) {
    s.partnerPlain = Pattern(count, seed);
    Fill(s.partner, s.partnerPlain);
    s.words.Share(s.partner);
    s.plain = s.partnerPlain;
}

const State kStates[] = {
    {"empty", [](Subject&, Word) {}},
    {"inline", [](Subject& s, Word seed) { Filled(s, MatrixWords::kInlineWords, seed); }},
    {"own store", [](Subject& s, Word seed) { Filled(s, kLarge, seed); }},
    {"fresh pages", [](Subject& s, Word seed) { Filled(s, kFresh, seed); }},
    {"fresh pages all zero",
     [](Subject& s, Word) {
         s.plain.assign(kFresh, 0);
         s.words.assign(kFresh, 0);
     }},
    {"shared", [](Subject& s, Word seed) { ShareFilled(s, kLarge, seed); }},
    {"shared fresh pages", [](Subject& s, Word seed) { ShareFilled(s, kFresh, seed); }},
    {"unmade zero",
     [](Subject& s, Word) {
         s.words.AssignOnFirstUse(kLarge, kRowWords, 0, 0);
         s.plain.assign(kLarge, 0);
     }},
    {"unmade rows",
     [](Subject& s, Word seed) {
         s.words.AssignOnFirstUse(kFresh, kRowWords, ~Word{0}, seed & 0xff);
         s.plain = Rows(kFresh, ~Word{0}, seed & 0xff);
     }},
    {"copy of unmade",
     [](Subject& s, Word seed) {
         s.partner.AssignOnFirstUse(kLarge, kRowWords, seed, 7);
         s.partnerPlain = Rows(kLarge, seed, 7);
         MatrixWords copy(s.partner);
         s.words = std::move(copy);
         s.plain = s.partnerPlain;
     }},
    {"small unmade",
     [](Subject& s, Word) {
         s.words.AssignOnFirstUse(12, 4, 5, 1);
         s.plain = {5, 5, 5, 1, 5, 5, 5, 1, 5, 5, 5, 1};
     }},
};

// What is done to the words, with the other subject where it takes one; other may be changed (a
// swap, a move) and its plain vector with it.
struct Operation {
    const char* name;
    std::function<void(MatrixWords&, Plain&, MatrixWords& other, Plain& otherPlain)> apply;
};

const Operation kOperations[] = {
    {"nothing", [](MatrixWords&, Plain&, MatrixWords&, Plain&) {}},
    {"read", [](MatrixWords& w, Plain&, MatrixWords&, Plain&) { (void)Contents(w); }},
    {"write a word",
     [](MatrixWords& w, Plain& p, MatrixWords&, Plain&) {
         if (p.empty()) return;
         w.data()[p.size() / 2] ^= 0x80000001u;
         p[p.size() / 2] ^= 0x80000001u;
     }},
    {"write through begin and end",
     [](MatrixWords& w, Plain& p, MatrixWords&, Plain&) {
         for (Word& word : w)
             word += 3;
         for (Word& word : p)
             word += 3;
     }},
    {"overwrite",
     [](MatrixWords& w, Plain& p, MatrixWords&, Plain&) {
         Word* to = w.Overwrite();
         for (size_t i = 0; i < p.size(); ++i)
             to[i] = p[i] = static_cast<Word>(i * 7);
     }},
    {"Zero",
     [](MatrixWords& w, Plain& p, MatrixWords&, Plain&) {
         w.Zero();
         p.assign(p.size(), 0);
     }},
    {"assign the same count",
     [](MatrixWords& w, Plain& p, MatrixWords&, Plain&) {
         w.assign(p.size(), 0x5a5a5a5au);
         p.assign(p.size(), 0x5a5a5a5au);
     }},
    {"assign another count",
     [](MatrixWords& w, Plain& p, MatrixWords&, Plain&) {
         w.assign(kLarge + 3, 0);
         p.assign(kLarge + 3, 0);
     }},
    {"AssignOnFirstUse",
     [](MatrixWords& w, Plain& p, MatrixWords&, Plain&) {
         w.AssignOnFirstUse(kLarge, kRowWords, 9, 1);
         p = Rows(kLarge, 9, 1);
     }},
    {"copy of it",
     [](MatrixWords& w, Plain& p, MatrixWords&, Plain&) {
         MatrixWords copy(w);
         EXPECT_EQ(Contents(copy), p);
         copy.Zero();
     }},
    {"copy assigned from the other",
     [](MatrixWords& w, Plain& p, MatrixWords& o, Plain& op) {
         w = o;
         p = op;
     }},
    {"copy assigned to the other",
     [](MatrixWords& w, Plain& p, MatrixWords& o, Plain& op) {
         o = w;
         op = p;
     }},
    {"assigned itself",
     [](MatrixWords& w, Plain&, MatrixWords&, Plain&) {
         MatrixWords& self = w;
         w = self;
     }},
    {"moved from the other",
     [](MatrixWords& w, Plain& p, MatrixWords& o, Plain& op) {
         w = std::move(o);
         p = op;
         o = MatrixWords();
         op.clear();
     }},
    {"moved into a new one and back",
     [](MatrixWords& w, Plain&, MatrixWords&, Plain&) {
         MatrixWords moved(std::move(w));
         w = std::move(moved);
     }},
    {"swapped with the other",
     [](MatrixWords& w, Plain& p, MatrixWords& o, Plain& op) {
         w.swap(o);
         std::swap(p, op);
     }},
    {"shares the other's",
     [](MatrixWords& w, Plain& p, MatrixWords& o, Plain& op) {
         w.Share(o);
         p = op;
     }},
    {"the other shares its",
     [](MatrixWords& w, Plain& p, MatrixWords& o, Plain& op) {
         o.Share(w);
         op = p;
     }},
    {"shares, then the other is written",
     [](MatrixWords& w, Plain& p, MatrixWords& o, Plain& op) {
         w.Share(o);
         p = op;
         if (!op.empty()) {
             o.data()[0] = 0xdeadbeef;
             op[0] = 0xdeadbeef;
         }
     }},
};

bool SameWords(const MatrixWords& a, const Plain& plain) {
    return a.size() == plain.size() && Contents(a) == plain;
}

} // namespace

TEST(MatrixWords, EveryStateMeetsEveryOperationAsAPlainArrayWould) {
    for (const State& state : kStates) {
        for (const State& otherState : kStates) {
            for (const Operation& op : kOperations) {
                SCOPED_TRACE(std::string(op.name) + " on " + state.name + ", the other " +
                             otherState.name);
                Subject s;
                state.make(s, 0x1234);
                Subject other;
                otherState.make(other, 0x9876);
                op.apply(s.words, s.plain, other.words, other.plain);
                EXPECT_TRUE(SameWords(s.words, s.plain));
                EXPECT_TRUE(SameWords(other.words, other.plain));
                // What the words were shared with or copied from keeps its own.
                EXPECT_TRUE(SameWords(s.partner, s.partnerPlain));
                EXPECT_TRUE(SameWords(other.partner, other.partnerPlain));
                // Equality is that of the plain arrays.
                EXPECT_EQ(s.words == other.words, s.plain == other.plain);
                EXPECT_EQ(s.words == s.words, true);
            }
        }
    }
}

// Unmade words stay unmade through copies, zeroing and sharing, and only a reader or a writer
// makes them; equal unmade words compare equal without being made.
TEST(MatrixWords, UnmadeWordsAreMadeOnlyByTheirFirstUse) {
    MatrixWords unmade;
    unmade.AssignOnFirstUse(kFresh, kRowWords, 0, 0);
    MatrixWords copy(unmade);
    MatrixWords shared;
    shared.Share(unmade);
    MatrixWords assigned;
    assigned = unmade;
    unmade.Zero();
    EXPECT_TRUE(unmade == copy);
    for (const MatrixWords* words : {&unmade, &copy, &shared, &assigned})
        EXPECT_TRUE(words->IsUnmade());
    (void)static_cast<const MatrixWords&>(copy).data();
    EXPECT_FALSE(copy.IsUnmade());
    EXPECT_TRUE(unmade.IsUnmade());
    // Zeroing a store of fresh-pages size written once, or one still shared, makes it unmade
    // again: a reset plane costs nothing until it is next written, and its sharer keeps its words.
    MatrixWords written;
    Fill(written, Pattern(kFresh, 1));
    MatrixWords sharer;
    sharer.Share(written);
    written.Zero();
    EXPECT_TRUE(written.IsUnmade());
    EXPECT_EQ(Contents(written), Plain(kFresh, 0));
    EXPECT_EQ(Contents(sharer), Pattern(kFresh, 1));
    // A small store is made at once: it costs no more than its description.
    MatrixWords small;
    small.AssignOnFirstUse(MatrixWords::kInlineWords, 4, 0, 0);
    EXPECT_FALSE(small.IsUnmade());
}

// Shared stores are one store until either side writes.
TEST(MatrixWords, ShareHoldsOneStoreUntilAWrite) {
    MatrixWords source;
    Fill(source, Pattern(kLarge, 1));
    MatrixWords latch;
    latch.Share(source);
    EXPECT_TRUE(latch.SharesWith(source));
    latch.data()[0] = 0;
    EXPECT_FALSE(latch.SharesWith(source));
    EXPECT_EQ(Contents(source), Pattern(kLarge, 1));
    // Inline words are copied, never shared.
    MatrixWords small;
    Fill(small, Pattern(4, 2));
    MatrixWords smallLatch;
    smallLatch.Share(small);
    EXPECT_FALSE(smallLatch.SharesWith(small));
    EXPECT_EQ(Contents(smallLatch), Pattern(4, 2));
}
