#pragma once

#include "engine/text/Font.h"

#include <map>
#include <string>

namespace Testkit {

// A font behind the engine's interface with a table of advances: units in the table exist, every
// other unit does not (unless `allUnits`). It counts the questions it was asked.
class FakeFont final : public Engine::Font {
public:
    explicit FakeFont(std::string name = "Fake", bool dynamicFont = true, int ownSize = 10, float lineHeight = 12)
        : name_(std::move(name)), dynamic_(dynamicFont), ownSize_(ownSize), lineHeight_(lineHeight) {}

    // Every unit in `units` has this advance (and glyph height).
    FakeFont& Add(std::u16string_view units, int advance, int height = 10) {
        for (char16_t u : units)
            advances[u] = {advance, height};
        return *this;
    }
    FakeFont& AddAscii(int advance = 1) {
        for (char16_t c = 0x20; c < 0x7F; ++c)
            advances[c] = {advance, 10};
        return *this;
    }

    const std::string& name() const override { return name_; }
    bool dynamic() const override { return dynamic_; }
    int fontSize() const override { return ownSize_; }
    float lineHeight() const override { return lineHeight_; }
    bool HasCharacter(char16_t unit) const override {
        ++hasCharacterQueries;
        return advances.count(unit) > 0;
    }
    bool RequestCharacters(std::u16string_view, int, Engine::FontStyle) override {
        ++requests;
        return requestSucceeds;
    }
    bool GetCharacterInfo(char16_t unit, Engine::CharacterInfo& info, int size, Engine::FontStyle) const override {
        ++infoQueries;
        auto it = advances.find(unit);
        if (it == advances.end()) {
            info = {};
            return false;
        }
        // Advances scale with the size asked for, relative to the own size.
        const int own = ownSize_ > 0 ? ownSize_ : size;
        info.advance = it->second.advance * size / own;
        info.glyphHeight = it->second.glyphHeight * size / own;
        return true;
    }
    using Engine::Font::GetCharacterInfo;

    std::map<char16_t, Engine::CharacterInfo> advances;
    bool requestSucceeds = true;
    mutable int hasCharacterQueries = 0;
    mutable int infoQueries = 0;
    int requests = 0;

private:
    std::string name_;
    bool dynamic_;
    int ownSize_;
    float lineHeight_;
};

} // namespace Testkit
