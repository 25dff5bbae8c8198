/*
 * Tests the line reader, the keyword matcher, the number, pair and switch parsers, and the
 * indenting writers of the text format. The readers share a cursor into the current line: each
 * reader advances it in place, and a reader needs a new line only once the cursor is at the end of
 * its line. Failures are recorded in a parse error that holds a code, a line number and, for
 * keywords, a token; each test and each table row clear it first. RepeatLine and SetStopRequest
 * change what the next line fetch does.
 */
#include "model/format/TextFormat.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/format/ParseError.h"

namespace {

class TextFormat : public ::testing::Test {
protected:
    // Clearing here keeps the error code, line and token recorded by an earlier test from being
    // read as this test's.
    void SetUp() override { ClearParseError(); }
};

// A writable line for the token readers, which work in place.
struct Line {
    // text is declared before cursor, so the string exists when cursor takes its buffer; a copied
    // Line would still point into the original's string.
    explicit Line(const char* text) : text(text), cursor(&this->text[0]) {}
    std::string text;
    char* cursor;
    // What the parser left unread, from the cursor to the terminating null.
    std::string Rest() const { return cursor; }
};

struct LineCase {
    const char* input;
    // Chooses the result at end of input: true gives kUnexpectedEof and records it, false gives
    // kEofReached.
    bool eofIsError;
    int result;
    const char* line; // the cursor's text after the read
};

// Leading blanks are stripped but a tab and trailing blanks are kept; a line is a comment only
// when '#' comes first after blanks, so a '#' after text stays in the line.
const LineCase kLines[] = {
    {"abc\n", true, kNoError, "abc"},
    {"   abc  \n", true, kNoError, "abc  "},
    {"\n\n   \n  # a comment\n#\nabc\n", true, kNoError, "abc"},
    {"\tabc\n", true, kNoError, "\tabc"},
    {"abc # not a comment\n", true, kNoError, "abc # not a comment"},
    {"abc", true, kNoError, "abc"}, // a last line without a line feed is a line
    {"", false, kEofReached, ""},
    {"\n  \n# only comments", false, kEofReached, ""},
    {"", true, kUnexpectedEof, ""},
};

TEST_F(TextFormat, ReadLineSkipsBlankAndCommentLines) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.input);
        // SetUp runs once per test, not once per row, so each row clears the error itself.
        ClearParseError();
        std::istringstream in(c.input);
        // The cursor starts at the end of an empty line, so the first call has to fetch a line.
        char* cursor = EmptyCursor();
        EXPECT_EQ(ReadLine(in, cursor, c.eofIsError), c.result);
        EXPECT_STREQ(cursor, c.line);
    }
}

TEST_F(TextFormat, ReadLineAtEofRecordsUnexpectedEofWithItsLine) {
    std::istringstream in("one\n\n# comment\n");
    char* cursor = EmptyCursor();
    ASSERT_EQ(ReadLine(in, cursor, true), kNoError);
    EXPECT_EQ(ReadLine(in, cursor, true), kUnexpectedEof);
    EXPECT_EQ(GetParseError(), kUnexpectedEof);
    EXPECT_EQ(GetParseErrorLine(), 3);
    EXPECT_EQ(GetParseErrorToken(), nullptr);
}

TEST_F(TextFormat, ReadLineTakesLinesOfAnyLength) {
    // Longer than any buffer the reader starts with, and longer than one read of the stream.
    const std::string wide(65536 + 14, '1');
    const std::string longer(1000000, '0');
    std::istringstream in("  " + wide + "\nshort\n" + longer + "\n\n" + wide + "\nMATRI\n");
    char* cursor = EmptyCursor();
    ASSERT_EQ(ReadLine(in, cursor, true), kNoError);
    EXPECT_EQ(std::string(cursor), wide);
    ASSERT_EQ(ReadLine(in, cursor, true), kNoError);
    EXPECT_STREQ(cursor, "short");
    ASSERT_EQ(ReadLine(in, cursor, true), kNoError);
    EXPECT_EQ(std::string(cursor), longer);
    ASSERT_EQ(ReadLine(in, cursor, true), kNoError);
    EXPECT_EQ(std::string(cursor), wide);
    // The line of an error is still counted right after long lines.
    EndLine(cursor);
    EXPECT_EQ(ExpectKeyword(in, cursor, "MATRIX"), kKeywordExpected);
    EXPECT_EQ(GetParseErrorLine(), 6);
}

