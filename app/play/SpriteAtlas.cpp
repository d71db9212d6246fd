/*
 * Turns a text table of named pixel rectangles and one PNG into an atlas searched by sprite name.
 * Load fetches the table, Read decodes the picture, and Parse checks each table line against the
 * picture's size. A failure gives an empty or smaller atlas instead of an error, so callers must
 * expect null from Find.
 */
#include "app/play/SpriteAtlas.h"

#include <sstream>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace bankfloor {

SpriteAtlas SpriteAtlas::Load() {
    auto table = Engine::Resources::LoadText("Desktop/sprites");
    if (!table) return {};
    return Read(*table, std::filesystem::path(Engine::Application::contentPath()) / "resources/Desktop/sprites.png");
}

SpriteAtlas SpriteAtlas::Read(std::string_view table, const std::filesystem::path& picture) {
    Picture pixels;
    std::string error;
    if (!ReadPng(picture, pixels, error)) {
        Engine::Log::Warning("the sprite atlas picture " + Engine::Log::Escape(picture.string()) +
                             " does not read (" + error + "): sprites are drawn as coloured rectangles");
        return {};
    }
    return Parse(table, std::move(pixels));
}

SpriteAtlas SpriteAtlas::Parse(std::string_view table, Picture picture) {
    SpriteAtlas atlas;
    std::istringstream lines{std::string(table)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name) || name.starts_with('#')) continue;
        std::vector<int> values;
        for (int v; words >> v;) values.push_back(v);
        // A trailing word that is no number stops the loop before the end of the line, so "a 0 0 8
        // 8 no" is refused, not cut to four values.
        const bool numbers = words.eof();
        AtlasSprite s;
        if (numbers && (values.size() == 4 || values.size() == 8)) {
            s = {values[0], values[1], values[2], values[3]};
            if (values.size() == 8) s.left = values[4], s.bottom = values[5], s.right = values[6], s.top = values[7];
        }
        // Subtracting from the picture's size, not adding to x or y, keeps huge table values from
        // overflowing. On a picture 64 wide, a sprite 16 wide may start at x 48 but not 49.
        const bool fits = s.width > 0 && s.height > 0 && s.x >= 0 && s.y >= 0 && s.x <= picture.width - s.width &&
                          s.y <= picture.height - s.height && s.left >= 0 && s.bottom >= 0 && s.right >= 0 &&
                          s.top >= 0 && s.left <= s.width - s.right && s.bottom <= s.height - s.top;
        if (!fits) {
            Engine::Log::Warning("sprite atlas line " + std::to_string(number) +
                                 " is not \"name x y width height [left bottom right top]\" on the picture: " +
                                 Engine::Log::Escape(line));
            continue;
        }
        // A repeated name replaces the earlier sprite.
        atlas.sprites_[name] = s;
    }
    // Moved only now, as the loop needs the picture's size.
    if (!atlas.sprites_.empty()) atlas.picture_ = std::move(picture);
    return atlas;
}

// The result points into this atlas and must not outlive it.
const AtlasSprite* SpriteAtlas::Find(const std::string& name) const {
    auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : &found->second;
}

} // namespace bankfloor
