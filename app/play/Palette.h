#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace bankfloor {

// The colours the window draws names with (materials, sprites, shapes), read from the content's
// Desktop/palette text: one "name #RRGGBB[AA]" per line, '#' lines are comments.
class Palette {
public:
    // The shipped table; empty (everything unknown) when it is missing.
    static Palette Load();
    // Bad lines are logged with their number and skipped.
    static Palette Parse(std::string_view text);

    // The colour of a name; an unknown name gets the table's "unknown" colour (magenta without one),
    // and a warning the first time it is asked for.
    Engine::Color Of(const std::string& name) const;
    bool Has(const std::string& name) const { return colours_.contains(name); }

private:
    std::map<std::string, Engine::Color, std::less<>> colours_;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace bankfloor
