#include "app/play/SceneView.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ItemComponent.h"

namespace bankfloor {

using Engine::Color;
using Engine::Vector3;

// What the world pass draws, gathered first so that it can be drawn far to near. Flat shapes (the
// ground, zones) lie under everything else and go first whatever their depth.
struct SceneView::Shape {
    enum Kind { Box, Capsule } kind = Box;
    bool flat = false;
    float depth = 0.f;
    Vector3 centre;
    Engine::Quaternion rotation;
    Vector3 half; // box half extents; capsule: radius in x, height in y
    Color colour;
};

namespace {

constexpr float kCharacterHeight = 1.8f;
constexpr float kCharacterRadius = 0.35f;

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

Color Tint(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// The material a renderer on this object draws with, or empty.
std::string MaterialOn(const Engine::GameObject& go) {
    const auto* renderer = go.GetComponent<Engine::Renderer>();
    return renderer && renderer->enabled() ? renderer->material().name : std::string();
}

float DepthOf(const Engine::Camera& camera, const Vector3& point) {
    const Engine::Transform& eye = camera.gameObject().transform();
    const Vector3 d = point - eye.position();
    const Vector3 f = eye.forward();
    return d.x * f.x + d.y * f.y + d.z * f.z;
}

} // namespace

std::string FindDejaVuSans() {
    std::string file;
    // A configuration of its own, released after the look-up, so that nothing of it stays behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        FcChar8* family = nullptr;
        // fontconfig answers with some font whatever is asked for; only DejaVu itself is used.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == "DejaVu Sans")
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

SceneView::SceneView(SDL_Renderer* renderer, Palette palette, std::string fontFile)
    : renderer_(renderer), palette_(std::move(palette)), fontFile_(std::move(fontFile)) {}

SceneView::~SceneView() {
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

void SceneView::Draw() {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Color background = ToSdl(palette_.Has("background") ? palette_.Of("background") : Color::black);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);

    if (const Engine::Camera* camera = Engine::Camera::main()) {
        std::vector<Shape> shapes;
        CollectWorld(*camera, shapes);
        std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) {
            if (a.flat != b.flat) return a.flat;
            return a.depth > b.depth;
        });
        for (const Shape& shape : shapes) DrawShape(*camera, shape);
    }

    std::vector<const Engine::Canvas*> canvases;
    for (const Engine::Canvas* canvas : Engine::FindObjectsOfType<Engine::Canvas>())
        if (canvas->enabled() && canvas->isRootCanvas() && canvas->renderMode() == Engine::RenderMode::ScreenSpaceOverlay)
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto* a, const auto* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (const Engine::Canvas* canvas : canvases) DrawCanvas(*canvas);
}

void SceneView::CollectWorld(const Engine::Camera& camera, std::vector<Shape>& shapes) const {
    for (const Engine::BoxCollider* box : Engine::FindObjectsOfType<Engine::BoxCollider>()) {
        if (!box->enabled()) continue;
        const Engine::Transform& t = box->gameObject().transform();
        const Vector3 scale = t.lossyScale();
        Shape s;
        s.half = Vector3(std::abs(box->size.x * scale.x), std::abs(box->size.y * scale.y), std::abs(box->size.z * scale.z)) * 0.5f;
        box->WorldPose(scale, s.centre, s.rotation);
        const std::string material = MaterialOn(box->gameObject());
        s.colour = palette_.Of(!material.empty() ? material : box->isTrigger ? "trigger" : "collider");
        // A zone shows where it lies on the floor: its footprint, not the volume that senses.
        if (box->isTrigger) {
            s.centre = s.centre - s.rotation * Vector3(0.f, s.half.y, 0.f);
            s.half.y = 0.001f; // thin, so that its top still faces the camera
        }
        s.flat = box->isTrigger || s.half.y <= std::min(s.half.x, s.half.z);
        s.depth = DepthOf(camera, s.centre);
        shapes.push_back(s);
    }
    for (const Engine::Renderer* renderer : Engine::FindObjectsOfType<Engine::Renderer>()) {
        const Engine::GameObject& go = renderer->gameObject();
        if (!renderer->enabled() || go.GetComponent<Engine::BoxCollider>()) continue;
        const Engine::Transform& t = go.transform();
        Shape s;
        s.colour = palette_.Of(renderer->material().name);
        if (dynamic_cast<const Engine::SkinnedMeshRenderer*>(renderer)) {
            s.kind = Shape::Capsule;
            s.centre = t.position();
            s.half = Vector3(kCharacterRadius, kCharacterHeight, 0.f);
            s.depth = DepthOf(camera, s.centre + Vector3(0.f, kCharacterHeight * 0.5f, 0.f));
        } else {
            // A model of unknown shape: the unit box its transform makes of it, standing on its origin.
            const Vector3 scale = t.lossyScale();
            s.half = Vector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)) * 0.5f;
            s.rotation = t.rotation();
            s.centre = t.position() + s.rotation * Vector3(0.f, s.half.y, 0.f);
            s.depth = DepthOf(camera, s.centre);
        }
        shapes.push_back(s);
    }
    for (const ItemComponent* item : Engine::FindObjectsOfType<ItemComponent>()) {
        const Engine::Transform& t = item->gameObject().transform();
        const Vector3 scale = t.lossyScale();
        Shape s;
        s.half = Vector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)) * 0.5f;
        s.rotation = t.rotation();
        s.centre = t.position();
        s.colour = palette_.Of("item");
        s.depth = DepthOf(camera, s.centre);
        shapes.push_back(s);
    }
}

