/*
 * Loads a compiled message catalog from a byte buffer and answers look-ups from it. Parse checks
 * the header and both string tables, copies the strings into messages_, and only then reads the
 * plural rule, since that rule sits in the entry with the empty key. The singular getters return
 * the first form of an entry, while the plural getters go through PickForm, which asks the rule
 * for an index. A missing key falls back to the caller's own text.
 */
#include "platform/gettext/MoCatalog.h"

#include <charconv>

#include "platform/engine/base/Errors.h"

namespace Zemble::Gettext {
namespace {

constexpr uint32_t kMagic = 0x950412deu;
// Reader starts out little-endian, so a big-endian file, whose first bytes are 95 04 12 de, yields
// this value.
constexpr uint32_t kMagicSwapped = 0xde120495u;
constexpr size_t kHeaderSize = 28;  // magic, revision, count, two table offsets, hash size and offset

[[noreturn]] void Fail(const std::string& what) { throw Zemble::FormatException("Invalid MO catalog: " + what); }

// Reads 32-bit fields in the file's byte order, each checked against the buffer.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    void SetBigEndian(bool big) { big_ = big; }

    // The offset is 64 bits wide so that adding to a 32-bit field from the file cannot wrap past
    // the check.
    uint32_t U32(uint64_t offset) const {
        if (offset + 4 > bytes_.size()) Fail("field at " + std::to_string(offset) + " past the end");
        const uint8_t* p = bytes_.data() + offset;
        if (big_) return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
    }
    // A string table entry: length and offset, the string followed by a NUL inside the buffer.
    std::string_view String(uint64_t tableOffset, uint32_t index, const char* table) const {
        // Entries take 8 bytes, length first: with the table at 28, entry 3 has its length at 52
        // and its offset at 56.
        uint64_t entry = tableOffset + uint64_t(index) * 8;
        uint64_t length = U32(entry), offset = U32(entry + 4);
        // Equality is refused too, because the NUL needs a byte of its own. In a 100-byte buffer,
        // a string at 90 may be 9 bytes long but not 10.
        if (offset + length >= bytes_.size())
            Fail(std::string(table) + " string " + std::to_string(index) + " past the end");
        if (bytes_[offset + length] != 0) Fail(std::string(table) + " string " + std::to_string(index) + " not terminated");
        return {reinterpret_cast<const char*>(bytes_.data() + offset), static_cast<size_t>(length)};
    }

private:
    std::span<const uint8_t> bytes_;
    bool big_ = false;
};

// Builds the key a message with a context is stored under: "menu" and "Open" become
// "menu\x04Open".
std::string Key(std::string_view context, std::string_view text) {
    std::string key;
    key.reserve(context.size() + 1 + text.size());
    key.append(context).push_back('\x04');
    key.append(text);
    return key;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

MoCatalog MoCatalog::Parse(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) Fail("truncated header");
    Reader reader(bytes);
    uint32_t magic = reader.U32(0);
    if (magic == kMagicSwapped) reader.SetBigEndian(true);
    else if (magic != kMagic) Fail("bad magic number");
    uint32_t revision = reader.U32(4);
    // The major revision is the upper half of the field; 0 and 1 are accepted with any minor
    // revision.
    if ((revision >> 16) > 1) Fail("unknown major revision " + std::to_string(revision >> 16));
    uint32_t count = reader.U32(8);
    uint64_t originals = reader.U32(12), translations = reader.U32(16);
    // Both tables are checked before reserve, so a corrupt count cannot ask for more entries than
    // the buffer could hold. The product needs 64 bits: a count of 0x20000000 times 8 would wrap
    // to 0 in 32.
    if (originals + uint64_t(count) * 8 > bytes.size()) Fail("original table past the end");
    if (translations + uint64_t(count) * 8 > bytes.size()) Fail("translation table past the end");

    MoCatalog catalog;
    catalog.messages_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view original = reader.String(originals, i, "original");
        std::string_view translation = reader.String(translations, i, "translation");
        // A plural entry's original is "msgid\0msgid_plural": the look-up key is the msgid.
        std::string_view key = original.substr(0, original.find('\0'));
        // The first of two equal keys wins. The translation is copied whole, with the NULs between
        // its plural forms, so the catalog does not depend on the input buffer afterwards.
        catalog.messages_.try_emplace(std::string(key), translation);
    }
    catalog.ReadPluralHeader();
    return catalog;
}

