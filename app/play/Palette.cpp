/*
 * Reads a text table into a map from name to colour and answers look-ups from it, falling back to
 * a default for names it lacks. Load fetches the text and hands it to Parse; Of also records the
 * names it has warned about.
 */
#include "app/play/Palette.h"

#include <sstream>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace bankfloor {

Palette Palette::Load() {
    auto text = Engine::Resources::LoadText("Desktop/palette");
    if (!text) {
        Engine::Log::Warning("the window's palette (Desktop/palette) is missing: every name is drawn in the default colour");
        return {};
    }
    return Parse(*text);
}

Palette Palette::Parse(std::string_view text) {
    Palette palette;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string name, hex, rest;
        // Blank lines fail the first read and are skipped silently, but still count in the line
        // number.
        if (!(words >> name) || name.starts_with('#')) continue;
        auto colour = (words >> hex) ? Engine::ColorFromHex(hex) : std::nullopt;
        // A further word spoils the line, so names hold no spaces and a comment cannot follow a
        // colour.
        if (!colour || (words >> rest)) {
            Engine::Log::Warning("palette line " + std::to_string(number) + " is not \"name #RRGGBB\": " +
                                 Engine::Log::Escape(line));
            continue;
        }
        // A repeated name takes its last colour.
        palette.colours_[name] = *colour;
    }
    return palette;
}

Engine::Color Palette::Of(const std::string& name) const {
    if (auto found = colours_.find(name); found != colours_.end()) return found->second;
    if (warned_.insert(name).second)
        Engine::Log::Warning("the window has no colour for \"" + Engine::Log::Escape(name) + "\": drawn in the default colour");
    if (auto fallback = colours_.find("unknown"); fallback != colours_.end()) return fallback->second;
    return Engine::Color(1.f, 0.f, 1.f, 1.f);
}

} // namespace bankfloor
