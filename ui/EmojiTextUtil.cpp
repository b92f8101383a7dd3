/*
 * Parses emoji markup into the string to be laid out and answers later questions about its glyphs
 * from the record filled on the way. Parser walks the raw text; Emit passes a character on to
 * Append or, while an engine tag is open, queues it until it is known whether that tag gets
 * closed. Append writes the output and the record's maps, and the query functions read them back
 * from glyph to position to data. The emoji table, the records and the used handles are
 * function-level statics shared by all texts, so the table has to be built before a parse changes
 * anything.
 */
#include "ui/EmojiTextUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/base/Utf16.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/VertexHelper.h"

namespace EmojiTextSpace {

// Declared ahead because LongIconPass needs it before its definition, which stands outside the
// unnamed namespace.
bool EmojiTextUtilSameLine(const EmojiTextRecord& record, int a, int b);

namespace {

// A null pointer means that no table was ever built, which differs from a table that is built but
// empty.
std::unique_ptr<std::map<std::string, EmojiInfo>>& Table() {
    static std::unique_ptr<std::map<std::string, EmojiInfo>> table;
    return table;
}

std::vector<EmojiTextRecord>& Records() {
    static std::vector<EmojiTextRecord> records;
    return records;
}
// A record whose index is missing from this set is free to be handed out again.
std::set<int>& UsedHandles() {
    static std::set<int> used;
    return used;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. The whole
// text must be used up: " +12 " gives 12, while "12x", an empty cell or a number past the int
// range throws.
int ParseInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw Zemble::FormatException("Input string was not in a correct format: '" + std::string(s) + "'");
    return value;
}

float ParseFloat(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw Zemble::FormatException("Input string was not in a correct format: '" + std::string(s) + "'");
    return value;
}

// Lets a closing name match an opening tag that carries a value: "size" closes "size=21". An empty
// name matches nothing.
bool PrefixEither(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    return a.compare(0, b.size(), b) == 0 || b.compare(0, a.size(), a) == 0;
}

// A character held back while an engine tag is open. info is the state at the time it was emitted;
// tagIndex is the entry of openTags whose match makes it a tag character, or -1 for plain text.
struct Deferred {
    char16_t c;
    EmojiCharInfo info;
    int tagIndex;
};

// The parser's working memory, kept from one parse to the next: texts are parsed again each
// time they change, and fresh strings and lists for each would be most of the work.
struct ParserMemory {
    std::u16string buffer, out, closing;
    std::vector<OpenTagEntry> openTags;
    std::vector<Deferred> deferred;
    std::vector<EmojiInfo> emojiQueue;
};

// The walk over one markup text. Characters are UTF-16 units.
class Parser {
public:
    // The working memory still holds the previous parse, so it is emptied here; clearing keeps the
    // capacity that makes sharing worthwhile.
    Parser(ParserMemory& memory, EmojiTextRecord& record, const EmojiTextSetting& setting, const std::map<std::string, EmojiInfo>& table)
        : record_(record), setting_(setting), table_(table), buffer_(memory.buffer), out_(memory.out), closing_(memory.closing),
          openTags_(memory.openTags), deferred_(memory.deferred), emojiQueue_(memory.emojiQueue) {
        buffer_.clear();
        out_.clear();
        openTags_.clear();
        deferred_.clear();
        emojiQueue_.clear();
    }

    // The parsed text (the memory's, until the next parse).
    std::u16string& Run(const std::u16string& in) {
        out_.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            const char16_t c = in[i];
            if (c == u'<') {
                // A new '<' or '[' ends an unfinished one, whose units then count as text: in
                // "a<b<i>" the "<b" is plain and only "<i>" is a tag.
                FlushBufferAsText();
                buffer_.assign(1, u'<');
                inTag_ = true;
                inBracket_ = false;
            } else if (c == u'>' && inTag_) {
                std::string tag = TagUtf8(std::u16string_view(buffer_).substr(1));
                buffer_.clear();
                inTag_ = false;
                // Tag may move the index forward, because a button's number is consumed together
                // with the button tag.
                i = Tag(tag, in, i);
            } else if (c == u'[') {
                FlushBufferAsText();
                buffer_.assign(1, u'[');
                inBracket_ = true;
                inTag_ = false;
            } else if (c == u']' && inBracket_) {
                inBracket_ = false;
                // Emitting leaves the buffer alone: the code is read from it in place.
                Code(std::u16string_view(buffer_).substr(1));
                buffer_.clear();
            } else if (inTag_ || inBracket_) {
                buffer_ += c;
            } else {
                Emit(c, false);
            }
        }
        // This order matters: flushing empties openTags_, so the leftover units after it go
        // straight to the output and not into a queue that nobody flushes again.
        FlushDeferred();
        FlushBufferAsText();
        return out_;
    }

