#pragma once
// MoCatalog: a compiled gettext message catalog (the MO format, either byte order) held as a
// hash map from message key to its translations. Keys are gettext's: "context\x04msgid" with a
// context, the msgid alone without. Every header field, table offset and string (offset, length,
// terminating NUL) is checked against the buffer before it is read; a bad file throws
// Zemble::FormatException and nothing is kept.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gettext/PluralExpression.h"

namespace Zemble::Gettext {

class MoCatalog {
public:
    MoCatalog() = default;
    static MoCatalog Parse(std::span<const uint8_t> bytes);

    // Translations as views into the catalog (valid while it lives); the source text when the
    // key has no translation.
    std::string_view GetString(std::string_view text) const;
    std::string_view GetParticularString(std::string_view context, std::string_view text) const;
    // The form the plural rule picks for n; untranslated: text for n == 1, else pluralText.
    std::string_view GetPluralString(std::string_view text, std::string_view pluralText, int64_t n) const;
    std::string_view GetParticularPluralString(std::string_view context, std::string_view text,
                                               std::string_view pluralText, int64_t n) const;

    // The form index the rule picks for n, before the bound check against the forms present.
    uint64_t PluralIndex(int64_t n) const { return plural_.Evaluate(static_cast<uint64_t>(n)); }
    int PluralCount() const { return pluralCount_; }
    size_t size() const { return messages_.size(); }
    // The header entry (the translation of the empty msgid).
    std::string_view Header() const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    const std::string* Lookup(std::string_view key) const;
    std::string_view PickForm(const std::string* translation, std::string_view text, std::string_view pluralText,
                              int64_t n) const;
    void ReadPluralHeader();

    Map messages_;
    PluralExpression plural_;
    int pluralCount_ = 2;
};

} // namespace Zemble::Gettext
