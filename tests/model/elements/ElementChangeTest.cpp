#include "model/elements/ElementChange.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/format/TextFormat.h"

namespace {

// An item whose text the test sets, written in pieces of a chosen size.
class TextItem : public StoredItem {
public:
    std::string text;
    size_t piece = 1;
    int marks = 0;

    void Write(std::ostream& out) override {
        for (size_t at = 0; at < text.size(); at += piece)
            out.write(text.data() + at,
                      static_cast<std::streamsize>(text.substr(at, piece).size()));
    }
    void MarkModified() override { marks++; }
};

} // namespace

// Only a different text marks, however the writer cuts it into pieces, down to one changed or
// added byte anywhere in a text longer than a few hash words.
TEST(ElementChange, OnlyADifferentTextMarksHoweverItIsWritten) {
    std::string base;
    for (int i = 0; i < 100; i++)
        base += "row " + std::to_string(i) + " 0101100111\n";
    struct Case {
        const char* what;
        std::string after;
        size_t piece;
        bool marks;
    };
    const Case kCases[] = {
        {"the same in one piece", base, base.size(), false},
        {"the same in pieces of 3", base, 3, false},
        {"the same in pieces of 8", base, 8, false},
        {"one byte changed", base.substr(0, 700) + "X" + base.substr(701), 1, true},
        {"one byte added", base + "\n", 5, true},
        {"a trailing zero byte added", base + std::string(1, '\0'), 8, true},
        {"nothing", "", 1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TextItem item;
        item.text = base;
        item.piece = 1;
        const bool marked = ApplyChange(item, [&] {
            item.text = c.after;
            item.piece = c.piece;
        });
        EXPECT_EQ(marked, c.marks);
        EXPECT_EQ(item.marks, c.marks ? 1 : 0);
    }
    // Nothing stored before stands for the empty text.
    TextItem empty;
    EXPECT_FALSE(ChangeCheck().MarkIfChanged(empty));
    empty.text = "new";
    EXPECT_TRUE(ChangeCheck().MarkIfChanged(empty));
}

// A stop request (a signal arrived) cuts a long text short, and a change made meanwhile is not
// taken for none: the program ends with the window marked, so that its work is saved.
TEST(ElementChange, AStopRequestCutsALongTextShortAndMarks) {
    TextItem item;
    item.text = std::string(64 << 20, 'x');
    item.piece = 4096;
    static bool stop = false;
    SetStopRequest([] { return stop; });
    stop = true;
    struct Counting : StoredItem {
        TextItem& inner;
        long long written = 0;
        explicit Counting(TextItem& inner) : inner(inner) {}
        void Write(std::ostream& out) override {
            for (size_t at = 0; at < inner.text.size() && out; at += inner.piece) {
                out.write(inner.text.data() + at, static_cast<std::streamsize>(inner.piece));
                written += static_cast<long long>(inner.piece);
            }
        }
        void MarkModified() override { inner.marks++; }
    } counting(item);
    EXPECT_TRUE(ApplyChange(counting, [] {}));
    EXPECT_EQ(item.marks, 1);
    // Each look wrote at most a few MB of the 64 MB before giving up.
    EXPECT_LT(counting.written, 2LL * (4 << 20));
    stop = false;
    SetStopRequest(nullptr);
    EXPECT_FALSE(ApplyChange(counting, [] {}));
}
