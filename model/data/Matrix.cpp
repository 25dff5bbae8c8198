#include "model/data/Matrix.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "model/format/ParseError.h"
#include "model/format/TextFormat.h"

namespace {

constexpr int kBitsPerWord = 1 << kLogBitsUnsigned;
constexpr int kBytesPerWord = 1 << kLogBytesUnsigned;

// to[i] := op(x[i], y[i]) for count words, four at a time where the compiler has vector types:
// the simulation runs these over every plane at every step. The loads come before the store, so
// the result may be one of the operands.
template <typename Op>
void CombineWords(uint32_t* to, const uint32_t* x, const uint32_t* y, size_t count, Op op) {
    size_t i = 0;
#if defined(__GNUC__)
    typedef uint32_t Quad __attribute__((vector_size(16)));
    for (; i + 4 <= count; i += 4) {
        Quad a, b;
        std::memcpy(&a, x + i, sizeof a);
        std::memcpy(&b, y + i, sizeof b);
        a = op(a, b);
        std::memcpy(to + i, &a, sizeof a);
    }
#endif
    for (; i < count; ++i)
        to[i] = op(x[i], y[i]);
}

// The rows of a matrix block read so far, top row first. Only the rows that hold a set cell are
// kept, in blocks of whole rows, so that what a read holds grows with its text and no copy of
// what was read is made while it grows.
class RowsRead {
public:
    explicit RowsRead(size_t rowWords)
        : rowWords(rowWords), rowsPerBlock(std::max<size_t>(1, kBlockWords / rowWords)) {}

    // The words of row y, all 0, for its set cells.
    uint32_t* Add(int32_t y) {
        if (blocks.empty() || blocks.back().rows.size() == rowsPerBlock) blocks.emplace_back();
        Block& block = blocks.back();
        block.rows.push_back(y);
        block.words.resize(block.words.size() + rowWords, 0);
        return block.words.data() + block.words.size() - rowWords;
    }

    // Whether no row holds a set cell.
    bool Empty() const { return blocks.empty(); }

    // Every row into its place in words of the matrix's layout, each block given back once it is
    // in.
    void MoveInto(MatrixWords& words) {
        for (Block& block : blocks) {
            uint32_t* to = words.data();
            for (size_t k = 0; k < block.rows.size(); ++k) {
                std::memcpy(to + static_cast<size_t>(block.rows[k]) * rowWords,
                            block.words.data() + k * rowWords, rowWords * sizeof(uint32_t));
            }
            block = Block();
        }
    }

private:
    static const size_t kBlockWords = 64 * 1024;
    struct Block {
        std::vector<int32_t> rows;
        std::vector<uint32_t> words;
    };
    size_t rowWords;
    size_t rowsPerBlock;
    std::vector<Block> blocks;
};

} // namespace

Matrix::Matrix(int width, int height, int fill) : Matrix(width, height, 0, OnFirstUse()) {
    mat.assign(static_cast<size_t>(anz_elements) * static_cast<size_t>(dimY), fill ? ~Word{0} : 0);
    if (fill) ClearPadding();
}

// The dimensions, and words that are made when something first reaches them.
Matrix::Matrix(int width, int height, int fill, OnFirstUse)
    : dimX(std::max(width, 1)), dimY(std::max(height, 1)) {
    if (width < 1 || height < 1) {
        std::cerr << "Matrix::Matrix: dimension (" << width << "," << height << ") taken as ("
                  << dimX << "," << dimY << ")\n";
    }
    anz_elements = ((dimX - 1) >> kLogBitsUnsigned) + 1;
    size_of_mat = static_cast<uint32_t>(anz_elements) * static_cast<uint32_t>(dimY) *
                  static_cast<uint32_t>(kBytesPerWord);
    const Word value = fill ? ~Word{0} : 0;
    mat.AssignOnFirstUse(static_cast<size_t>(anz_elements) * static_cast<size_t>(dimY),
                         static_cast<size_t>(anz_elements), value, value & LastWordMask());
}

Matrix Matrix::MadeOnFirstUse(int width, int height, int fill) {
    return Matrix(width, height, fill, OnFirstUse());
}

Matrix::Word Matrix::LastWordMask() const {
    const int usedBits = dimX % kBitsPerWord;
    return usedBits == 0 ? ~Word{0} : (Word{1} << usedBits) - 1;
}

Matrix::Matrix(Matrix&& other) noexcept
    : LoadSaveObject(other), dimX(other.dimX), dimY(other.dimY), size_of_mat(other.size_of_mat),
      anz_elements(other.anz_elements), mat(std::move(other.mat)) {
    other.Reset();
}