    bool longIconPending() const { return longIconPending_; }

private:
    static std::string Utf8(const std::u16string& s) { return Zemble::Utf16::ToUtf8(s); }
    // A tag's text; ASCII (the usual tag) copied unit by unit.
    static std::string TagUtf8(std::u16string_view units) {
        if (!std::all_of(units.begin(), units.end(), [](char16_t c) { return c < 0x80; })) return Zemble::Utf16::ToUtf8(units);
        std::string out(units.size(), '\0');
        std::transform(units.begin(), units.end(), out.begin(), [](char16_t c) { return static_cast<char>(c); });
        return out;
    }
    static std::u16string U16(const std::string& s) { return Zemble::Utf16::FromUtf8(s); }

    // Zero stands for an engine tag. The comparison is exact, so "line=2" is not an own tag.
    int OwnFlag(std::string_view name) const {
        if (name == "button") return kButtonChar;
        if (name == "line") return kLineChar;
        if (name == "flash") return kFlashChar;
        return 0;
    }
    int& Count(int flag) { return counts_[flag == kButtonChar ? 0 : flag == kLineChar ? 1 : 2]; }

    int ActiveFlags() {
        // Own tags are counted and not just switched, so an inner closing tag leaves the outer one
        // in force. Emoji cells lose the line flag through lineSuppressed_ but keep button and
        // flash.
        int flags = emojiOn_ ? kEmojiChar : 0;
        if (Count(kButtonChar) >= 1) flags |= kButtonChar;
        if (Count(kLineChar) >= 1 && !lineSuppressed_) flags |= kLineChar;
        if (Count(kFlashChar) >= 1) flags |= kFlashChar;
        return flags;
    }
    EmojiCharInfo CurrentInfo() {
        EmojiCharInfo info;
        info.flags = ActiveFlags();
        info.buttonId = (info.flags & kButtonChar) ? buttonId_ : -1;
        info.lineGroup = (info.flags & kLineChar) ? lineGroup_ : -1;
        return info;
    }

    // Handles a finished tag; returns the index the walk continues after.
    size_t Tag(const std::string& tag, const std::u16string& in, size_t i) {
        if (!tag.empty() && tag[0] == '/') {
            std::string name = tag.substr(1);
            if (int flag = OwnFlag(name)) {
                --Count(flag);
                if (flag == kButtonChar) buttonId_ = -1;
            } else {
                CloseEngineTag(name);
            }
            return i;
        }
        if (int flag = OwnFlag(tag)) {
            ++Count(flag);
            // Every opening gets a fresh number, starting at 0. In "<line>a</line><line>b</line>"
            // the neighbours a and b are in groups 0 and 1 and so get separate underlines.
            if (flag == kLineChar) ++lineGroup_;
            if (flag == kButtonChar) return ReadButtonId(in, i);
            return i;
        }
        OpenEngineTag(tag);
        return i;
    }

    // Reads the id from a bracketed number directly behind the button tag. In "<button><7>Go" i is
    // 7, the closing '>' is found at 10, the digits are the one unit at 9, and the walk goes on at
    // 11 with 'G'. With anything else there the id stays -1 and i is returned, so the following
    // "<b>" is still handled as a tag of its own.
    size_t ReadButtonId(const std::u16string& in, size_t i) {
        buttonId_ = -1;
        if (i + 1 >= in.size() || in[i + 1] != u'<') return i;
        size_t close = in.find(u'>', i + 2);
        if (close == std::u16string::npos) return i;
        std::string digits = Utf8(in.substr(i + 2, close - i - 2));
        try {
            buttonId_ = ParseInt(digits);
        } catch (const Zemble::FormatException&) {
            buttonId_ = -1;
            return i;
        }
        return close;
    }

