/*
 * Hands out built-in fonts by name and gives each constructed font its own id. A lookup goes to
 * the test resolver when one is set, otherwise to the map of loaded fonts and then to the FreeType
 * loader. One mutex guards map and resolver and is released while a font is loaded or resolved.
 */
#include "engine/text/Font.h"

#include "engine/text/FreeTypeFont.h"

#include <atomic>
#include <map>
#include <mutex>

namespace Engine {

namespace {
std::atomic<uint64_t> nextFontId{1};

struct BuiltinState {
    std::mutex mutex;
    std::map<std::string, FontPtr, std::less<>> loaded;
    std::function<FontPtr(std::string_view)> resolver;
};
BuiltinState& Builtin() {
    static BuiltinState state;
    return state;
}

// "Arial.ttf" stands for the engine's default font; DejaVu Sans provides its glyphs.
FontPtr LoadBuiltin(std::string_view name) {
    if (name == "Arial.ttf") return FreeTypeFont::Open("DejaVu Sans", "Arial");
    return nullptr;
}
} // namespace

Font::Font() : id_(nextFontId.fetch_add(1)) {}

FontPtr Fonts::GetBuiltinResource(std::string_view name) {
    BuiltinState& state = Builtin();
    std::function<FontPtr(std::string_view)> resolver;
    {
        std::lock_guard lock(state.mutex);
        resolver = state.resolver;
        if (!resolver)
            if (auto it = state.loaded.find(name); it != state.loaded.end()) return it->second;
    }
    if (resolver) return resolver(name);
    FontPtr font = LoadBuiltin(name);
    if (!font) return nullptr;
    std::lock_guard lock(state.mutex);
    // Two threads may both have loaded the font, since the lock was free; emplace keeps the first
    // and both get it. A null font is not stored, so later calls try again.
    return state.loaded.emplace(std::string(name), font).first->second;
}

void Fonts::SetBuiltinResolverForTests(std::function<FontPtr(std::string_view)> resolver) {
    std::lock_guard lock(Builtin().mutex);
    Builtin().resolver = std::move(resolver);
}

} // namespace Engine