Matrix& Matrix::operator=(Matrix&& other) noexcept {
    if (this == &other) return *this;
    LoadSaveObject::operator=(other);
    std::swap(dimX, other.dimX);
    std::swap(dimY, other.dimY);
    std::swap(size_of_mat, other.size_of_mat);
    std::swap(anz_elements, other.anz_elements);
    mat.swap(other.mat);
    return *this;
}

// An all-zero 1 x 1 matrix, for a matrix whose words have been moved away.
void Matrix::Reset() {
    dimX = 1;
    dimY = 1;
    anz_elements = 1;
    size_of_mat = kBytesPerWord;
    mat.assign(1, 0);
}

void Matrix::Share(const Matrix& source) {
    if (this == &source) return;
    LoadSaveObject::operator=(source);
    dimX = source.dimX;
    dimY = source.dimY;
    anz_elements = source.anz_elements;
    size_of_mat = source.size_of_mat;
    mat.Share(source.mat);
}

Matrix& Matrix::operator=(const Matrix& other) {
    if (this == &other) return *this;
    LoadSaveObject::operator=(other);
    dimX = other.dimX;
    dimY = other.dimY;
    anz_elements = other.anz_elements;
    size_of_mat = other.size_of_mat;
    mat = other.mat;
    return *this;
}

void Matrix::CopyOverlap(const Matrix& source) {
    if (this == &source) return;
    UnsetAll();
    // An all-zero source not yet made has nothing to copy, and is not made for that.
    Word value = 0;
    Word last = 0;
    if (source.mat.GetUnmadeRows(value, last) && value == 0 && last == 0) return;
    const int width = std::min(dimX, source.dimX);
    const int height = std::min(dimY, source.dimY);
    const int fullWords = width / kBitsPerWord;
    const int restBits = width % kBitsPerWord;
    for (int y = 0; y < height; ++y) {
        Word* to = Row(y);
        const Word* from = source.Row(y);
        std::copy(from, from + fullWords, to);
        if (restBits) to[fullWords] = from[fullWords] & ((Word{1} << restBits) - 1);
    }
}

int Matrix::operator()(int x, int y) const {
    if (!Inside(x, y)) return 0;
    // A plane that is only read, as a save reads it, is not made for that.
    const Word word = mat.At(static_cast<size_t>(y) * static_cast<size_t>(anz_elements) +
                             static_cast<size_t>(x >> kLogBitsUnsigned));
    return (word >> (x & (kBitsPerWord - 1))) & 1;
}

void Matrix::SetBit(int x, int y, int value) {
    if (!Inside(x, y)) return;
    const Word bit = Word{1} << (x & (kBitsPerWord - 1));
    Word& word = Row(y)[x >> kLogBitsUnsigned];
    word = value ? (word | bit) : (word & ~bit);
}

void Matrix::ClearBit(int x, int y) {
    SetBit(x, y, 0);
}

int Matrix::ToggleBit(int x, int y) {
    if (!Inside(x, y)) return 0;
    Row(y)[x >> kLogBitsUnsigned] ^= Word{1} << (x & (kBitsPerWord - 1));
    return (*this)(x, y);
}

void Matrix::SetAll() {
    mat.assign(mat.size(), ~Word{0});
    ClearPadding();
}

void Matrix::UnsetAll() {
    mat.Zero();
}

bool Matrix::IsZero() const {
    Word value = 0;
    Word last = 0;
    if (mat.GetUnmadeRows(value, last)) return value == 0 && last == 0;
    const Word* words = mat.data();
    return std::all_of(words, words + mat.size(), [](Word word) { return word == 0; });
}

bool Matrix::operator==(const Matrix& other) const {
    return SameSize(other) && mat == other.mat;
}

const char* Matrix::OpName(Op op, bool binary) {
    switch (op) {
        case Op::kAnd:
            return binary ? "AndOf" : "And";
        case Op::kOr:
            return binary ? "OrOf" : "Or";
        case Op::kXor:
            return binary ? "XorOf" : "Xor";
        case Op::kNand:
            return binary ? "NandOf" : "Nand";
        case Op::kNor:
            return binary ? "NorOf" : "Nor";
    }
    return "";
}

Matrix::Word Matrix::CombineWord(Op op, Word p, Word q) {
    switch (op) {
        case Op::kAnd:
            return p & q;
        case Op::kOr:
            return p | q;
        case Op::kXor:
            return p ^ q;
        case Op::kNand:
            return ~(p & q);
        case Op::kNor:
            return ~(p | q);
    }
    return 0;
}