    void OpenEngineTag(const std::string& text) {
        // The entry goes in before the text is emitted, so the tag's own characters are queued
        // under its index. From here on all output is held back until the outermost tag closes or
        // the text ends.
        openTags_.push_back(OpenTagEntry{text, false, false});
        Emit(u'<', true);
        EmitUtf8(text, true);
        Emit(u'>', true);
    }

    void CloseEngineTag(const std::string& name) {
        std::u16string& closing = closing_;
        closing.assign(1, u'<');
        closing += u'/';
        AppendUtf8(closing, name);
        closing += u'>';
        // Searched from the back, so the innermost open tag that fits is the one closed.
        for (int k = int(openTags_.size()) - 1; k >= 0; --k) {
            OpenTagEntry& entry = openTags_[size_t(k)];
            if (entry.closed || !PrefixEither(entry.name, name)) continue;
            entry.matched = entry.closed = true;
            if (k == 0) {
                // With the outermost tag closed the fate of everything queued is settled. The
                // queue has to be written before the closing tag, which is appended directly, or
                // the text would come out in the wrong order.
                FlushDeferred();
                for (char16_t c : closing) Append(c, true, CurrentInfo());
            } else {
                // The tags opened inside it and still open (none of them matched) close with it.
                for (size_t j = size_t(k) + 1; j < openTags_.size(); ++j) openTags_[j].closed = true;
                EmitTagText(closing);
            }
            return;
        }
        // No open tag fits, so the closing tag stays visible as text.
        for (char16_t c : closing) Emit(c, false);
    }

    void EmitTagText(std::u16string_view text) {
        for (char16_t c : text) Emit(c, true);
    }

    // UTF-8 text as UTF-16 units; ASCII (the usual tag) without a converted copy.
    static void AppendUtf8(std::u16string& to, std::string_view utf8) {
        if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            to.append(utf8.begin(), utf8.end());
        else
            to += Zemble::Utf16::FromUtf8(utf8);
    }
    void EmitUtf8(std::string_view utf8, bool isTag) {
        if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            for (char c : utf8) Emit(static_cast<char16_t>(c), isTag);
            return;
        }
        for (char16_t c : Zemble::Utf16::FromUtf8(utf8)) Emit(c, isTag);
    }

    void Code(std::u16string_view code) {
        // A leading '!' is the escape: "[!smile]" comes out as the text "[smile]" without a table
        // lookup.
        if (!code.empty() && code[0] == u'!') {
            Emit(u'[', false);
            for (size_t k = 1; k < code.size(); ++k) Emit(code[k], false);
            Emit(u']', false);
            return;
        }
        auto found = table_.find(TagUtf8(code));
        if (found != table_.end()) {
            EmitEmoji(found->second);
            return;
        }
        // An unknown code is given back unchanged, brackets included.
        Emit(u'[', false);
        for (char16_t c : code) Emit(c, false);
        Emit(u']', false);
    }

    void EmitEmoji(const EmojiInfo& e) {
        const bool wasSuppressed = lineSuppressed_;
        lineSuppressed_ = true;
        int size = -1;
        if (!(e.advanced & kFixed)) {
            // Zero means no size tag. The first class bit whose scale differs from 1 decides, in
            // the order icon, big icon, long icon. With font size 14 and an iconScale of 1.5, an
            // icon becomes "<size=21>%</size>".
            float factor = 0;
            if ((e.advanced & kIcon) && setting_.iconScale != 1)
                factor = setting_.iconScale;
            else if ((e.advanced & kBigIcon) && setting_.bigIconScale != 1)
                factor = setting_.bigIconScale;
            else if ((e.advanced & kLongIcon) && setting_.longIconScale != 1)
                factor = setting_.longIconScale;
            if (factor != 0) {
                // The scale is content's: a size past the int range (or NaN) makes no size tag.
                const float scaled = std::floor(factor * float(setting_.fontSize));
                if (scaled >= 0.0f && scaled < 2147483648.0f) size = int(scaled);
            }
        }
        if (size >= 0) OpenEngineTag("size=" + std::to_string(size));
        // Raised only around the '%' cells. Were it on during the size tag, the tag's characters
        // would take entries from emojiQueue_ in Append and the cells would be left without
        // theirs.
        emojiOn_ = true;
        emojiQueue_.push_back(e);
        Emit(u'%', false);
        if (e.advanced & kLongIcon) {
            // The first cell is already out, so counting starts at 1: an emojiCount of 3 gives
            // "%%%", and each cell has its own queue entry.
            for (int k = 1; k < e.emojiCount; ++k) {
                emojiQueue_.push_back(e);
                Emit(u'%', false);
            }
            longIconPending_ = true;
        }
        emojiOn_ = false;
        // The size tag opened above is the last entry, so the backward search meets it before any
        // size tag of the surrounding text.
        if (size >= 0) CloseEngineTag("size");
        lineSuppressed_ = wasSuppressed;
    }

