/*
 * Describes the UI classes and enums to the type registry, each as a chain of calls giving the
 * registered name, the base and the fields by member pointer. Enums come ahead of the classes that
 * use them, and base widgets and graphics ahead of those derived from them. A derived class lists
 * just what it adds, since the rest is described at its base. The registered strings are separate
 * from the C++ identifiers, so a member can be renamed here without changing the name the content
 * knows.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/Text.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Toggle.h"

namespace Engine {

// A new serialized member has to be added to its class's chain here as well, or the registry does
// not know it and loading and copying through the registry pass it by. Private members can be
// named here only where their class grants this function access.
void RegisterUiTypes(TypeRegistry& registry) {
    RegisterPersistentCallTypes(registry);
    // The state sits behind accessors whose setters validate or re-lay out; the loader and copies
    // write it raw, and the classes make it take effect on enable or sanitize it when read.
    constexpr FieldFlags kState = FieldFlags::NonPublic | FieldFlags::Serialized;

    // Only the five layout inputs are described. The rectangle that follows from them and the
    // parent is not listed, so it has to be worked out again after a load or a copy.
    registry.Class<RectTransform>("Engine.RectTransform")
        .Base<Transform>()
        .Field("anchorMin", &RectTransform::anchorMin_, kState)
        .Field("anchorMax", &RectTransform::anchorMax_, kState)
        .Field("pivot", &RectTransform::pivot_, kState)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_, kState)
        .Field("sizeDelta", &RectTransform::sizeDelta_, kState);

    // An enumerator added in C++ needs its own Value line; the registry has no other way to learn
    // its name.
    registry.Enum<RenderMode>("Engine.RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("WorldSpace", RenderMode::WorldSpace);
    registry.Class<Canvas>("Engine.Canvas")
        .Base<Component>()
        .Field("renderMode", &Canvas::renderMode_, kState)
        .Field("sortingOrder", &Canvas::sortingOrder_, kState)
        .Field("overrideSorting", &Canvas::overrideSorting_, kState)
        .Field("scaleFactor", &Canvas::scaleFactor_, kState);
    // Enums nested in a class carry the class in their registered name, joined by a dot, which
    // keeps Engine.Image.Type apart from another class's Type.
    registry.Enum<CanvasScaler::ScaleMode>("Engine.CanvasScaler.ScaleMode")
        .Value("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize);
    registry.Enum<CanvasScaler::ScreenMatchMode>("Engine.CanvasScaler.ScreenMatchMode")
        .Value("MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
        .Value("Expand", CanvasScaler::ScreenMatchMode::Expand)
        .Value("Shrink", CanvasScaler::ScreenMatchMode::Shrink);
    // Several registered names differ from the members: uiScaleMode is scaleMode_, screenMatchMode
    // is matchMode_ and matchWidthOrHeight is match_. The scaleFactor here is the scaler's own
    // field, separate from the one of Canvas.
    registry.Class<CanvasScaler>("Engine.CanvasScaler")
        .Base<Component>()
        .Field("uiScaleMode", &CanvasScaler::scaleMode_, kState)
        .Field("scaleFactor", &CanvasScaler::scaleFactor_, kState)
        .Field("referenceResolution", &CanvasScaler::referenceResolution_, kState)
        .Field("screenMatchMode", &CanvasScaler::matchMode_, kState)
        .Field("matchWidthOrHeight", &CanvasScaler::match_, kState);
    // Loaded values skip the setters, so an alpha written in the content arrives here exactly as
    // it stands there.
    registry.Class<CanvasGroup>("Engine.CanvasGroup")
        .Base<Component>()
        .Field("alpha", &CanvasGroup::alpha_, kState)
        .Field("interactable", &CanvasGroup::interactable_, kState)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_, kState);

    // Abstract because only concrete graphics such as Image and Text are meant to be created.
    // Colour and raycastTarget are described once here and reach both through their Base call.
    registry.Class<Graphic>("Engine.Graphic")
        .Base<Component>()
        .Abstract()
        .Field("color", &Graphic::color_, kState)
        .Field("raycastTarget", &Graphic::raycastTarget_, kState);
    registry.Enum<Image::Type>("Engine.Image.Type")
        .Value("Simple", Image::Type::Simple)
        .Value("Sliced", Image::Type::Sliced)
        .Value("Tiled", Image::Type::Tiled)
        .Value("Filled", Image::Type::Filled);
    registry.Enum<Image::FillMethod>("Engine.Image.FillMethod")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial90", Image::FillMethod::Radial90)
        .Value("Radial180", Image::FillMethod::Radial180)
        .Value("Radial360", Image::FillMethod::Radial360);
    // The fill fields are described whatever the type is, so an Image whose type is Simple still
    // carries its fillAmount and fillMethod through a copy.
    registry.Class<Image>("Engine.Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite_, kState)
        .Field("type", &Image::type_, kState)
        .Field("fillAmount", &Image::fillAmount_, kState)
        .Field("fillMethod", &Image::fillMethod_, kState)
        .Field("fillOrigin", &Image::fillOrigin_, kState)
        .Field("fillClockwise", &Image::fillClockwise_, kState);
    // An asset rather than a component. Its field is given without kState and so takes the default
    // flags of Field, unlike the accessor-backed members around it.
    registry.Class<SpriteTable>("Engine.SpriteTable")
        .Base<ScriptableObject>()
        .Field("sizes", &SpriteTable::sizes);
    // The names go row first, then column: LowerRight is the bottom row at the right edge.
    registry.Enum<TextAnchor>("Engine.TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    // Besides its fields, Text registers a method: SetText is attached under that name as an
    // attribute for persistent calls. Renaming the string breaks whatever refers to the method by
    // name, even if the C++ method stays the same.
    registry.Class<Text>("Engine.Text")
        .Base<Graphic>()
        .Field("text", &Text::text_, kState)
        .Field("fontSize", &Text::fontSize_, kState)
        .Field("fontName", &Text::fontName_, kState)
        .Field("alignment", &Text::alignment_, kState)
        .Attribute(PersistentMethod<Text>("SetText", &Text::SetText));

    // Holds interactable for the widgets below; Button, Toggle and Slider take it from here
    // through their Base call and must not list it again.
    registry.Class<Selectable>("Engine.Selectable")
        .Base<Component>()
        .Field("interactable", &Selectable::interactable_, kState);
    // This and the input module have no fields to describe; registering them is still needed for
    // the registry to know the classes by name.
    registry.Class<EventDispatcher>("Engine.EventDispatcher").Base<Component>();
    registry.Class<InputModule>("Engine.InputModule").Base<Component>();
    // Listeners of the widgets' events are added in code; they are not part of the content.
    registry.Class<Button>("Engine.Button").Base<Selectable>();
    // Written raw, isOn changes without its setter, so code that depends on a loaded toggle has to
    // read the value rather than wait for a change.
    registry.Class<Toggle>("Engine.Toggle").Base<Selectable>().Field("isOn", &Toggle::isOn_, kState);
    registry.Enum<Slider::Direction>("Engine.Slider.Direction")
        .Value("LeftToRight", Slider::Direction::LeftToRight)
        .Value("RightToLeft", Slider::Direction::RightToLeft)
        .Value("BottomToTop", Slider::Direction::BottomToTop)
        .Value("TopToBottom", Slider::Direction::TopToBottom);
    // The three numbers are written independently and no range check runs at that moment: with
    // minValue 0, maxValue 10 and a stored value of 15, value_ holds 15 until the class sanitizes
    // it. Code inside Slider that reads the member directly has to allow for this.
    registry.Class<Slider>("Engine.Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::min_, kState)
        .Field("maxValue", &Slider::max_, kState)
        .Field("value", &Slider::value_, kState)
        .Field("wholeNumbers", &Slider::wholeNumbers_, kState)
        .Field("fillRect", &Slider::fillRect_, kState)
        .Field("handleRect", &Slider::handleRect_, kState)
        .Field("direction", &Slider::direction_, kState);
    // Both axis switches are separate flags, so content can turn on either, both or neither.
    registry.Class<ScrollRect>("Engine.ScrollRect")
        .Base<Component>()
        .Field("content", &ScrollRect::content_, kState)
        .Field("viewport", &ScrollRect::viewport_, kState)
        .Field("horizontal", &ScrollRect::horizontal_, kState)
        .Field("vertical", &ScrollRect::vertical_, kState);

    // The layout classes are described by their own function; calling it here lets a caller
    // register the whole UI with one call.
    RegisterLayoutTypes(registry);

    registry.Enum<AxisOptions>("Engine.AxisOptions")
        .Value("Both", AxisOptions::Both)
        .Value("Horizontal", AxisOptions::Horizontal)
        .Value("Vertical", AxisOptions::Vertical);
    // The background registered here is the one UiDriver measures for a full tilt, so a joystick
    // loaded without it makes the driver throw.
    registry.Class<FloatingJoystick>("Engine.FloatingJoystick")
        .Base<Component>()
        .Field("background", &FloatingJoystick::background_, kState)
        .Field("handle", &FloatingJoystick::handle_, kState)
        .Field("handleRange", &FloatingJoystick::handleRange_, kState)
        .Field("deadZone", &FloatingJoystick::deadZone_, kState)
        .Field("axisOptions", &FloatingJoystick::axisOptions_, kState)
        .Field("snapX", &FloatingJoystick::snapX_, kState)
        .Field("snapY", &FloatingJoystick::snapY_, kState);
}

} // namespace Engine