void SceneView::DrawShape(const Engine::Camera& camera, const Shape& shape) {
    const Engine::Transform& eye = camera.gameObject().transform();
    if (shape.kind == Shape::Capsule) {
        // A character stands as a rounded bar on the screen, whichever way the camera looks.
        const Vector3 foot = camera.WorldToScreenPoint(shape.centre);
        const Vector3 head = camera.WorldToScreenPoint(shape.centre + Vector3(0.f, shape.half.y, 0.f));
        const Vector3 side = camera.WorldToScreenPoint(shape.centre + eye.right() * shape.half.x);
        if (foot.z <= 0.f || head.z <= 0.f) return;
        const float radius = std::hypot(side.x - foot.x, side.y - foot.y);
        const float dx = head.x - foot.x, dy = head.y - foot.y;
        const float length = std::hypot(dx, dy);
        if (length < 1e-3f || radius < 0.5f) return;
        // Shorten the bar by the caps, so that the whole capsule spans foot to head.
        const float ux = dx / length, uy = dy / length;
        const float cap = std::min(radius, length * 0.5f);
        const Vector3 a(foot.x + ux * cap, foot.y + uy * cap, 0.f), b(head.x - ux * cap, head.y - uy * cap, 0.f);
        const float nx = -uy * radius, ny = ux * radius;
        Fill({Vector3(a.x + nx, a.y + ny, 0), Vector3(b.x + nx, b.y + ny, 0), Vector3(b.x - nx, b.y - ny, 0),
              Vector3(a.x - nx, a.y - ny, 0)},
             shape.colour);
        for (const Vector3& end : {a, b}) {
            std::vector<Vector3> circle;
            for (int i = 0; i < 16; ++i) {
                const float angle = static_cast<float>(i) * 6.2831853f / 16.f;
                circle.emplace_back(end.x + std::cos(angle) * radius, end.y + std::sin(angle) * radius, 0.f);
            }
            Fill(circle, shape.colour);
        }
        return;
    }
    // The faces of the box that look towards the camera, each a convex quad on the screen: the
    // face's axis (signed, 1-based) and the two axes it spans.
    static constexpr std::array<std::array<int, 3>, 6> kFaces{{{1, 1, 2}, {-1, 1, 2}, {2, 0, 2}, {-2, 0, 2}, {3, 0, 1}, {-3, 0, 1}}};
    const Vector3 axes[3] = {shape.rotation * Vector3(shape.half.x, 0, 0), shape.rotation * Vector3(0, shape.half.y, 0),
                             shape.rotation * Vector3(0, 0, shape.half.z)};
    const Vector3 forward = eye.forward();
    for (const auto& face : kFaces) {
        const int axis = std::abs(face[0]) - 1;
        const float sign = face[0] > 0 ? 1.f : -1.f;
        const Vector3 normal = axes[axis] * sign;
        const Vector3 toEye = camera.orthographic ? forward * -1.f : eye.position() - (shape.centre + normal);
        if (normal.x * toEye.x + normal.y * toEye.y + normal.z * toEye.z <= 1e-6f) continue;
        const Vector3 u = axes[face[1]], v = axes[face[2]];
        const Vector3 mid = shape.centre + normal;
        std::vector<Vector3> quad;
        for (const auto& [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            const Vector3 p = camera.WorldToScreenPoint(mid + u * su + v * sv);
            if (p.z <= 0.f) return;
            quad.push_back(p);
        }
        // Light from above: the top is brightest, the sides darker.
        const float up = normal.y / std::max(1e-6f, std::hypot(normal.x, normal.y, normal.z));
        Fill(quad, Shade(shape.colour, 0.7f + 0.3f * std::max(0.f, up)));
    }
}

// A convex polygon in screen points (origin at the bottom-left).
void SceneView::Fill(const std::vector<Vector3>& points, Color colour) {
    if (points.size() < 3) return;
    const SDL_Color c = ToSdl(colour);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Vector3& p : points)
        vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, static_cast<float>(height_) - p.y}, c, SDL_FPoint{0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SceneView::DrawCanvas(const Engine::Canvas& canvas) {
    canvas.gameObject().VisitHierarchy(false, [&](const Engine::GameObject& go) {
        const auto* rect = go.GetComponent<Engine::RectTransform>();
        if (!rect) return true;
        const Engine::Rect r = rect->GetScreenRect();
        const float top = static_cast<float>(height_) - (r.y + r.height);
        if (const auto* image = go.GetComponent<Engine::Image>(); image && image->enabled()) {
            Color colour = image->color();
            if (!image->sprite().name.empty()) colour = Tint(colour, palette_.Of(image->sprite().name));
            colour.a = image->EffectiveAlpha() * (colour.a / std::max(1e-6f, image->color().a));
            if (colour.a > 0.f) {
                const SDL_Color c = ToSdl(colour);
                const SDL_FRect box{r.x, top, r.width, r.height};
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &box);
            }
        }
        if (const auto* text = go.GetComponent<Engine::Text>(); text && text->enabled() && !text->text().empty()) {
            Color colour = text->color();
            colour.a = text->EffectiveAlpha();
            if (colour.a > 0.f)
                DrawText(text->text(), text->fontSize(), colour, static_cast<int>(text->alignment()), r.x, top,
                         r.width, r.height);
        }
        return true;
    });
}

_TTF_Font* SceneView::Font(int size) {
    size = std::clamp(size, 1, 512);
    if (auto found = fonts_.find(size); found != fonts_.end()) return found->second;
    TTF_Font* font = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), size);
    if (!font && !fontWarned_) {
        fontWarned_ = true;
        Engine::Log::Warning("the window draws no text: the DejaVu Sans font " +
                             (fontFile_.empty() ? std::string("is not installed") : "does not open: " + std::string(TTF_GetError())));
    }
    fonts_[size] = font;
    return font;
}

void SceneView::DrawText(const std::string& text, int size, Color colour, int alignment, float left, float top,
                         float width, float height) {
    TTF_Font* font = Font(size);
    if (!font) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(colour),
                                                          static_cast<Uint32>(std::max(1.f, width)));
    if (!surface) return;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface)) {
        const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
        const int column = alignment % 3, row = alignment / 3; // left/centre/right, upper/middle/lower
        const SDL_FRect to{left + (width - w) * static_cast<float>(column) * 0.5f,
                           top + (height - h) * static_cast<float>(row) * 0.5f, w, h};
        SDL_RenderCopyF(renderer_, texture, nullptr, &to);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

} // namespace bankfloor