    // A space always counts as a tag character.
    void Emit(char16_t c, bool isTag) {
        if (c == u' ') isTag = true;
        // Taken now and not when the queue is flushed, since the tags in force may have changed by
        // then.
        EmojiCharInfo info = CurrentInfo();
        if (!openTags_.empty()) {
            deferred_.push_back(Deferred{c, info, isTag ? int(openTags_.size()) - 1 : -1});
            return;
        }
        Append(c, isTag, info);
    }

    void FlushDeferred() {
        for (const Deferred& d : deferred_) {
            // Only a tag that found its partner counts as a tag. "<b>x</b>" has one glyph, x at
            // position 3; in an unclosed "<b>x" all four characters are text and get glyphs 0 to
            // 3.
            bool tag = d.tagIndex >= 0 && size_t(d.tagIndex) < openTags_.size() && openTags_[size_t(d.tagIndex)].matched;
            Append(d.c, tag, d.info);
        }
        deferred_.clear();
        openTags_.clear();
    }

    void FlushBufferAsText() {
        // Emitting leaves the buffer alone.
        for (char16_t c : buffer_) Emit(c, false);
        buffer_.clear();
    }

    void Append(char16_t c, bool isTag, const EmojiCharInfo& info) {
        // The position is the length before the unit is added, so it is the unit's own index in
        // the output.
        const int p = int(out_.size());
        out_ += c;
        if (info.flags != 0) {
            if ((info.flags & kEmojiChar) && emojiHead_ < emojiQueue_.size()) {
                // Cells reach this point in the order they were queued, because deferring keeps
                // the order; the head index therefore always meets the right emoji.
                record_.emojis[p] = emojiQueue_[emojiHead_++];
                // The number this cell is about to get below: a '%' cell is emitted as a non-tag
                // character, so both maps agree.
                record_.emojiGlyph[p] = glyphCounter_;
            }
            // Stored only when a flag is set; a position without an entry is a plain character.
            record_.charInfos[p] = info;
        }
        // Spaces, tabs, line feeds and tag characters get no glyph from the generator.
        if (c == u'\t' || c == u'\n' || c == u' ' || isTag) return;
        record_.glyphToPosition[glyphCounter_++] = p;
    }

    EmojiTextRecord& record_;
    const EmojiTextSetting& setting_;
    const std::map<std::string, EmojiInfo>& table_;
    std::u16string &buffer_, &out_, &closing_;
    bool inTag_ = false, inBracket_ = false;
    int counts_[3] = {0, 0, 0};
    bool emojiOn_ = false, lineSuppressed_ = false;
    std::vector<OpenTagEntry>& openTags_;
    std::vector<Deferred>& deferred_;
    // Emoji waiting for their cells, first at emojiHead_.
    std::vector<EmojiInfo>& emojiQueue_;
    std::size_t emojiHead_ = 0;
    int buttonId_ = -1, lineGroup_ = -1, glyphCounter_ = 0;
    bool longIconPending_ = false;
};

// Null for a handle out of range. The pointer holds only until another record is added, as the
// growing vector may move its elements.
EmojiTextRecord* At(int handle) {
    auto& records = Records();
    return handle >= 0 && handle < int(records.size()) ? &records[size_t(handle)] : nullptr;
}

