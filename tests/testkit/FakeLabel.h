/*
 * A recording double for one label: the setters store their argument in a public field, the
 * getters return such a field or a constant, and a test reads or writes the fields directly in
 * between. Nothing is computed or checked here, so the effects of one call on another, such as a
 * new text on the label's size, do not exist.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/text/Font.h"
#include "sdk/services/localization/ILocalizedLabel.h"

#include <string>

namespace Testkit {

// A label behind the localisation's interface that keeps what the controller hands it: the text,
// the scale, the number of updates. Its box, size and switches are plain fields.
class FakeLabel : public Velmora::Localization::Internal::ILocalizedLabel {
public:
    using ILocalizedLabel = Velmora::Localization::Internal::ILocalizedLabel;

    Engine::Event<ILocalizedLabel&>& FontChanged() override { return fontChanged; }
    float MaximumWidth() const override { return maxWidth; }
    float MaximumHeight() const override { return maxHeight; }
    float LineSpacing() const override { return 1.f; }
    int FontSize() const override { return fontSize; }
    bool Resize() const override { return resize; }
    bool IsActive() const override { return active; }
    bool SupportRichText() const override { return true; }
    bool AlwaysApplyBiDi() const override { return false; }
    // The value is dropped, so AlwaysApplyBiDi goes on returning false whatever is set.
    void SetAlwaysApplyBiDi(bool) override {}
    Engine::FontPtr Font() const override { return font; }
    // Only stores the font. fontChanged is not raised, so a test that wants its subscribers told
    // must raise it itself.
    void SetFont(Engine::FontPtr f) override { font = std::move(f); }
    Engine::FontStyle FontStyle() const override { return Engine::FontStyle::Normal; }
    const Engine::Object* Context() const override { return nullptr; }
    float FontPixelScale() const override { return 1.f; }
    void ApplyScale(float s) override { scale = s; }
    void SetText(const std::string& t) override { text = t; }
    void Updated() override { ++updates; }

    Engine::Event<ILocalizedLabel&> fontChanged;
    float maxWidth = 1000, maxHeight = 1000;
    int fontSize = 10;
    bool resize = true, active = true;
    Engine::FontPtr font;
    // Starts below zero so that a test can tell "no scale applied yet" from a real scale such as
    // 1.
    float scale = -1;
    std::string text;
    int updates = 0;
};

} // namespace Testkit
