/*
 * Renders glyphs with FreeType into a per-font atlas on request and answers later lookups from
 * what was kept. A request picks a face, renders each glyph not yet held, places it on shelves and
 * copies it into the atlas; when there is no room, the atlas doubles and the glyphs are packed
 * again from their stored bitmaps. Lookups never render, so a request for the same character, size
 * and style must come first. Faces open on first use, and the built-in ones, the FreeType library
 * and the atlas limit are shared by all fonts.
 */
#include "platform/engine/assets/Font.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <unordered_map>

#include "platform/engine/base/Debug.h"

namespace Zemble {

Font::TextureRebuiltEvent Font::textureRebuilt;

namespace {

// The largest font file read whole.
constexpr std::uint64_t kMaxFontFileBytes = 256u << 20;

constexpr int kInitialAtlas = 256;
constexpr int kPadding = 1;
// An atlas only doubles from 256, so a limit of 1000 stops it at 512, since 1024 would exceed it.
int g_maxAtlas = 4096;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Debug::LogError("FreeType could not be initialised; texts draw no glyphs.");
            return FT_Library(nullptr);
        }
        return lib;
    }();
    return library;
}

// An opened face with the bytes it reads from (FreeType keeps pointing into them).
struct Face {
    std::vector<uint8_t> bytes;
    FT_Face face = nullptr;
    // The face is closed in the destructor body, before the bytes member it reads from is freed.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

std::unique_ptr<Face> OpenFace(std::vector<uint8_t> bytes) {
    FT_Library lib = Library();
    if (!lib || bytes.empty()) return nullptr;
    auto f = std::make_unique<Face>();
    f->bytes = std::move(bytes);
    if (FT_New_Memory_Face(lib, f->bytes.data(), FT_Long(f->bytes.size()), 0, &f->face) != 0) {
        f->face = nullptr;
        return nullptr;
    }
    return f;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    try {
        out = RegularFile::ReadWhole(path, kMaxFontFileBytes);
    } catch (const IOException&) {
        return false;
    }
    return !out.empty();
}

// The built-in faces: DejaVu Sans in its four styles (a missing style face falls back to the
// regular one, drawn with synthetic styles).
struct BuiltinFaces {
    std::unique_ptr<Face> styles[4];
    bool synthetic[4] = {false, false, false, false};
};

const BuiltinFaces& Builtin() {
    static BuiltinFaces faces = [] {
        BuiltinFaces b;
        // The index is the style's bits: 1 for bold, 2 for italic, 3 for both.
        const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
        for (int i = 0; i < 4; ++i) {
            std::string path = Font::FindFontFile(files[i]);
            std::vector<uint8_t> bytes;
            if (!path.empty() && ReadFile(path, bytes)) b.styles[i] = OpenFace(std::move(bytes));
        }
        if (!b.styles[0]) {
            Debug::LogError(std::string("The built-in font file DejaVuSans.ttf was not found or could not be read "
                                        "(looked in $ZEMBLE_FONT_DIR and /usr/share/fonts; install the fonts-dejavu-core "
                                        "package); texts draw no glyphs."));
        }
        for (int i = 1; i < 4; ++i)
            if (!b.styles[i]) b.synthetic[i] = true;
        return b;
    }();
    return faces;
}

// Packs the style into bits 0 to 1, the size into bits 4 to 23 and the code point above them, so
// the fields cannot overlap. For example, 'A' (0x41) at size 16 in bold gives 0x41000101. Callers
// pass the size through EffectiveSize first, so that 0 and 16 share a key.
uint64_t Key(char32_t ch, int size, FontStyle style) {
    return (uint64_t(ch) << 24) | (uint64_t(size & 0xFFFFF) << 4) | uint64_t(int(style) & 3);
}

struct Glyph {
    CharacterInfo info;
    int width = 0, height = 0;  // bitmap size
    // Kept after drawing, because growing the atlas redraws each glyph from here.
    std::vector<uint8_t> bitmap; // rows from the top
    int x = 0, y = 0;            // atlas place (bottom-left, rows from the bottom)
};

} // namespace

struct Font::Impl {
    explicit Impl(const Font* owner) : owner(owner) {}
    const Font* owner;
    // The font's own face (bundle bytes), opened on first use: a bundle's fonts cost nothing
    // until a text shows them.
    std::unique_ptr<Face> own;
    bool opened = false;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<uint64_t> order; // glyphs in the order they were added (repacked in it)
    Ref<Texture2D> atlas;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int rebuilds = 0;
    std::unordered_map<int, Font::LineMetrics> metrics;

    // Picks the face to draw with and says whether bold or italic must be imitated. A font's own
    // face has just one style here, so any style but Normal is synthetic; built-in styles use
    // their own file when it opened. Null means that no usable face exists.
    FT_Face FaceFor(FontStyle style, bool& synthetic) {
        if (!opened) {
            // Set before the attempt, so that a font that fails to open is logged once and not
            // tried again.
            opened = true;
            if (!owner->data().empty()) {
                own = OpenFace(owner->data());
                if (!own)
                    Debug::LogError("Font '" + owner->name() + "' could not be loaded; the built-in font is used in its place.");
            }
        }
        if (own) {
            synthetic = style != FontStyle::Normal;
            return own->face;
        }
        const BuiltinFaces& b = Builtin();
        int s = int(style) & 3;
        if (b.styles[s]) {
            synthetic = false;
            return b.styles[s]->face;
        }
        synthetic = s != 0;
        return b.styles[0] ? b.styles[0]->face : nullptr;
    }