void Matrix::Combine(Op op, bool binary, const Matrix& a, const Matrix& b) {
    if (!SameSize(a) || !SameSize(b)) {
        std::cerr << "Matrix::" << OpName(op, binary) << ": dimension mismatch\n";
        return;
    }
    const size_t count = mat.size();
    // Operands not yet made hold the same words in every row, and so does the result: it is not
    // made either, so that planes nothing has written cost nothing to combine.
    Word rowA = 0, lastA = 0, rowB = 0, lastB = 0;
    if (a.mat.GetUnmadeRows(rowA, lastA) && b.mat.GetUnmadeRows(rowB, lastB)) {
        const Word row = CombineWord(op, rowA, rowB);
        const Word last = CombineWord(op, lastA, lastB) & LastWordMask(); // padding stays 0
        mat.AssignOnFirstUse(count, static_cast<size_t>(anz_elements), row, last);
        return;
    }
    // The operands first: a binary operation overwrites every word, so the target may take
    // fresh words in place of shared ones while an operand still reads the old.
    const Word* x = a.mat.data();
    const Word* y = b.mat.data();
    Word* to = binary ? mat.Overwrite() : mat.data();
    switch (op) {
        case Op::kAnd:
            CombineWords(to, x, y, count, [](auto p, auto q) { return p & q; });
            break;
        case Op::kOr:
            CombineWords(to, x, y, count, [](auto p, auto q) { return p | q; });
            break;
        case Op::kXor:
            CombineWords(to, x, y, count, [](auto p, auto q) { return p ^ q; });
            break;
        case Op::kNand:
            CombineWords(to, x, y, count, [](auto p, auto q) { return ~(p & q); });
            ClearPadding();
            break;
        case Op::kNor:
            CombineWords(to, x, y, count, [](auto p, auto q) { return ~(p | q); });
            ClearPadding();
            break;
    }
}

void Matrix::And(const Matrix& b) {
    Combine(Op::kAnd, false, *this, b);
}
void Matrix::Or(const Matrix& b) {
    Combine(Op::kOr, false, *this, b);
}
void Matrix::Xor(const Matrix& b) {
    Combine(Op::kXor, false, *this, b);
}
void Matrix::Nand(const Matrix& b) {
    Combine(Op::kNand, false, *this, b);
}
void Matrix::Nor(const Matrix& b) {
    Combine(Op::kNor, false, *this, b);
}
void Matrix::AndOf(const Matrix& a, const Matrix& b) {
    Combine(Op::kAnd, true, a, b);
}
void Matrix::OrOf(const Matrix& a, const Matrix& b) {
    Combine(Op::kOr, true, a, b);
}
void Matrix::XorOf(const Matrix& a, const Matrix& b) {
    Combine(Op::kXor, true, a, b);
}
void Matrix::NandOf(const Matrix& a, const Matrix& b) {
    Combine(Op::kNand, true, a, b);
}
void Matrix::NorOf(const Matrix& a, const Matrix& b) {
    Combine(Op::kNor, true, a, b);
}

void Matrix::ShiftRowsDown(int n) {
    if (n <= 0) return;
    n = std::min(n, dimY);
    const size_t rowWords = static_cast<size_t>(anz_elements);
    std::memmove(Row(0), Row(n), (dimY - n) * rowWords * sizeof(Word));
    std::memset(Row(dimY - n), 0, n * rowWords * sizeof(Word));
}

void Matrix::ShiftRowsUp(int n) {
    if (n <= 0) return;
    n = std::min(n, dimY);
    const size_t rowWords = static_cast<size_t>(anz_elements);
    std::memmove(Row(n), Row(0), (dimY - n) * rowWords * sizeof(Word));
    std::memset(Row(0), 0, n * rowWords * sizeof(Word));
}

void Matrix::ShiftRight(int n) {
    if (n <= 0) return;
    n = std::min(n, dimX);
    const int wordShift = n / kBitsPerWord;
    const int bitShift = n % kBitsPerWord;
    for (int y = 0; y < dimY; ++y) {
        Word* row = Row(y);
        for (int i = 0; i < anz_elements; ++i) {
            const int from = i + wordShift;
            const Word low = from < anz_elements ? row[from] : 0;
            const Word high = from + 1 < anz_elements ? row[from + 1] : 0;
            row[i] = bitShift ? (low >> bitShift) | (high << (kBitsPerWord - bitShift)) : low;
        }
    }
}