TEST_F(TextFormat, EndLineOnACursorFromBeforeANestedReadLeavesTheNewLine) {
    // The outer reader stopped at the end of its line; a nested reader fetched a longer one.
    std::istringstream in("OUTER {\n0123456789 tail\n");
    char* outer = EmptyCursor();
    ASSERT_EQ(ExpectKeyword(in, outer, "OUTER"), kNoError);
    char* inner = EmptyCursor();
    ASSERT_EQ(ReadLine(in, inner, true), kNoError);
    // outer still points at the end of "OUTER {"; ending that line must not clear the line the
    // nested reader fetched.
    EndLine(outer);
    EXPECT_STREQ(outer, "");
    EXPECT_STREQ(inner, "0123456789 tail");
}

TEST_F(TextFormat, RepeatLineReturnsTheLastLineOnceMore) {
    std::istringstream in("  TYPE: MASK\n# c\nNEXT\n");
    char* cursor = EmptyCursor();
    ASSERT_EQ(ExpectKeyword(in, cursor, "TYPE:"), kNoError);
    RepeatLine();
    char* again = EmptyCursor();
    // The repeated line comes back with its leading blanks stripped, and the comment after it is
    // skipped again on the next read.
    ASSERT_EQ(ReadLine(in, again, true), kNoError);
    EXPECT_STREQ(again, "TYPE: MASK");
    ASSERT_EQ(ReadLine(in, again, true), kNoError);
    EXPECT_STREQ(again, "NEXT");
    // After the end of file there is no line to repeat; errors keep their line.
    EXPECT_EQ(ReadLine(in, again, false), kEofReached);
    RepeatLine();
    EXPECT_EQ(ReadLine(in, again, true), kUnexpectedEof);
    EXPECT_EQ(GetParseErrorLine(), 3);
}

struct KeywordCase {
    const char* input;
    const char* keyword;
    int result;
    int line;
    const char* rest; // the cursor after success
};

const KeywordCase kKeywords[] = {
    {"NAME: x\n", "NAME:", kNoError, 0, "x"},
    {"  NAMES\n", "NAME", kNoError, 0, "S"}, // a prefix match
    {"\n# c\nMATRIX {\n", "MATRIX", kNoError, 0, "{"},
    {"\tMATRIX {\n", "MATRIX", kKeywordExpected, 1, nullptr},
    {"one\ntwo\nMATRI\n", "MATRIX", kKeywordExpected, 1, nullptr},
    {"", "MATRIX", kUnexpectedEof, 0, nullptr},
    {"\n\n", "MATRIX", kUnexpectedEof, 2, nullptr},
};

// The program must end during a read: the next line is not read, the stream fails, and a line
// required there is an I/O error without a line number.
TEST_F(TextFormat, AStopRequestFailsTheReadBeforeTheNextLine) {
    std::istringstream in("one\ntwo\nthree\n");
    // The lambda has no capture, so the counter is static; it must be reset because static storage
    // outlives each run.
    static int asked;
    asked = 0;
    SetStopRequest([] { return ++asked > 2; });
    char* cursor = EmptyCursor();
    EXPECT_EQ(ReadLine(in, cursor, true), kNoError);
    EXPECT_EQ(std::string(cursor), "one");
    EXPECT_EQ(ReadLine(in, cursor, true), kNoError);
    EXPECT_EQ(std::string(cursor), "two");
    EXPECT_EQ(asked, 2);
    // "two" is still on the current line, so this match fetches nothing and does not ask. "three"
    // needs a fetch, which is the third ask; that ask returns true.
    EXPECT_EQ(ExpectKeyword(in, cursor, "two"), kNoError);
    EXPECT_EQ(ExpectKeyword(in, cursor, "three"), kIoError);
    SetStopRequest(nullptr);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(GetParseError(), kIoError);
    EXPECT_EQ(GetParseErrorLine(), 0);
    EXPECT_TRUE(in.fail()); // no later read of the operation gets a line
}

TEST_F(TextFormat, ExpectKeywordMatchesAPrefixAfterBlanks) {
    for (const KeywordCase& c : kKeywords) {
        SCOPED_TRACE(c.input);
        ClearParseError();
        std::istringstream in(c.input);
        char* cursor = EmptyCursor();
        EXPECT_EQ(ExpectKeyword(in, cursor, c.keyword), c.result);
        EXPECT_EQ(GetParseError(), c.result);
        EXPECT_EQ(GetParseErrorLine(), c.line);
        if (c.result == kNoError) {
            EXPECT_STREQ(cursor, c.rest);
        } else if (c.result == kKeywordExpected) {
            // For a failed keyword, the token recorded is the keyword that was expected.
            EXPECT_STREQ(GetParseErrorToken(), c.keyword);
        }
    }
}