    // Places a w x h box on the shelves; false when the atlas is full.
    bool Place(int w, int h, int& x, int& y) {
        int W = atlas->width(), H = atlas->height();
        if (w + kPadding > W || h + kPadding > H) return false;
        // Starts a new shelf above the tallest box of the current one. In a 256 atlas, 20 x 10
        // boxes take 21 pixels each, so twelve fit in a row and the thirteenth (252 + 21 > 256)
        // starts at y = 11.
        if (shelfX + w + kPadding > W) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + h + kPadding > H) return false;
        x = shelfX;
        y = shelfY;
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h + kPadding);
        return true;
    }

    // Bitmap rows run from the top and atlas rows from the bottom, so row 0 of a 10-high glyph at
    // y = 11 lands on row 20. The texture coordinates are fractions of the current atlas size, so
    // they have to be computed again after each growth.
    void Blit(Glyph& g) {
        float W = float(atlas->width()), H = float(atlas->height());
        for (int r = 0; r < g.height; ++r)
            for (int c = 0; c < g.width; ++c)
                atlas->SetPixel(g.x + c, g.y + g.height - 1 - r, Color(1, 1, 1, g.bitmap[size_t(r) * g.width + c] / 255.0f));
        g.info.uvBottomLeft = Vector2(g.x / W, g.y / H);
        g.info.uvBottomRight = Vector2((g.x + g.width) / W, g.y / H);
        g.info.uvTopRight = Vector2((g.x + g.width) / W, (g.y + g.height) / H);
        g.info.uvTopLeft = Vector2(g.x / W, (g.y + g.height) / H);
    }

    // Packs every glyph again into an atlas of the given size; false when they do not fit.
    bool Repack(int size) {
        atlas->Reinitialize(size, size);
        shelfX = shelfY = shelfHeight = 0;
        for (uint64_t key : order) {
            Glyph& g = glyphs[key];
            // Blank glyphs such as a space, and ones dropped for lack of room, take no atlas
            // space.
            if (g.width == 0 || g.height == 0) continue;
            if (!Place(g.width, g.height, g.x, g.y)) return false;
            Blit(g);
        }
        return true;
    }
};

Font::Font() : impl_(std::make_unique<Impl>(this)) {
    SetName(kBuiltinName);
    impl_->atlas = Ref<Texture2D>(Object::Create<Texture2D>(kInitialAtlas, kInitialAtlas, TextureFormat::Alpha8));
    impl_->atlas->SetName("Font Texture");
}

// Setting the bytes after the delegated constructor works because the face is opened later, on
// first use.
Font::Font(std::string name, std::vector<uint8_t> data) : Font() {
    SetName(std::move(name));
    data_ = std::move(data);
}

Font::~Font() = default;

Font* Font::builtin() {
    static Ref<Font> font;
    if (!font) font = Ref<Font>(Object::Create<Font>());
    return font.get();
}

std::string Font::FindFontFile(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::vector<fs::path> dirs;
    if (const char* env = std::getenv("ZEMBLE_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/local/share/fonts");
    std::error_code ec;
    for (const fs::path& d : dirs)
        if (fs::is_regular_file(d / fileName, ec)) return (d / fileName).string();
    return {};
}

Font* Font::CreateFromFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        Debug::LogError("Font file could not be read: " + path);
        return nullptr;
    }
    return Object::Create<Font>(std::filesystem::path(path).filename().string(), std::move(bytes));
}

bool Font::loaded() const {
    bool synthetic = false;
    return impl_->FaceFor(FontStyle::Normal, synthetic) != nullptr;
}

bool Font::HasCharacter(char32_t ch) const {
    bool synthetic = false;
    FT_Face face = impl_->FaceFor(FontStyle::Normal, synthetic);
    return face && FT_Get_Char_Index(face, FT_ULong(ch)) != 0;
}

namespace {

int EffectiveSize(int size) { return size <= 0 ? Font::kDefaultSize : std::min(size, 1000); }

// Line metrics of a face at a size, in whole pixels.
void Metrics(FT_Face face, int size, int& asc, int& desc, int& height) {
    // Zeros remain when there is no face or it refuses the size. FreeType gives 26.6 fixed point,
    // so adding 32 and shifting by 6 rounds to the nearest pixel: 992 (15.5) becomes 16. The
    // descender is negative below the baseline and is turned positive.
    asc = desc = height = 0;
    if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) return;
    asc = int(face->size->metrics.ascender + 32) >> 6;
    desc = int(-face->size->metrics.descender + 32) >> 6;
    height = int(face->size->metrics.height + 32) >> 6;
}

} // namespace

