#pragma once

#include "engine/text/Font.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Engine {

// A dynamic font over FreeType faces: the regular face and, when installed, the family's bold,
// italic and bold italic faces (found through fontconfig); a style without its own face uses the
// regular one. Metrics are cached per unit, size and style.
class FreeTypeFont final : public Font {
public:
    // The face of the family fontconfig matches for `family`, or null when fontconfig's match is of
    // another family or the file does not open.
    static std::shared_ptr<FreeTypeFont> Open(const std::string& family, std::string name, int ownSize = 16);
    ~FreeTypeFont() override;

    const std::string& name() const override { return name_; }
    bool dynamic() const override { return true; }
    int fontSize() const override { return ownSize_; }
    float lineHeight() const override { return lineHeight_; }
    bool HasCharacter(char16_t unit) const override;
    bool RequestCharacters(std::u16string_view text, int size, FontStyle style) override;
    bool GetCharacterInfo(char16_t unit, CharacterInfo& info, int size, FontStyle style) const override;
    using Font::GetCharacterInfo;

private:
    struct Faces;
    FreeTypeFont(std::unique_ptr<Faces> faces, std::string name, int ownSize);

    std::unique_ptr<Faces> faces_;
    std::string name_;
    int ownSize_;
    float lineHeight_ = 0;
    mutable std::mutex mutex_;
    mutable std::unordered_map<uint64_t, CharacterInfo> metrics_;
};

} // namespace Engine