void Matrix::ShiftLeft(int n) {
    if (n <= 0) return;
    n = std::min(n, dimX);
    const int wordShift = n / kBitsPerWord;
    const int bitShift = n % kBitsPerWord;
    for (int y = 0; y < dimY; ++y) {
        Word* row = Row(y);
        for (int i = anz_elements - 1; i >= 0; --i) {
            const int from = i - wordShift;
            const Word high = from >= 0 ? row[from] : 0;
            const Word low = from - 1 >= 0 ? row[from - 1] : 0;
            row[i] = bitShift ? (high << bitShift) | (low >> (kBitsPerWord - bitShift)) : high;
        }
    }
    ClearPadding();
}

void Matrix::AndMoved(const Matrix& source, int columns, int rows) {
    if (!SameSize(source)) {
        std::cerr << "Matrix::AndMoved: dimension mismatch\n";
        return;
    }
    const int n = std::clamp(columns, 0, dimX);
    const int down = std::clamp(rows, 0, dimY);
    const int wordShift = n / kBitsPerWord;
    const int bitShift = n % kBitsPerWord;
    const int words = anz_elements;
    // Rows and words ascending: each reads only what lies at or after what it writes, so the
    // source may be this matrix.
    for (int y = 0; y < dimY; ++y) {
        Word* row = Row(y);
        if (y + down >= dimY) {
            std::fill(row, row + words, Word{0});
            continue;
        }
        const Word* from = source.Row(y + down);
        int i = 0;
        // Two source words each; the double shift gives 0 for a bit shift of 0.
        for (; i + wordShift + 1 < words; ++i) {
            row[i] &= (from[i + wordShift] >> bitShift) |
                      ((from[i + wordShift + 1] << (kBitsPerWord - 1 - bitShift)) << 1);
        }
        for (; i < words; ++i)
            row[i] &= i + wordShift < words ? from[i + wordShift] >> bitShift : Word{0};
    }
}

void Matrix::OrMoved(const Matrix& source, int columns, int rows) {
    if (!SameSize(source)) {
        std::cerr << "Matrix::OrMoved: dimension mismatch\n";
        return;
    }
    if (&source == this) {
        // The moves read earlier words than they write.
        const Matrix copy(source);
        OrMoved(copy, columns, rows);
        return;
    }
    const int n = std::clamp(columns, 0, dimX);
    const int up = std::clamp(rows, 0, dimY);
    const int wordShift = n / kBitsPerWord;
    const int bitShift = n % kBitsPerWord;
    const int words = anz_elements;
    const int usedBits = dimX % kBitsPerWord;
    const Word keep = usedBits == 0 ? ~Word{0} : (Word{1} << usedBits) - 1;
    for (int y = up; y < dimY; ++y) {
        Word* row = Row(y);
        const Word* from = source.Row(y - up);
        if (wordShift >= words) continue;
        Word last = row[words - 1];
        row[wordShift] |= from[0] << bitShift;
        for (int i = wordShift + 1; i < words; ++i) {
            row[i] |= (from[i - wordShift] << bitShift) |
                      ((from[i - wordShift - 1] >> (kBitsPerWord - 1 - bitShift)) >> 1);
        }
        // The moved copy's padding bits are cleared before it is combined.
        row[words - 1] = (row[words - 1] & keep) | last;
    }
}

void Matrix::ClearPadding() {
    if (dimX % kBitsPerWord == 0) return;
    const Word keep = LastWordMask();
    for (int y = 0; y < dimY; ++y)
        Row(y)[anz_elements - 1] &= keep;
}

int Matrix::SetToBuffer(void* buffer, uint32_t bufferSize) const {
    if (bufferSize < size_of_mat) {
        std::cerr << "Matrix::SetToBuffer: buf_size(" << bufferSize << ")<size_of_mat("
                  << size_of_mat << ")\n";
        return 0;
    }
    std::memcpy(buffer, mat.data(), size_of_mat);
    return 1;
}

int Matrix::GetFromBuffer(const void* buffer, uint32_t bufferSize) {
    if (bufferSize < size_of_mat) {
        std::cerr << "Matrix::GetFromBuffer: buf_size(" << bufferSize << ")<size_of_mat("
                  << size_of_mat << ")\n";
        return 0;
    }
    std::memcpy(mat.Overwrite(), buffer, size_of_mat); // every word: no copy of shared ones
    ClearPadding(); // a client may hand back stray bits beyond the last column
    return 1;
}

