#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

class TypeRegistry;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label. Headless, it keeps what it would draw; the font is a name resolved by whoever draws.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    const std::string& fontName() const { return fontName_; }
    void SetFontName(std::string name) { fontName_ = std::move(name); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    std::string text_;
    int fontSize_ = 14;
    std::string fontName_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

} // namespace Engine
