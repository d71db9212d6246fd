#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "app/play/Png.h"

namespace bankfloor {

// Where a sprite lies on the atlas picture, in pixels from its top-left corner, and the borders that
// a sliced image keeps at their size (left, bottom, right, top).
struct AtlasSprite {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, bottom = 0, right = 0, top = 0;
};

// The pictures of the sprites: one PNG and a table of where each sprite lies on it, one
// "name x y width height [left bottom right top]" per line, '#' lines are comments. Sprites it does
// not name are drawn as coloured rectangles from the palette.
class SpriteAtlas {
public:
    // The content's Desktop/sprites.txt and Desktop/sprites.png; empty when the table is missing.
    static SpriteAtlas Load();
    // A table and its picture; lines that are malformed or lie off the picture are logged and skipped.
    static SpriteAtlas Read(std::string_view table, const std::filesystem::path& picture);
    static SpriteAtlas Parse(std::string_view table, Picture picture);

    const AtlasSprite* Find(const std::string& name) const;
    const Picture& picture() const { return picture_; }
    bool empty() const { return sprites_.empty(); }

private:
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
    Picture picture_;
};

} // namespace bankfloor
