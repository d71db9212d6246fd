/*
 * Finds font files through fontconfig, opens them with FreeType and answers glyph metrics from a
 * cache. Open matches the regular face first, then bold, italic and bold italic, using the regular
 * one where a style is missing. A process-wide mutex covers opening and closing faces, and each
 * font's own mutex covers its faces and cache. Metrics are computed on the first request for a
 * unit, size and style.
 */
#include "engine/text/FreeTypeFont.h"

#include "engine/text/Utf.h"

#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace Engine {

namespace {

// FreeType requires that faces of one library are created and destroyed by one thread at a time.
std::mutex& LibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Initialised on first use; a failure is remembered as null, and OpenFace then fails for the rest
// of the run.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return library;
}

struct Match {
    std::string file;
    int index = 0;
    bool exact = false;
};

// fontconfig's match for the family at a weight and slant; `exact` when it is that family and style.
bool FontconfigReady() {
    // fontconfig keeps its configuration until FcFini; released at exit so nothing is left behind.
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ready;
}

// fontconfig answers with the nearest font it has, even of another family, so the result is
// compared with the request. Bold needs at least bold weight and a slanted request accepts italic
// or oblique; a regular request checks the family alone.
Match FindFace(const std::string& family, int weight, int slant) {
    Match result;
    if (!FontconfigReady()) return result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, slant);
    // Both substitutions must precede FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome;
    FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int matchedWeight = 0, matchedSlant = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch) {
            // The strings belong to match, so the path is copied before the pattern is destroyed.
            result.file = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(match, FC_INDEX, 0, &result.index);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
            FcPatternGetInteger(match, FC_SLANT, 0, &matchedSlant);
            result.exact = family == reinterpret_cast<const char*>(matchedFamily) &&
                           (weight < FC_WEIGHT_BOLD || matchedWeight >= FC_WEIGHT_BOLD) &&
                           (slant == FC_SLANT_ROMAN || matchedSlant != FC_SLANT_ROMAN);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

FT_Face OpenFace(const Match& match) {
    std::lock_guard lock(LibraryMutex());
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), match.file.c_str(), match.index, &face) != 0) return nullptr;
    return face;
}

// The unit fills bits 0 to 15, the style starts at bit 16 and the size at bit 20: 'A' in bold at
// 16 is 0x1010041. The style must lie in 0 to 3.
uint64_t Key(char16_t unit, int size, FontStyle style) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(size)) << 20) | (static_cast<uint64_t>(style) << 16) | unit;
}

} // namespace

struct FreeTypeFont::Faces {
    // Regular, bold, italic, bold italic; a missing style points at the regular face.
    std::array<FT_Face, 4> byStyle{};
    // A face that stands in for several styles is released once, at its first slot.
    ~Faces() {
        std::lock_guard lock(LibraryMutex());
        for (size_t i = 0; i < byStyle.size(); ++i) {
            if (!byStyle[i]) continue;
            bool shared = false;
            for (size_t k = 0; k < i; ++k)
                shared = shared || byStyle[k] == byStyle[i];
            if (!shared) FT_Done_Face(byStyle[i]);
        }
    }
};

// Returns null unless the family itself is installed and its regular face opens; a missing style
// is no failure.
std::shared_ptr<FreeTypeFont> FreeTypeFont::Open(const std::string& family, std::string name, int ownSize) {
    Match regular = FindFace(family, FC_WEIGHT_REGULAR, FC_SLANT_ROMAN);
    if (!regular.exact) return nullptr;
    auto faces = std::make_unique<Faces>();
    faces->byStyle[0] = OpenFace(regular);
    if (!faces->byStyle[0]) return nullptr;
    const std::pair<int, int> styles[] = {{FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
                                          {FC_WEIGHT_REGULAR, FC_SLANT_ITALIC},
                                          {FC_WEIGHT_BOLD, FC_SLANT_ITALIC}};
    for (size_t i = 0; i < 3; ++i) {
        Match m = FindFace(family, styles[i].first, styles[i].second);
        FT_Face face = m.exact && m.file != regular.file ? OpenFace(m) : nullptr;
        faces->byStyle[i + 1] = face ? face : faces->byStyle[0];
    }
    return std::shared_ptr<FreeTypeFont>(new FreeTypeFont(std::move(faces), std::move(name), ownSize));
}

FreeTypeFont::FreeTypeFont(std::unique_ptr<Faces> faces, std::string name, int ownSize)
    : faces_(std::move(faces)), name_(std::move(name)), ownSize_(ownSize > 0 ? ownSize : 16) {
    // Read through the member, since the parameter was emptied by the move. FreeType heights are
    // in 1/64 pixel, so 1216 means 19.
    FT_Face face = faces_->byStyle[0];
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ownSize_)) == 0)
        lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.f;
}

// Defined here because destroying faces_ needs the complete Faces type.
FreeTypeFont::~FreeTypeFont() = default;

bool FreeTypeFont::HasCharacter(char16_t unit) const {
    if (Text::IsSurrogate(unit)) return false;
    std::lock_guard lock(mutex_);
    return FT_Get_Char_Index(faces_->byStyle[0], unit) != 0;
}

// Fills the cache; a unit without a glyph does not make the result false.
bool FreeTypeFont::RequestCharacters(std::u16string_view text, int size, FontStyle style) {
    if (size <= 0) return false;
    CharacterInfo info;
    for (char16_t unit : text)
        GetCharacterInfo(unit, info, size, style);
    return true;
}

bool FreeTypeFont::GetCharacterInfo(char16_t unit, CharacterInfo& info, int size, FontStyle style) const {
    info = {};
    if (Text::IsSurrogate(unit) || size <= 0 || size > 4096) return false;
    const auto styleIndex = static_cast<size_t>(style) & 3;
    std::lock_guard lock(mutex_);
    const uint64_t key = Key(unit, size, static_cast<FontStyle>(styleIndex));
    if (auto it = metrics_.find(key); it != metrics_.end()) {
        info = it->second;
        // Missing glyphs are cached as zeros, but a real glyph may also have no advance, such as a
        // combining mark, so only the face can tell them apart.
        return info.advance > 0 || FT_Get_Char_Index(faces_->byStyle[styleIndex], unit) != 0;
    }
    FT_Face face = faces_->byStyle[styleIndex];
    const FT_UInt glyph = FT_Get_Char_Index(face, unit);
    if (glyph == 0) {
        metrics_.emplace(key, info);
        return false;
    }
    // The face is shared by all sizes, so the size is set before each load. A failure here is not
    // cached and will be retried.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return false;
    // Adding 32, half of 64, rounds to the nearest pixel: 608 (9.5) gives 10 and 585 gives 9.
    info.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    info.glyphHeight = static_cast<int>((face->glyph->metrics.height + 32) >> 6);
    metrics_.emplace(key, info);
    return true;
}

} // namespace Engine
