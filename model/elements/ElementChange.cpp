#include "model/elements/ElementChange.h"

#include <cstring>
#include <ostream>
#include <streambuf>

#include "model/data/Connection.h"
#include "model/data/Matrix.h"
#include "model/elements/AElement.h"
#include "model/format/TextFormat.h"

namespace {

// A stream buffer that keeps only a digest of what passes through it: its length and two
// independent 64-bit hashes of its 8-byte words, so that two different texts pass for equal
// with a chance that never matters. Words, not bytes, keep it cheap beside the writing of a
// large plane; how the text is cut into writes does not change the digest.
class DigestBuffer : public std::streambuf {
public:
    ChangeCheck::Digest Finish() {
        if (filled > 0) Mix();
        return digest;
    }

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            const char byte = static_cast<char>(c);
            if (xsputn(&byte, 1) != 1) return traits_type::eof();
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        // The text of the largest planes takes seconds: a signal must not wait for it.
        sinceLook += n;
        if (sinceLook >= kLookEvery) {
            sinceLook = 0;
            if (StopRequested()) digest.cut = true;
        }
        if (digest.cut) return 0;
        digest.length += static_cast<uint64_t>(n);
        std::streamsize i = 0;
        while (i < n && filled > 0) {
            Put(static_cast<unsigned char>(s[i++]));
        }
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&word, s + i, 8);
            filled = 8;
            Mix();
        }
        while (i < n) {
            Put(static_cast<unsigned char>(s[i++]));
        }
        return n;
    }

private:
    void Put(unsigned char c) {
        std::memcpy(reinterpret_cast<unsigned char*>(&word) + filled, &c, 1);
        if (++filled == 8) Mix();
    }
    void Mix() {
        digest.first = (digest.first ^ word) * 1099511628211ULL;
        digest.second = (digest.second + word + 1) * 0x9E3779B97F4A7C15ULL;
        digest.second ^= digest.second >> 29;
        word = 0;
        filled = 0;
    }

    static const std::streamsize kLookEvery = 1 << 20; // bytes between looks for a stop

    ChangeCheck::Digest digest;
    std::streamsize sinceLook = 0;
    uint64_t word = 0;
    int filled = 0; // bytes of word taken
};

ChangeCheck::Digest DigestOf(StoredItem& item) {
    DigestBuffer buffer;
    std::ostream out(&buffer);
    item.Write(out);
    return buffer.Finish();
}

// A wire by the elements and pins it joins.
void WriteWire(std::ostream& out, const Connection* wire) {
    if (wire == nullptr) {
        out << "[-]";
        return;
    }
    out << '[' << static_cast<const void*>(wire->GetSource()) << ',' << wire->GetSourcePin() << ','
        << static_cast<const void*>(wire->GetTarget()) << ',' << wire->GetTargetPin() << ']';
}

} // namespace

ChangeCheck::ChangeCheck(StoredItem& item) : before(DigestOf(item)) {}

bool ChangeCheck::MarkIfChanged(StoredItem& item) const {
    if (DigestOf(item) == before) return false;
    item.MarkModified();
    return true;
}

bool ApplyChange(StoredItem& item, const std::function<void()>& change) {
    const ChangeCheck check(item);
    change();
    return check.MarkIfChanged(item);
}

void StoredElement::Write(std::ostream& out) {
    element.Write(out, 0, nullptr);
    // The file stores wires by the places of their elements in the window: what they join is
    // what counts here.
    for (int j = 0; j < element.GetInputCount(); j++)
        WriteWire(out, element.GetInputConnection(j));
    for (int j = 0; j < element.GetOutputCount(); j++)
        WriteWire(out, element.GetOutputConnection(j));
}

void StoredOfElement::MarkModified() {
    element.SetModified();
}

void StoredHeader::Write(std::ostream& out) {
    element.WriteHeader(out, 0);
}

void StoredMatrix::Write(std::ostream& out) {
    matrix.Write(out, 0, nullptr);
}