// Layout asks for these per line: read from the face once per size.
const Font::LineMetrics& Font::MetricsAt(int size) const {
    size = EffectiveSize(size);
    auto it = impl_->metrics.find(size);
    if (it != impl_->metrics.end()) return it->second;
    bool s = false;
    LineMetrics m;
    Metrics(impl_->FaceFor(FontStyle::Normal, s), size, m.ascent, m.descent, m.height);
    return impl_->metrics.emplace(size, m).first->second;
}

int Font::ascent(int size) const { return MetricsAt(size).ascent; }
int Font::descent(int size) const { return MetricsAt(size).descent; }
int Font::lineHeight(int size) const { return MetricsAt(size).height; }

void Font::RequestCharactersInTexture(std::u16string_view characters, int size, FontStyle style) {
    size = EffectiveSize(size);
    bool synthetic = false;
    FT_Face face = impl_->FaceFor(style, synthetic);
    if (!face) return;
    bool rebuilt = false;
    bool sized = false;
    for (size_t i = 0; i < characters.size(); ++i) {
        char32_t ch = characters[i];
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. An unpaired half is looked up as it stands.
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < characters.size() && characters[i + 1] >= 0xDC00 && characters[i + 1] <= 0xDFFF) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (characters[i + 1] - 0xDC00);
            ++i;
        }
        uint64_t key = Key(ch, size, style);
        if (impl_->glyphs.count(key)) continue;
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(ch));
        if (index == 0) continue; // missing: GetCharacterInfo answers false
        // The pixel size belongs to the face, which other fonts, sizes and MetricsAt may have
        // changed, so it is set again in each call that has a new glyph. A failure returns before
        // any glyph was added, so there is no rebuild to report.
        if (!sized) {
            if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) return;
            sized = true;
        }
        bool bold = synthetic && (int(style) & 1);
        bool italic = synthetic && (int(style) & 2);
        // The 0.2 shear slants an imitated italic: a point 10 pixels up moves 2 pixels right.
        FT_Matrix shear{0x10000, italic ? FT_Fixed(0x10000 * 0.2) : 0, 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
        int err = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
        if (err == 0 && bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_EmboldenXY(&face->glyph->outline, FT_Pos(size * 2), 0);
        if (err == 0) err = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        FT_Set_Transform(face, nullptr, nullptr);
        if (err != 0) continue;

        FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.info.index = int(ch);
        g.info.size = size;
        g.info.style = style;
        // Imitated bold widens the advance by size * 2, in 1/64 pixels. At size 16 that is half a
        // pixel, so 576 (9 pixels) becomes 608 and rounds to 10.
        g.info.advance = int((slot->advance.x + (bold ? size * 2 : 0) + 32) >> 6);
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
        g.info.minX = slot->bitmap_left;
        g.info.maxX = slot->bitmap_left + g.width;
        g.info.maxY = slot->bitmap_top;
        g.info.minY = slot->bitmap_top - g.height;
        g.bitmap.resize(size_t(g.width) * size_t(g.height));
        // Source rows are pitch bytes apart, which can exceed the width; the copy is packed tight,
        // as Blit expects.
        for (int r = 0; r < g.height; ++r) {
            const uint8_t* row = slot->bitmap.buffer + ptrdiff_t(r) * slot->bitmap.pitch;
            std::copy(row, row + g.width, g.bitmap.begin() + ptrdiff_t(r) * g.width);
        }

        if (g.width > 0 && g.height > 0) {
            while (!impl_->Place(g.width, g.height, g.x, g.y)) {
                int next = impl_->atlas->width() * 2;
                if (next > g_maxAtlas) {
                    Debug::LogError("Font '" + name() + "': the glyph U+" + std::to_string(uint32_t(ch)) +
                                    " does not fit in the font atlas at its largest size; it is left empty.");
                    // A zero size makes later repacks skip the glyph. It is still stored with its
                    // advance, so text keeps its spacing and the error is not logged for it again.
                    g.width = g.height = 0;
                    g.bitmap.clear();
                    g.info.minX = g.info.maxX = g.info.minY = g.info.maxY = 0;
                    break;
                }
                // Every glyph so far fits a doubled atlas; the new one is placed after them.
                impl_->Repack(next);
                rebuilt = true;
            }
            if (g.width > 0) impl_->Blit(g);
        }
        impl_->glyphs[key] = std::move(g);
        impl_->order.push_back(key);
    }
    // Raised after the loop, once the whole request has been handled, and once per call even if
    // the atlas doubled several times.
    if (rebuilt) {
        ++impl_->rebuilds;
        if (!textureRebuilt.IsNull()) textureRebuilt(this);
    }
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
    auto it = impl_->glyphs.find(Key(ch, EffectiveSize(size), style));
    if (it == impl_->glyphs.end()) return false;
    info = it->second.info;
    return true;
}

Texture2D* Font::texture() const { return impl_->atlas.get(); }
int Font::maxAtlasSize() { return g_maxAtlas; }
void Font::SetMaxAtlasSize(int size) { g_maxAtlas = std::max(kInitialAtlas, size); }
int Font::rebuildCount() const { return impl_->rebuilds; }

} // namespace Zemble