// Null has several causes: an unknown handle, a glyph the parse did not number, or a plain
// character without flags.
const EmojiCharInfo* CharAt(int handle, int glyph) {
    EmojiTextRecord* record = At(handle);
    if (!record) return nullptr;
    auto position = record->glyphToPosition.find(glyph);
    if (position == record->glyphToPosition.end()) return nullptr;
    auto info = record->charInfos.find(position->second);
    return info == record->charInfos.end() ? nullptr : &info->second;
}

// Keeps every long icon on one laid-out line: a break goes before one whose cells wrap.
void LongIconPass(EmojiTextRecord& record, std::u16string& text, const EmojiTextUtil::Layout& layout) {
    if (!layout) return;
    // Holds one entry per cell, so a long icon of three cells appears three times.
    std::vector<int> positions;
    for (const auto& [p, info] : record.emojis)
        if (info.advanced & kLongIcon) positions.push_back(p);
    const Zemble::TextGenerator* generator = layout(Zemble::Utf16::ToUtf8(text));
    record.generator = generator;
    for (size_t w = 0; w < positions.size();) {
        const int p = positions[w];
        const EmojiInfo& info = record.emojis[p];
        const int g = record.emojiGlyph[p];
        bool wraps = false;
        // Compares neighbouring cells: three cells need the pairs 0-1 and 1-2, and a single cell
        // cannot wrap.
        for (int k = 0; k + 1 < info.emojiCount && !wraps; ++k)
            if (!EmojiTextUtilSameLine(record, g + k, g + k + 1)) wraps = true;
        if (wraps) {
            // p counts without the breaks, so those already inserted are added: after one break, a
            // cell at 10 gets its break at index 11. The new break is recorded and the text laid
            // out again before the next icon is checked, since everything behind it has moved.
            text.insert(size_t(p) + record.insertedBreaks.size(), 1, u'\n');
            record.insertedBreaks.push_back(p);
            generator = layout(Zemble::Utf16::ToUtf8(text));
            record.generator = generator;
        }
        // Steps over the icon's remaining cells; the lower bound of 1 keeps the loop moving when
        // emojiCount is zero or negative.
        w += size_t(std::max(1, info.emojiCount));
    }
    // The working layout served this pass only. Until SetGenerator supplies another, all glyphs
    // count as being on one line.
    record.generator = nullptr;
}

// One tab-separated table line: ignored, key, cells, x, y, size_x, size_y, flags.
EmojiInfo ParseEmojiRow(std::string_view line) {
    // Empty cells are kept, so columns do not shift. Columns after the eighth are ignored, and the
    // key is taken without trimming, unlike the numbers.
    std::vector<std::string_view> cells;
    for (size_t s = 0;;) {
        size_t t = line.find('\t', s);
        cells.push_back(line.substr(s, t == std::string_view::npos ? std::string_view::npos : t - s));
        if (t == std::string_view::npos) break;
        s = t + 1;
    }
    if (cells.size() < 8)
        throw Zemble::FormatException("Emoji table row has " + std::to_string(cells.size()) + " columns, 8 needed: " + std::string(line));
    EmojiInfo info;
    info.key = std::string(cells[1]);
    info.emojiCount = ParseInt(cells[2]);
    info.x = ParseFloat(cells[3]);
    info.y = ParseFloat(cells[4]);
    info.size_x = ParseFloat(cells[5]);
    info.size_y = ParseFloat(cells[6]);
    info.advanced = ParseInt(cells[7]);
    return info;
}

// A long icon is one placeholder glyph per cell, each cell four vertices of one text mesh: a row
// spanning more cells than a mesh holds could never be drawn, and its text would take gigabytes.
constexpr int kMaxLongIconCells = Zemble::VertexHelper::kMaxVertices / 4;

// Only long icons are limited, as other emoji emit a single cell whatever their emojiCount says.
void CheckCells(const EmojiInfo& info) {
    if ((info.advanced & kLongIcon) && info.emojiCount > kMaxLongIconCells)
        throw Zemble::ArgumentException("Emoji table row '" + info.key + "': emojiCount " + std::to_string(info.emojiCount) +
                                        " is above the " + std::to_string(kMaxLongIconCells) + " cells a long icon can span");
}

} // namespace