void MoCatalog::ReadPluralHeader() {
    std::string_view header = Header();
    size_t at = header.find("Plural-Forms:");
    // Without the header field, the default rule and its two forms stay in force.
    if (at == std::string_view::npos) return;
    std::string_view line = header.substr(at + 13);
    line = line.substr(0, line.find('\n'));
    size_t counts = line.find("nplurals=");
    // The search starts behind "nplurals=". For "nplurals=2; plural=n != 1;" the number is "2" and
    // the expression "n != 1"; a missing final semicolon is accepted.
    size_t rule = line.find("plural=", counts == std::string_view::npos ? 0 : counts + 9);
    if (counts == std::string_view::npos || rule == std::string_view::npos) Fail("bad Plural-Forms header");
    std::string_view number = Trim(line.substr(counts + 9, line.find(';', counts) - (counts + 9)));
    int value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The end check refuses trailing characters, so "2x" fails instead of being read as 2.
    if (error != std::errc() || end != number.data() + number.size() || value < 1) Fail("bad nplurals");
    std::string_view expression = line.substr(rule + 7);
    expression = Trim(expression.substr(0, expression.find(';')));
    plural_ = PluralExpression::Parse(expression);
    pluralCount_ = value;
}

std::string_view MoCatalog::Header() const {
    const std::string* header = Lookup("");
    return header ? std::string_view(*header) : std::string_view();
}

const std::string* MoCatalog::Lookup(std::string_view key) const {
    // Hash and the comparison both accept a string_view, so no std::string is built for the
    // search.
    auto it = messages_.find(key);
    return it == messages_.end() ? nullptr : &it->second;
}

std::string_view MoCatalog::GetString(std::string_view text) const {
    const std::string* found = Lookup(text);
    return found ? std::string_view(*found).substr(0, found->find('\0')) : text;
}

std::string_view MoCatalog::GetParticularString(std::string_view context, std::string_view text) const {
    // The temporary key may die after this call, since the result points into the map.
    const std::string* found = Lookup(Key(context, text));
    return found ? std::string_view(*found).substr(0, found->find('\0')) : text;
}

std::string_view MoCatalog::PickForm(const std::string* translation, std::string_view text, std::string_view pluralText,
                                     int64_t n) const {
    if (!translation) return n == 1 ? text : pluralText;
    uint64_t index = PluralIndex(n);
    // An index the header's count does not cover falls back to the first form.
    if (index >= static_cast<uint64_t>(pluralCount_)) index = 0;
    std::string_view forms = *translation;
    std::string_view first = forms.substr(0, forms.find('\0'));
    // Each step drops one form and its NUL: for "file\0files" and n = 5, the rule n != 1 gives
    // index 1, five bytes go, and "files" is left.
    for (uint64_t i = 0; i < index; ++i) {
        size_t nul = forms.find('\0');
        if (nul == std::string_view::npos) return first;  // fewer forms than the rule counts
        forms.remove_prefix(nul + 1);
    }
    return forms.substr(0, forms.find('\0'));
}

std::string_view MoCatalog::GetPluralString(std::string_view text, std::string_view pluralText, int64_t n) const {
    return PickForm(Lookup(text), text, pluralText, n);
}

std::string_view MoCatalog::GetParticularPluralString(std::string_view context, std::string_view text,
                                                      std::string_view pluralText, int64_t n) const {
    return PickForm(Lookup(Key(context, text)), text, pluralText, n);
}

} // namespace Zemble::Gettext