TEST_F(TextFormat, KeywordsStandOnTheSameLineOrTheNext) {
    // After a match the cursor stays on the same line, so "{" and "INPUTS:" are found there; "}"
    // is found by fetching the next line.
    std::istringstream in("BLOCK {  INPUTS: 7\n}\n");
    char* cursor = EmptyCursor();
    int32_t value = 0;
    EXPECT_EQ(ExpectKeyword(in, cursor, "BLOCK"), kNoError);
    EXPECT_EQ(ExpectKeyword(in, cursor, "{"), kNoError);
    EXPECT_EQ(ExpectKeyword(in, cursor, "INPUTS:"), kNoError);
    EXPECT_EQ(ParseInt(cursor, value), kNoError);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(ExpectKeyword(in, cursor, "}"), kNoError);
}

TEST_F(TextFormat, ExpectKeywordStopsOnAFailedStream) {
    std::istringstream in("MATRIX\n");
    // With failbit already set, nothing is read and the error is recorded without a line.
    in.setstate(std::ios::failbit);
    char* cursor = EmptyCursor();
    EXPECT_EQ(ExpectKeyword(in, cursor, "MATRIX"), kIoError);
    EXPECT_EQ(GetParseError(), kIoError);
    EXPECT_EQ(GetParseErrorLine(), 0);
}

TEST_F(TextFormat, CharactersAfterANumberMakeTheNextKeywordFail) {
    std::istringstream in("INPUTS:  7x\n");
    char* cursor = EmptyCursor();
    int32_t value = 0;
    ASSERT_EQ(ExpectKeyword(in, cursor, "INPUTS:"), kNoError);
    EXPECT_EQ(ParseInt(cursor, value), kNoError);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(ExpectKeyword(in, cursor, "OUTPUTS:"), kKeywordExpected);
    EXPECT_STREQ(GetParseErrorToken(), "OUTPUTS:");
    EXPECT_EQ(GetParseErrorLine(), 1);
}

struct IntCase {
    const char* text;
    int result;
    int32_t value;
    const char* rest;
};

// Out-of-range values saturate at the INT32 bounds. On failure the value keeps its -1. For "x" and
// "-" the cursor does not move; a blank-only line leaves the cursor at its end.
const IntCase kInts[] = {
    {"12", kNoError, 12, ""},
    {"  -12  next", kNoError, -12, "next"},
    {"+5", kNoError, 5, ""},
    {"\t8", kNoError, 8, ""}, // the conversion skips tabs
    {"12abc", kNoError, 12, "abc"},
    {"2147483647", kNoError, INT32_MAX, ""},
    {"2147483648", kNoError, INT32_MAX, ""}, // saturates as on the 32-bit platform
    {"99999999999999999999999", kNoError, INT32_MAX, ""},
    {"-2147483648", kNoError, INT32_MIN, ""},
    {"-2147483649", kNoError, INT32_MIN, ""},
    {"x", kUnexpectedChar, -1, "x"},
    {"-", kUnexpectedChar, -1, "-"},
    {"", kUnexpectedEol, -1, ""},
    {"    ", kUnexpectedEol, -1, ""},
};

