#pragma once

#include "engine/events/Event.h"
#include "engine/text/Font.h"

#include <string>

namespace Engine {
class Object;
}

namespace Velmora::Localization::Internal {

// What the label layout needs of a text widget; an adapter around the widget implements it.
class ILocalizedLabel {
public:
    virtual ~ILocalizedLabel() = default;
    virtual Engine::Event<ILocalizedLabel&>& FontChanged() = 0;
    virtual float MaximumWidth() const = 0;
    virtual float MaximumHeight() const = 0;
    // A multiplier of the line height.
    virtual float LineSpacing() const = 0;
    virtual int FontSize() const = 0;
    // May the controller shrink and wrap.
    virtual bool Resize() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool SupportRichText() const = 0;
    virtual bool AlwaysApplyBiDi() const = 0;
    virtual void SetAlwaysApplyBiDi(bool value) = 0;
    virtual Engine::FontPtr Font() const = 0;
    virtual void SetFont(Engine::FontPtr font) = 0;
    virtual Engine::FontStyle FontStyle() const = 0;
    // The label's scene object, for log lines.
    virtual const Engine::Object* Context() const = 0;
    virtual float FontPixelScale() const = 0;
    virtual void ApplyScale(float scale) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Updated() = 0;
};

} // namespace Velmora::Localization::Internal