void EmojiTextUtil::BuildEmojiLookUp(std::string_view text) {
    auto& table = Table();
    // Once created the table stays, so HasTable is true even after a build from empty text or one
    // that threw.
    if (!table) table = std::make_unique<std::map<std::string, EmojiInfo>>();
    table->clear();
    size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        EmojiInfo info;
        try {
            info = ParseEmojiRow(line);
        } catch (const Zemble::FormatException&) {
            // Tables usually open with a header of column names; a first line that is no entry
            // is that header. Any later bad line is an error.
            if (!first) throw;
            // Blank lines are skipped earlier without touching first, so a header may follow them.
            first = false;
            continue;
        }
        first = false;
        // Throws ArgumentException, which the header handling above does not swallow, even on the
        // first row.
        CheckCells(info);
        if (!table->emplace(info.key, info).second)
            throw Zemble::ArgumentException("An item with the same key has already been added. Key: " + info.key);
        if (end == text.size()) break;
    }
}

// Same rules for cells and duplicate keys as for the text form, but with no header to forgive. The
// old table is emptied first, so after a throw it holds the entries before the bad one.
void EmojiTextUtil::BuildEmojiLookUp(const std::vector<EmojiInfo>& infos) {
    auto& table = Table();
    if (!table) table = std::make_unique<std::map<std::string, EmojiInfo>>();
    table->clear();
    for (const EmojiInfo& info : infos) {
        CheckCells(info);
        if (!table->emplace(info.key, info).second)
            throw Zemble::ArgumentException("An item with the same key has already been added. Key: " + info.key);
    }
}

bool EmojiTextUtil::HasTable() { return Table() != nullptr; }

// The pointer refers into the table and ends with the next build or reset.
const EmojiInfo* EmojiTextUtil::FindEmoji(const std::string& code) {
    if (!Table()) return nullptr;
    auto found = Table()->find(code);
    return found == Table()->end() ? nullptr : &found->second;
}

void EmojiTextUtil::ResetTable() { Table().reset(); }

int EmojiTextUtil::AllocEmojiTextHandle() {
    auto& records = Records();
    auto& used = UsedHandles();
    // Fewer used handles than records means there is a gap, and the lowest one is reused: with
    // three records and 0 and 2 in use, the result is 1. The record was already emptied on
    // release.
    if (used.size() < records.size()) {
        for (int h = 0; h < int(records.size()); ++h)
            if (!used.count(h)) {
                used.insert(h);
                return h;
            }
    }
    records.emplace_back();
    int handle = int(records.size()) - 1;
    used.insert(handle);
    return handle;
}

void EmojiTextUtil::ReleaseEmojiTextHandle(int handle) {
    auto& records = Records();
    if (handle >= 0 && handle < int(records.size())) {
        // The slot stays in the list, because removing it would shift the handles of the other
        // texts.
        records[size_t(handle)].Clear();
        UsedHandles().erase(handle);
        return;
    }
    Zemble::Debug::LogErrorFormat("ReleaseEmojiTextHandle out of list Index:{0} ListCount:{1}", handle, int(records.size()));
}

int EmojiTextUtil::recordCount() { return int(Records().size()); }

const EmojiTextRecord* EmojiTextUtil::Record(int handle) { return At(handle); }

// Returns the text to lay out and refills the handle's record. The raw text comes back unchanged
// for an unknown handle, without a table, or when empty; in the last two cases the record has been
// cleared, so no mapping of an earlier text survives.
std::string EmojiTextUtil::ParseEmojiText(int handle, const std::string& raw, const EmojiTextSetting& setting, const Layout& layout) {
    EmojiTextRecord* record = At(handle);
    if (!record) return raw;
    record->Clear();
    if (!Table() || raw.empty()) return raw;
    // One memory for the parses on the main thread; a parse run from inside another (from a
    // layout callback) gets its own.
    static ParserMemory shared;
    static bool sharedInUse = false;
    ParserMemory own;
    // Read before the flag is raised below. An inner parse on the shared memory would clear the
    // output string the outer one is still inserting breaks into. The guard puts the old value
    // back on every way out, exceptions included.
    const bool nested = sharedInUse;
    struct Using {
        bool& inUse;
        bool before;
        ~Using() { inUse = before; }
    } using_{sharedInUse, nested};
    sharedInUse = true;
    Parser parser(nested ? own : shared, *record, setting, *Table());
    std::u16string& out = parser.Run(Zemble::Utf16::FromUtf8(raw));
    if (parser.longIconPending()) LongIconPass(*record, out, layout);
    return Zemble::Utf16::ToUtf8(out);
}

