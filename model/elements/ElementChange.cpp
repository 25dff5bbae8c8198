#include "model/elements/ElementChange.h"

#include <ostream>
#include <streambuf>

#include "model/data/Connection.h"
#include "model/data/Matrix.h"
#include "model/elements/AElement.h"

namespace {

// A stream buffer that keeps only a digest of what passes through it: its length and two
// independent 64-bit hashes (FNV-1a and a multiplicative one), so that two different texts
// pass for equal with a chance that never matters.
class DigestBuffer : public std::streambuf {
public:
    ChangeCheck::Digest digest;

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) Add(static_cast<unsigned char>(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; i++)
            Add(static_cast<unsigned char>(s[i]));
        return n;
    }

private:
    void Add(unsigned char c) {
        digest.length++;
        digest.first = (digest.first ^ c) * 1099511628211ULL;
        digest.second = (digest.second + c + 1) * 0x9E3779B97F4A7C15ULL;
    }
};

ChangeCheck::Digest DigestOf(StoredItem& item) {
    DigestBuffer buffer;
    std::ostream out(&buffer);
    item.Write(out);
    return buffer.digest;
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

void StoredElement::MarkModified() {
    element.SetModified();
}

void StoredMatrix::Write(std::ostream& out) {
    matrix.Write(out, 0, nullptr);
}

void StoredMatrix::MarkModified() {
    element.SetModified();
}
