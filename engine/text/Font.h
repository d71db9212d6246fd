#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Metrics of one glyph, in whole pixels at the size asked for.
struct CharacterInfo {
    int advance = 0;
    int glyphHeight = 0;
};

// A user-interface font. Its id is unique for the run and never reused, so caches may key by it.
class Font {
public:
    Font();
    virtual ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    uint64_t id() const { return id_; }
    virtual const std::string& name() const = 0;
    // True for fonts whose glyphs are rendered on request at any size.
    virtual bool dynamic() const = 0;
    // The size the font was made at, and its line height there.
    virtual int fontSize() const = 0;
    virtual float lineHeight() const = 0;

    // Whether the font has a glyph for the unit; a surrogate unit answers false.
    virtual bool HasCharacter(char16_t unit) const = 0;
    // Prepares the glyphs of the text at a size and style; false when that failed.
    virtual bool RequestCharacters(std::u16string_view text, int size, FontStyle style) = 0;
    // The glyph's metrics at a size and style; false (and zeros) when the font has no such glyph.
    virtual bool GetCharacterInfo(char16_t unit, CharacterInfo& info, int size, FontStyle style) const = 0;
    bool GetCharacterInfo(char16_t unit, CharacterInfo& info) const {
        return GetCharacterInfo(unit, info, fontSize(), FontStyle::Normal);
    }

private:
    uint64_t id_;
};

using FontPtr = std::shared_ptr<Font>;

// The engine's built-in font resources.
class Fonts {
public:
    // The built-in resource of that name ("Arial.ttf", the default font named "Arial"), or null when it
    // is missing or is not a font. Loaded once and kept.
    static FontPtr GetBuiltinResource(std::string_view name);
    // Replaces the lookup (null restores it), so tests can make the resource missing or another font.
    static void SetBuiltinResolverForTests(std::function<FontPtr(std::string_view)> resolver);
};

} // namespace Engine