// The generator is only referenced, so it must outlive the line queries made through this handle;
// the next parse or a release sets it back to null.
void EmojiTextUtil::SetGenerator(int handle, const Zemble::TextGenerator* generator) {
    if (EmojiTextRecord* record = At(handle)) record->generator = generator;
}

// info is emptied first, so a false result never leaves the caller with an earlier emoji.
bool EmojiTextUtil::GetEmoji(int handle, int glyph, EmojiInfo& info) {
    info = EmojiInfo::Empty;
    EmojiTextRecord* record = At(handle);
    if (!record) return false;
    auto position = record->glyphToPosition.find(glyph);
    if (position == record->glyphToPosition.end()) return false;
    auto found = record->emojis.find(position->second);
    if (found == record->emojis.end()) return false;
    info = found->second;
    return true;
}

// True with an id of -1 is possible: the glyph lies in a button that carried no readable number.
bool EmojiTextUtil::GetButtonId(int handle, int glyph, int& buttonId) {
    buttonId = -1;
    const EmojiCharInfo* info = CharAt(handle, glyph);
    if (!info || !(info->flags & kButtonChar)) return false;
    buttonId = info->buttonId;
    return true;
}

// False for emoji cells even inside a line tag, so an underline stops before an emoji and starts
// anew behind it.
bool EmojiTextUtil::GetLineGroup(int handle, int glyph, int& lineGroup) {
    lineGroup = -1;
    const EmojiCharInfo* info = CharAt(handle, glyph);
    if (!info || !(info->flags & kLineChar)) return false;
    lineGroup = info->lineGroup;
    return true;
}

bool EmojiTextUtil::IsFlashing(int handle, int glyph) {
    const EmojiCharInfo* info = CharAt(handle, glyph);
    return info && (info->flags & kFlashChar);
}

bool EmojiTextUtil::IsSameLine(int handle, int glyphA, int glyphB) {
    EmojiTextRecord* record = At(handle);
    return record && EmojiTextUtilSameLine(*record, glyphA, glyphB);
}

bool EmojiTextUtilSameLine(const EmojiTextRecord& record, int a, int b) {
    const Zemble::TextGenerator* generator = record.generator;
    // Without a generator, or with fewer than two lines, nothing can be separated, so even unknown
    // glyphs count as being together.
    if (!generator || generator->lineCount() < 2) return true;
    auto pa = record.glyphToPosition.find(a), pb = record.glyphToPosition.find(b);
    if (pa == record.glyphToPosition.end() || pb == record.glyphToPosition.end()) return false;
    // Breaks inserted at or before a position moved it on by one.
    auto shifted = [&](int p) { return p + int(std::count_if(record.insertedBreaks.begin(), record.insertedBreaks.end(), [p](int q) { return q <= p; })); };
    const int x = shifted(pa->second), y = shifted(pb->second);
    const auto& lines = generator->lines();
    // Looks for a line start lying between the two positions. With starts 0, 6 and 12, positions 4
    // and 7 are split by 6, while 7 and 9 both lie before 12 and share a line. Positions past the
    // last start are on the last line.
    for (size_t l = 1; l < lines.size(); ++l) {
        const bool xb = x < lines[l].startCharIdx, yb = y < lines[l].startCharIdx;
        if (xb != yb) return false;
        if (xb && yb) return true;
    }
    return true;
}

// One glyph index for each emoji cell, so a long icon contributes several; an unknown handle gives
// an empty list.
std::vector<int> EmojiTextUtil::GetEmojiIndex(int handle) {
    std::vector<int> out;
    if (EmojiTextRecord* record = At(handle))
        for (const auto& [p, g] : record->emojiGlyph) out.push_back(g);
    return out;
}

} // namespace EmojiTextSpace