TEST_F(TextFormat, ParseIntReadsSignedDecimals) {
    for (const IntCase& c : kInts) {
        SCOPED_TRACE(c.text);
        Line line(c.text);
        int32_t value = -1;
        EXPECT_EQ(ParseInt(line.cursor, value), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(line.Rest(), c.rest);
    }
}

struct UnsignedCase {
    const char* text;
    int result;
    uint32_t value;
};

// Negative text wraps modulo 2^32 as in the unsigned conversion: "-1" gives 4294967295 and
// "-4294967295" gives 1. On failure the 7 set before the call is kept.
const UnsignedCase kUnsigneds[] = {
    {"4294967295", kNoError, 4294967295u},
    {"4294967296", kNoError, 4294967295u},
    {"-1", kNoError, 4294967295u},
    {"-4294967295", kNoError, 1u},
    {"100", kNoError, 100u},
    {"O", kUnexpectedChar, 7u},
    {"", kUnexpectedEol, 7u},
};

TEST_F(TextFormat, ParseUnsignedReadsAsTheUnsignedConversion) {
    for (const UnsignedCase& c : kUnsigneds) {
        SCOPED_TRACE(c.text);
        Line line(c.text);
        uint32_t value = 7;
        EXPECT_EQ(ParseUnsigned(line.cursor, value), c.result);
        EXPECT_EQ(value, c.value);
    }
}

struct PairCase {
    const char* text;
    int result;
    int32_t a;
    int32_t b;
    const char* rest;
};

// Either bracket shape opens or closes a pair. A "-" gives kNotDefined and leaves that number at
// -9. A component read before the failure is kept, as in "(3,". On kUnexpectedChar the cursor
// stops at the character it rejected.
const PairCase kPairs[] = {
    {"(3,4)", kNoError, 3, 4, ""},           {"  ( 3 , 4 )  x", kNoError, 3, 4, "x"},
    {"[3, 4)", kNoError, 3, 4, ""},          {"(3,4](5,6)", kNoError, 3, 4, "(5,6)"},
    {"(-3,-4)", kNoError, -3, -4, ""},       {"(3,-)", kNotDefined, 3, -9, ""},
    {"(-,-)", kNotDefined, -9, -9, ""},      {"(3,4", kUnexpectedEol, 3, 4, ""},
    {"(3,", kUnexpectedEol, 3, -9, ""},      {"(", kUnexpectedEol, -9, -9, ""},
    {"", kUnexpectedEol, -9, -9, ""},        {"(3;4)", kUnexpectedChar, 3, -9, ";4)"},
    {"3,4", kUnexpectedChar, -9, -9, "3,4"}, {"(x,4)", kUnexpectedChar, -9, -9, "x,4)"},
};

TEST_F(TextFormat, ParsePairReadsBracketedPairs) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.text);
        Line line(c.text);
        int32_t a = -9;
        int32_t b = -9;
        EXPECT_EQ(ParsePair(line.cursor, a, b), c.result);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(line.Rest(), c.rest);
    }
}

struct OnOffCase {
    const char* text;
    int result;
    int value;
    const char* rest;
};

// Matching is by prefix and case-sensitive: "ONE" gives 1 with "E" left, and "on" fails.
const OnOffCase kSwitches[] = {
    {"ON", kNoError, 1, ""},         {" OFF  GRID:", kNoError, 0, "GRID:"},
    {"ONE", kNoError, 1, "E"},       {"on", kUnexpectedChar, -1, "on"},
    {"O", kUnexpectedChar, -1, "O"}, {"", kUnexpectedEol, -1, ""},
};

TEST_F(TextFormat, ParseOnOffReadsSwitches) {
    for (const OnOffCase& c : kSwitches) {
        SCOPED_TRACE(c.text);
        Line line(c.text);
        int value = -1;
        EXPECT_EQ(ParseOnOff(line.cursor, value), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(line.Rest(), c.rest);
    }
}

TEST_F(TextFormat, FreeTextKeepsAnInlineHashAndUsesUpTheLine) {
    std::istringstream in("NAME: mask #2 (left)\nCOMMENT: c\n");
    char* cursor = EmptyCursor();
    ASSERT_EQ(ExpectKeyword(in, cursor, "NAME:"), kNoError);
    // The whole rest of the line, '#' included, becomes the text, and the line is used up, so the
    // next keyword is read from a new line.
    EXPECT_EQ(ReadRestOfLine(cursor), "mask #2 (left)");
    EXPECT_EQ(ExpectKeyword(in, cursor, "COMMENT:"), kNoError);
    EXPECT_EQ(ReadRestOfLine(cursor), "c");
}

TEST_F(TextFormat, WritersIndentTwoBlanksPerLevel) {
    std::ostringstream out;
    // Indent returns the stream, so text can follow in the same expression; level 2 gives four
    // blanks.
    Indent(out, 0) << "A {\n";
    Indent(out, 1) << "SWITCH: " << OnOffText(1) << "\n";
    Indent(out, 2) << OnOffText(0) << "\n";
    EXPECT_EQ(out.str(), "A {\n  SWITCH: ON\n    OFF\n");
    EXPECT_EQ(FinishWrite(out), kNoError);
}

TEST_F(TextFormat, FinishWriteRecordsAFailedStream) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(FinishWrite(out), kIoError);
    EXPECT_EQ(GetParseError(), kIoError);
    EXPECT_EQ(GetParseErrorLine(), 0);
}

} // namespace