int Matrix::PixelToCell(int& cellX, int& cellY, int pixelX, int pixelY, int zoom) const {
    const int pitch = zoom / 4;
    if (pitch <= 0) return 0;
    if (pixelX < 11 || pixelY < 11) return 0;
    const int dx = pixelX - 10;
    const int dy = pixelY - 10;
    if (dx % pitch == 0 || dy % pitch == 0) return 0;
    if (dx / pitch >= dimX || dy / pitch >= dimY) return 0;
    cellX = dx / pitch;
    cellY = dimY - dy / pitch - 1;
    return 1;
}

int Matrix::Write(std::ostream& out, int level, FileArgument*) {
    if (!out.good()) return SetWriteError(out, kIoError, nullptr);
    Indent(out, level) << "MATRIX {\n";
    Indent(out, level + 1) << "DIMENSION: (" << dimX << "," << dimY << ")\n";
    Indent(out, level + 1) << "DATA {\n";
    std::string line(static_cast<size_t>(dimX), '0');
    for (int y = dimY - 1; y >= 0; --y) {
        for (int x = 0; x < dimX; ++x)
            line[x] = (*this)(x, y) ? '1' : '0';
        Indent(out, level + 2) << line << '\n';
        int code;
        if (WriteFailed(out, code)) return code; // no more rows into a failed file
    }
    Indent(out, level + 1) << "}\n";
    Indent(out, level) << "}\n";
    return FinishWrite(out);
}

int Matrix::Read(std::istream& in, FileArgument* target) {
    MatrixWords words;
    const int result = ReadBlock(in, words);
    if (result != kNoError) return result;
    mat.swap(words);
    if (target) target->RefreshAfterRead();
    return kNoError;
}

int Matrix::ReadBlock(std::istream& in, MatrixWords& words) const {
    char* cursor = EmptyCursor();
    int result;
    if ((result = ExpectKeywords(in, cursor, {"MATRIX", "{"})) != kNoError) return result;
    if ((result = ExpectKeyword(in, cursor, "DIMENSION:")) != kNoError) return result;
    int32_t width = 0;
    int32_t height = 0;
    if ((result = ParsePair(cursor, width, height)) != kNoError) {
        return SetReadError(in, result, "DIMENSION:");
    }
    if (width != dimX || height != dimY) return SetReadError(in, kDimensionError, "DIMENSION:");
    return ReadRows(in, cursor, words);
}

int Matrix::ReadAfterDimension(std::istream& in, char*& cursor) {
    MatrixWords words;
    const int result = ReadRows(in, cursor, words);
    if (result == kNoError) mat.swap(words);
    return result;
}

// The "DATA" block and the block's closing brace.
int Matrix::ReadRows(std::istream& in, char*& cursor, MatrixWords& words) const {
    int result;
    if ((result = ExpectKeywords(in, cursor, {"DATA", "{"})) != kNoError) return result;

    // The first line is the top row, so the block reads like the picture on screen.
    RowsRead rows(static_cast<size_t>(anz_elements));
    for (int y = dimY - 1; y >= 0; --y) {
        if ((result = ReadRequiredLine(in, cursor)) != kNoError) return result;
        Word* row = nullptr; // kept from the row's first set cell on
        for (int x = 0; x < dimX; ++x) {
            const char c = cursor[x]; // the line's end stops the loop before it is passed
            if (c == '1') {
                if (row == nullptr) row = rows.Add(y);
                row[x >> kLogBitsUnsigned] |= Word{1} << (x & (kBitsPerWord - 1));
            } else if (c != '0') {
                return SetReadError(in, kUnexpectedChar, "DATA");
            }
        }
        cursor += dimX;
        SkipBlanks(cursor);
        if (*cursor != '\0') return SetReadError(in, kUnexpectedChar, "DATA");
    }

    if ((result = ExpectKeyword(in, cursor, "}")) != kNoError) return result;
    if ((result = ExpectKeyword(in, cursor, "}")) != kNoError) return result;
    if (StreamFailed(in)) return SetReadError(in, kIoError, nullptr);
    // Every row is in: now the words are made, and only the rows with set cells are written. A
    // plane without a set cell is not made at all.
    if (rows.Empty()) {
        words.AssignOnFirstUse(mat.size(), static_cast<size_t>(anz_elements), 0, 0);
        return kNoError;
    }
    words.assign(mat.size(), 0);
    rows.MoveInto(words);
    return kNoError;
}
