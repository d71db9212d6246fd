/*
 * Draws the running scene with SDL as simple shapes, sprites and texts. Draw clears the window,
 * collects the world into shapes_, paints them far to near through the camera, then lays the
 * overlay canvases on top. Images and texts both end in Emit, which reads the pieces_ and indices_
 * its caller has just filled; other scratch vectors are shared in the same way, so the order of
 * calls matters. Textures belong to the current renderer and are made on first use; a text's
 * texture lives as long as it is drawn in each frame.
 */
#include "app/play/SceneView.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ItemComponent.h"

namespace bankfloor {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// What the world pass draws, gathered first so that it can be drawn far to near. Flat shapes (the
// ground, zones) lie under everything else and go first whatever their depth. A world-space canvas
// unit is drawn whole at the depth of its root canvas, its graphics in their own order.
struct SceneView::Shape {
    enum Kind { Box, Capsule, Dot, Canvas } kind = Box;
    bool flat = false;
    float depth = 0.f;
    Vector3 centre;
    Engine::Quaternion rotation;
    Vector3 half; // box half extents; capsule: radius in x, height in y; dot: radius in x
    Color colour;
    // Set for Canvas shapes alone and borrowed from the draw order, so shapes_ is emptied before
    // the frame ends.
    const Engine::DrawGroup* group = nullptr;
};

namespace {

// Characters are drawn at this fixed size in world units, whatever their transform's scale.
constexpr float kCharacterHeight = 1.8f;
constexpr float kCharacterRadius = 0.35f;
// Serves both the font look-up and the comparison with a text's font name, so it must be the exact
// family name.
constexpr const char* kFontFamily = "DejaVu Sans";

// Clamping comes first, as a colour above 1 would wrap round in a byte. A channel of 0.5 becomes
// 128.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Alpha stays as it is, so shading a face does not change how far it shows through.
Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

Color Tint(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// The material a renderer on this object draws with, or empty.
std::string MaterialOn(const Engine::GameObject& go) {
    const auto* renderer = go.GetComponent<Engine::Renderer>();
    return renderer && renderer->enabled() ? renderer->material().name : std::string();
}

// Measured along the camera's forward axis, not as a straight distance: points on one plane facing
// the camera get the same depth, and points behind it a negative one.
float DepthOf(const Engine::Camera& camera, const Vector3& point) {
    const Engine::Transform& eye = camera.gameObject().transform();
    const Vector3 d = point - eye.position();
    const Vector3 f = eye.forward();
    return d.x * f.x + d.y * f.y + d.z * f.z;
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The point at fractions (u from the left, v from the bottom) of a rectangle's corners.
Vector2 At(const std::array<Vector2, 4>& c, float u, float v) { return Lerp(Lerp(c[0], c[3], u), Lerp(c[1], c[2], u), v); }

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

// Returns an empty path when fontconfig cannot load or has no such font; Font then has nothing to
// open and texts become frames.
std::string FindDejaVuSans() {
    std::string file;
    // A configuration of its own, released after the look-up, so that nothing of it stays behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
    // fontconfig requires both substitutions on a pattern before it is matched.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        FcChar8* family = nullptr;
        // fontconfig answers with some font whatever is asked for; only DejaVu itself is used.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == kFontFamily)
            file = reinterpret_cast<const char*>(path);
        // The path and family strings belong to the match, so the path had to be copied out before
        // this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

SceneView::SceneView(SDL_Renderer* renderer, Palette palette, std::string fontFile, SpriteAtlas atlas)
    : renderer_(renderer), palette_(std::move(palette)), fontFile_(std::move(fontFile)), atlas_(std::move(atlas)) {}

SceneView::~SceneView() {
    // The renderer outlives the view: its textures go here.
    if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    // A size that failed to open is kept as a null font. The others need SDL_ttf still running, so
    // the view must go before TTF_Quit.
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

void SceneView::SetRenderer(SDL_Renderer* renderer) {
    // The old renderer is gone, or going, and its textures with it (a new one may even have its
    // address): everything made with it is forgotten.
    atlasTexture_ = nullptr;
    // A new renderer may accept the atlas the old one refused, so it gets another try. Fonts do
    // not depend on the renderer and are kept.
    atlasFailed_ = false;
    texts_.clear();
    renderer_ = renderer;
}

void SceneView::Draw() {
    // Counted before anything is drawn: TextOf stamps textures with this number, and the sweep at
    // the end drops those with an older one.
    ++frame_;
    // Read each frame so that a resized window is followed; height_ is what turns y from upwards
    // to downwards.
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Asking Has first avoids the warning and the \"unknown\" colour that Of would give; a table
    // without a background gets black.
    const SDL_Color background = ToSdl(palette_.Has("background") ? palette_.Of("background") : Color::black);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);

    // The canvases as the event system knows them (it is made with the first canvas).
    static const std::vector<Engine::Ref<Engine::Canvas>> kNoCanvases;
    const Engine::EventSystem* events = Engine::World::Current().FindModule<Engine::EventSystem>();
    order_.Build(events ? events->canvases() : kNoCanvases);
    const auto& frontFirst = order_.frontFirst();

    // Without a camera the world and its canvases are left out, but the overlays are still drawn.
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera) {
        CollectWorld(*camera);
        // The world-space units, back first, each at the depth of its root canvas.
        for (auto it = frontFirst.rbegin(); it != frontFirst.rend(); ++it) {
            const Engine::DrawGroup& group = **it;
            if (group.overlay || group.graphics.empty()) continue;
            const Engine::RectTransform* root = group.canvas->rootCanvas().rectTransform();
            if (!root) continue;
            const auto corners = root->GetWorldCorners();
            Shape s;
            s.kind = Shape::Canvas;
            s.group = &group;
            // The midpoint of two opposite corners is the rectangle's centre.
            s.depth = DepthOf(*camera, (corners[0] + corners[2]) * 0.5f);
            shapes_.push_back(s);
        }
        // Stability matters: shapes of equal depth keep the order they were gathered in. Canvases
        // were added back first and after the other shapes, so at the same depth they cover the
        // shapes and each other correctly.
        std::stable_sort(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) {
            if (a.flat != b.flat) return a.flat;
            return a.depth > b.depth;
        });
        for (const Shape& shape : shapes_) DrawShape(*camera, shape);
        shapes_.clear();
    }
    // Overlays go last, back first, and with no camera, because their corners are already screen
    // points.
    for (auto it = frontFirst.rbegin(); it != frontFirst.rend(); ++it)
        if ((*it)->overlay) DrawGroup(**it, nullptr);

    // Texts not drawn this frame are let go.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.usedFrame == frame_) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
    }
}

// Gathers four sources in turn: box colliders, renderers on objects without one, items and
// particles. Shapes are only appended here; Draw sorts them and empties the list.
void SceneView::CollectWorld(const Engine::Camera& camera) {
    for (const Engine::BoxCollider* box : Engine::FindObjectsOfType<Engine::BoxCollider>()) {
        if (!box->enabled()) continue;
        const Engine::Transform& t = box->gameObject().transform();
        const Vector3 scale = t.lossyScale();
        Shape s;
        // Absolute values keep the extents positive under a mirroring scale. Size (2, 1, 4) with
        // scale (1, 3, -1) gives (1, 1.5, 2).
        s.half = Vector3(std::abs(box->size.x * scale.x), std::abs(box->size.y * scale.y), std::abs(box->size.z * scale.z)) * 0.5f;
        box->WorldPose(scale, s.centre, s.rotation);
        const std::string material = MaterialOn(box->gameObject());
        // The material names the colour when there is one; otherwise the box is coloured by its
        // role.
        s.colour = palette_.Of(!material.empty() ? material : box->isTrigger ? "trigger" : "collider");
        // A zone shows where it lies on the floor: its footprint, not the volume that senses.
        if (box->isTrigger) {
            // Lowers the centre to the box's underside along its own up axis. This must come
            // before the height is thinned, since it uses the full half height.
            s.centre = s.centre - s.rotation * Vector3(0.f, s.half.y, 0.f);
            s.half.y = 0.001f; // thin, so that its top still faces the camera
        }
        // Zones are flat, and so are boxes no taller than their narrower side. A slab 10 wide, 1
        // high and 10 deep qualifies, and so does a cube, as equal extents pass.
        s.flat = box->isTrigger || s.half.y <= std::min(s.half.x, s.half.z);
        s.depth = DepthOf(camera, s.centre);
        shapes_.push_back(s);
    }
    for (const Engine::Renderer* renderer : Engine::FindObjectsOfType<Engine::Renderer>()) {
        const Engine::GameObject& go = renderer->gameObject();
        // An object with a box collider is represented by that box, so drawing its renderer too
        // would double it. The collider's enabled state is not asked here.
        if (!renderer->enabled() || go.GetComponent<Engine::BoxCollider>()) continue;
        const Engine::Transform& t = go.transform();
        Shape s;
        s.colour = palette_.Of(renderer->material().name);
        if (dynamic_cast<const Engine::SkinnedMeshRenderer*>(renderer)) {
            s.kind = Shape::Capsule;
            s.centre = t.position();
            // For a capsule, y holds the full height, because its centre is the foot and not the
            // middle.
            s.half = Vector3(kCharacterRadius, kCharacterHeight, 0.f);
            // Sorted by its middle, 0.9 above the foot, to compare fairly with boxes, which are
            // sorted by their centres.
            s.depth = DepthOf(camera, s.centre + Vector3(0.f, kCharacterHeight * 0.5f, 0.f));
        } else {
            // A model of unknown shape: the unit box its transform makes of it, standing on its origin.
            const Vector3 scale = t.lossyScale();
            s.half = Vector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)) * 0.5f;
            s.rotation = t.rotation();
            s.centre = t.position() + s.rotation * Vector3(0.f, s.half.y, 0.f);
            s.depth = DepthOf(camera, s.centre);
        }
        shapes_.push_back(s);
    }
    for (const ItemComponent* item : Engine::FindObjectsOfType<ItemComponent>()) {
        const Engine::Transform& t = item->gameObject().transform();
        const Vector3 scale = t.lossyScale();
        Shape s;
        s.half = Vector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)) * 0.5f;
        s.rotation = t.rotation();
        // An item is centred on its origin, unlike the models above, which stand on theirs.
        s.centre = t.position();
        s.colour = palette_.Of("item");
        s.depth = DepthOf(camera, s.centre);
        shapes_.push_back(s);
    }
    for (const Engine::ParticleSystem* system : Engine::FindObjectsOfType<Engine::ParticleSystem>()) {
        if (system->particleCount() == 0) continue;
        particles_.clear();
        system->GetParticles(particles_);
        for (const auto& particle : particles_) {
            Shape s;
            s.kind = Shape::Dot;
            s.centre = particle.position;
            // The particle's size is a diameter; the shape holds the radius.
            s.half = Vector3(particle.size * 0.5f, 0.f, 0.f);
            s.colour = Tint(palette_.Of("particle"), particle.color);
            s.depth = DepthOf(camera, s.centre);
            shapes_.push_back(s);
        }
    }
}

void SceneView::DrawShape(const Engine::Camera& camera, const Shape& shape) {
    const Engine::Transform& eye = camera.gameObject().transform();
    if (shape.kind == Shape::Canvas) {
        DrawGroup(*shape.group, &camera);
        return;
    }
    if (shape.kind == Shape::Dot) {
        const Vector3 at = camera.WorldToScreenPoint(shape.centre);
        // Projecting a second point, one radius to the camera's right, gives the radius in pixels
        // under either kind of projection.
        const Vector3 side = camera.WorldToScreenPoint(shape.centre + eye.right() * shape.half.x);
        if (at.z <= 0.f) return;
        // At least one pixel of radius keeps distant particles visible.
        Disc(at, std::max(1.f, std::hypot(side.x - at.x, side.y - at.y)), 8, shape.colour);
        return;
    }
    if (shape.kind == Shape::Capsule) {
        // A character stands as a rounded bar on the screen, whichever way the camera looks.
        const Vector3 foot = camera.WorldToScreenPoint(shape.centre);
        const Vector3 head = camera.WorldToScreenPoint(shape.centre + Vector3(0.f, shape.half.y, 0.f));
        const Vector3 side = camera.WorldToScreenPoint(shape.centre + eye.right() * shape.half.x);
        // A character with its foot or head at or behind the camera has no usable projection and
        // is left out.
        if (foot.z <= 0.f || head.z <= 0.f) return;
        const float radius = std::hypot(side.x - foot.x, side.y - foot.y);
        const float dx = head.x - foot.x, dy = head.y - foot.y;
        const float length = std::hypot(dx, dy);
        // Seen from straight above, foot and head fall together; leaving here also prevents a
        // division by zero below.
        if (length < 1e-3f || radius < 0.5f) return;
        // Shorten the bar by the caps, so that the whole capsule spans foot to head.
        const float ux = dx / length, uy = dy / length;
        // Half the length at most, so the cap centres never pass each other. A bar 100 long with
        // radius 20 gets centres at 20 and 80, and its discs reach 0 and 100.
        const float cap = std::min(radius, length * 0.5f);
        const Vector3 a(foot.x + ux * cap, foot.y + uy * cap, 0.f), b(head.x - ux * cap, head.y - uy * cap, 0.f);
        const float nx = -uy * radius, ny = ux * radius;
        // The bar must be filled before the caps, as Disc reuses points_ for its own corners.
        points_.assign({Vector3(a.x + nx, a.y + ny, 0), Vector3(b.x + nx, b.y + ny, 0), Vector3(b.x - nx, b.y - ny, 0),
                        Vector3(a.x - nx, a.y - ny, 0)});
        Fill(points_, shape.colour);
        for (const Vector3& end : {a, b}) Disc(end, radius, 16, shape.colour);
        return;
    }
    // The faces of the box that look towards the camera, each a convex quad on the screen: the
    // face's axis (signed, 1-based) and the two axes it spans.
    static constexpr std::array<std::array<int, 3>, 6> kFaces{{{1, 1, 2}, {-1, 1, 2}, {2, 0, 2}, {-2, 0, 2}, {3, 0, 1}, {-3, 0, 1}}};
    // Each axis is as long as the half extent, so the centre plus or minus an axis is the middle
    // of a face.
    const Vector3 axes[3] = {shape.rotation * Vector3(shape.half.x, 0, 0), shape.rotation * Vector3(0, shape.half.y, 0),
                             shape.rotation * Vector3(0, 0, shape.half.z)};
    const Vector3 forward = eye.forward();
    for (const auto& face : kFaces) {
        const int axis = std::abs(face[0]) - 1;
        const float sign = face[0] > 0 ? 1.f : -1.f;
        const Vector3 normal = axes[axis] * sign;
        // In an orthographic view the direction to the eye is the same everywhere; in perspective
        // it depends on where the face is.
        const Vector3 toEye = camera.orthographic ? forward * -1.f : eye.position() - (shape.centre + normal);
        // Faces turned away or seen edge-on are dropped. The remaining faces of a box do not
        // overlap on the screen, so they need no sorting among themselves.
        if (normal.x * toEye.x + normal.y * toEye.y + normal.z * toEye.z <= 1e-6f) continue;
        const Vector3 u = axes[face[1]], v = axes[face[2]];
        const Vector3 mid = shape.centre + normal;
        points_.clear();
        // The signs walk round the face's edge; in another order the quad would cross itself and
        // not be convex.
        for (const auto& [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            const Vector3 p = camera.WorldToScreenPoint(mid + u * su + v * sv);
            // Nothing is clipped: a corner at or behind the camera ends the whole box, and faces
            // already filled stay.
            if (p.z <= 0.f) return;
            points_.push_back(p);
        }
        // Light from above: the top is brightest, the sides darker.
        const float up = normal.y / std::max(1e-6f, std::hypot(normal.x, normal.y, normal.z));
        // Sides and undersides get 0.7 of the colour and a level top all of it; a face whose
        // normal has an upward part of 0.5 gets 0.85.
        Fill(points_, Shade(shape.colour, 0.7f + 0.3f * std::max(0.f, up)));
    }
}

// A convex polygon in screen points (origin at the bottom-left).
void SceneView::Fill(const std::vector<Vector3>& points, Color colour) {
    if (points.size() < 3) return;
    const SDL_Color c = ToSdl(colour);
    BlendFor(c.a);
    vertices_.clear();
    indices_.clear();
    // SDL counts y downwards from the top: in a window 600 high, a point at y 100 lands at 500.
    for (const Vector3& p : points)
        vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x, static_cast<float>(height_) - p.y}, c, SDL_FPoint{0, 0}});
    // A fan from the first point, which covers the polygon properly only when it is convex. Four
    // points give the triangles 0 1 2 and 0 2 3.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

// Overwrites points_, so a caller must be done with its own points.
void SceneView::Disc(const Vector3& centre, float radius, int corners, Color colour) {
    points_.clear();
    for (int i = 0; i < corners; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(corners);
        points_.emplace_back(centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius, 0.f);
    }
    Fill(points_, colour);
}

// These corners come from ScreenCorners with y already downwards, so they are not flipped again.
// The first corner is repeated to close the outline.
void SceneView::Frame(const Corners& corners, Color colour) {
    const SDL_Color c = ToSdl(colour);
    BlendFor(c.a);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FPoint line[5] = {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y}, {corners[2].x, corners[2].y},
                                {corners[3].x, corners[3].y}, {corners[0].x, corners[0].y}};
    SDL_RenderDrawLinesF(renderer_, line, 5);
}

// Gives the corners as bottom-left, top-left, top-right, bottom-right in window pixels, and the
// size in local units. False when the graphic has no rectangle or a corner is at or behind the
// camera; the outputs may then be partly written.
bool SceneView::ScreenCorners(const Engine::Graphic& graphic, const Engine::Camera* camera, Corners& corners,
                              Vector2& size) const {
    const Engine::RectTransform* rect = graphic.rectTransform();
    if (!rect) return false;
    const Engine::Rect local = rect->rect();
    size = {local.width, local.height};
    const auto world = rect->GetWorldCorners();
    for (size_t i = 0; i < 4; ++i) {
        Vector3 p = world[i];
        // Under a screen-overlay canvas world space is the screen; a world-space one is seen through the camera.
        if (camera) {
            p = camera->WorldToScreenPoint(p);
            if (p.z <= 0.f) return false;
        }
        corners[i] = {p.x, static_cast<float>(height_) - p.y};
    }
    return true;
}

// Keeps the group's order, so later graphics cover earlier ones. A graphic that is neither image
// nor text draws nothing.
void SceneView::DrawGroup(const Engine::DrawGroup& group, const Engine::Camera* camera) {
    Corners corners;
    Vector2 size;
    for (const Engine::Graphic* graphic : group.graphics) {
        if (!ScreenCorners(*graphic, camera, corners, size)) continue;
        if (const auto* image = dynamic_cast<const Engine::Image*>(graphic)) DrawImage(*image, corners, size);
        else if (const auto* text = dynamic_cast<const Engine::Text*>(graphic)) DrawText(*text, corners, size);
    }
}

SDL_Texture* SceneView::AtlasTexture() {
    // Made once and then reused. A failure is remembered too, so the upload is not tried and
    // logged again each frame until SetRenderer clears the flag.
    if (atlasTexture_ || atlasFailed_ || atlas_.empty()) return atlasTexture_;
    const Picture& picture = atlas_.picture();
    // RGBA32 means the bytes lie as R, G, B, A on any machine, which is how Picture stores them.
    atlasTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (atlasTexture_ && SDL_UpdateTexture(atlasTexture_, nullptr, picture.rgba.data(), picture.width * 4) == 0) {
        SDL_SetTextureBlendMode(atlasTexture_, SDL_BLENDMODE_BLEND);
        return atlasTexture_;
    }
    Engine::Log::Warning(std::string("the sprite atlas does not fit the renderer (") + SDL_GetError() +
                         "): sprites are drawn as coloured rectangles");
    if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
    atlasTexture_ = nullptr;
    atlasFailed_ = true;
    return nullptr;
}

void SceneView::DrawImage(const Engine::Image& image, const Corners& corners, Vector2 size) {
    Color colour = image.color();
    const std::string& name = image.sprite().name;
    const AtlasSprite* sprite = name.empty() ? nullptr : atlas_.Find(name);
    SDL_Texture* texture = sprite ? AtlasTexture() : nullptr;
    // Without a texture the sprite's borders and position must not be used either: a sliced image
    // then becomes one plain rectangle.
    if (!texture) sprite = nullptr;
    // Without a picture the sprite is its colour; a sprite the palette lacks shows in its "unknown" colour.
    float spriteAlpha = 1.f;
    if (!name.empty() && !sprite) {
        const Color named = palette_.Of(name);
        colour = Tint(colour, named);
        spriteAlpha = named.a;
    }
    // This replaces the alpha Tint has multiplied, so the palette's alpha is applied once: an
    // effective alpha of 0.5 and a named one of 0.8 give 0.4.
    colour.a = image.EffectiveAlpha() * spriteAlpha;
    if (colour.a <= 0.f) return;
    // ImageTriangles appends, so leftovers of the previous graphic would be drawn again.
    pieces_.clear();
    indices_.clear();
    const bool rectangles = ImageTriangles(image, size, sprite, pieces_, indices_);
    const Picture& picture = atlas_.picture();
    Emit(corners, colour, texture, sprite, picture.width, picture.height, rectangles);
}

// Affects drawing without a texture; a texture follows its own blend mode. Opaque colours simply
// overwrite what is there.
void SceneView::BlendFor(uint8_t alpha) {
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SceneView::Emit(const Corners& corners, Color colour, SDL_Texture* texture, const AtlasSprite* sprite,
                     int textureWidth, int textureHeight, bool rectangles) {
    if (indices_.empty()) return;
    const SDL_Color c = ToSdl(colour);
    // Turns sprite fractions into atlas pixels. Picture rows run from the top, so t is reversed: a
    // sprite at y 10 with height 20 has t 1 at 10 and t 0 at 30. Without a sprite, as for texts,
    // the whole texture is meant.
    auto texel = [&](float s, float t) {
        if (!sprite) return SDL_FPoint{s * static_cast<float>(textureWidth), (1.f - t) * static_cast<float>(textureHeight)};
        return SDL_FPoint{static_cast<float>(sprite->x) + s * static_cast<float>(sprite->width),
                          static_cast<float>(sprite->y) + (1.f - t) * static_cast<float>(sprite->height)};
    };
    // Upright on the screen (a screen overlay, mostly): rectangles are filled and copied, which the
    // software renderer does many times faster than triangles.
    constexpr float kSlack = 0.01f;
    // The last two tests demand that the rectangle is not mirrored either; mirrored, turned or
    // slanted ones go through the triangles below.
    const bool upright = rectangles && std::abs(corners[0].x - corners[1].x) < kSlack &&
                         std::abs(corners[3].x - corners[2].x) < kSlack && std::abs(corners[0].y - corners[3].y) < kSlack &&
                         std::abs(corners[1].y - corners[2].y) < kSlack && corners[3].x > corners[0].x &&
                         corners[0].y > corners[1].y;
    if (upright) {
        if (texture) {
            // The tint is kept on the texture between draws, so it has to be set anew for each
            // image.
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
        } else {
            BlendFor(c.a);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        }
        for (size_t i = 0; i + 3 < pieces_.size(); i += 4) {
            const ImageVertex& low = pieces_[i];      // bottom-left
            const ImageVertex& high = pieces_[i + 2]; // top-right
            // SDL rectangles start at the top-left, hence low u with high v for the start and the
            // reverse for the end.
            const Vector2 a = At(corners, low.u, high.v), b = At(corners, high.u, low.v);
            const SDL_FRect to{a.x, a.y, b.x - a.x, b.y - a.y};
            if (!texture) {
                SDL_RenderFillRectF(renderer_, &to);
                continue;
            }
            const SDL_FPoint from = texel(low.s, high.t), until = texel(high.s, low.t);
            const SDL_Rect source{static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)),
                                  static_cast<int>(std::lround(until.x - from.x)), static_cast<int>(std::lround(until.y - from.y))};
            // A piece under half a texel rounds to nothing and has no pixels to copy.
            if (source.w > 0 && source.h > 0) SDL_RenderCopyF(renderer_, texture, &source, &to);
        }
        return;
    }
    if (texture) {
        // The vertices carry the tint on this path, so the texture's own is set back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        BlendFor(c.a);
    }
    vertices_.clear();
    for (const ImageVertex& piece : pieces_) {
        const Vector2 at = At(corners, piece.u, piece.v);
        const SDL_FPoint tx = texel(piece.s, piece.t);
        // SDL_RenderGeometry takes texture coordinates from 0 to 1, so the texel position is
        // divided by the texture's size.
        vertices_.push_back(SDL_Vertex{SDL_FPoint{at.x, at.y}, c,
                                       SDL_FPoint{tx.x / static_cast<float>(textureWidth), tx.y / static_cast<float>(textureHeight)}});
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

_TTF_Font* SceneView::Font(int size) {
    if (auto found = fonts_.find(size); found != fonts_.end()) return found->second;
    TTF_Font* font = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), size);
    if (!font && !fontWarned_) {
        fontWarned_ = true;
        Engine::Log::Warning("the window draws texts as frames: the DejaVu Sans font " +
                             (fontFile_.empty() ? std::string("is not installed") : "does not open: " + std::string(TTF_GetError())));
    }
    // Failures are stored as null as well, so a size that does not open is not tried again.
    fonts_[size] = font;
    return font;
}

// Textures are kept by text, pixel size and wrap width, so a change in one of them renders anew.
// The result belongs to texts_ and holds until Draw drops it; null means no font or a failed
// rendering, which is not stored.
const SceneView::TextTexture* SceneView::TextOf(const std::string& text, int size, int wrap) {
    TextKey key{text, size, wrap};
    if (auto found = texts_.find(key); found != texts_.end()) {
        // Renewing the stamp is what saves the texture from the sweep at the end of Draw.
        found->second.usedFrame = frame_;
        return &found->second;
    }
    TTF_Font* font = Font(size);
    if (!font) return nullptr;
    // White, so that one texture serves every colour: the vertices tint it.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrap));
    if (!surface) return nullptr;
    TextTexture made;
    made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    made.width = surface->w;
    made.height = surface->h;
    made.usedFrame = frame_;
    // The texture has its own copy of the pixels, so the surface is freed whether or not the
    // texture could be made.
    SDL_FreeSurface(surface);
    if (!made.texture) return nullptr;
    return &texts_.emplace(std::move(key), made).first->second;
}

void SceneView::DrawText(const Engine::Text& text, const Corners& corners, Vector2 size) {
    // The size is divided by below, so an empty rectangle has to leave here.
    if (text.text().empty() || size.x <= 0.f || size.y <= 0.f) return;
    Color colour = text.color();
    colour.a = text.EffectiveAlpha();
    if (colour.a <= 0.f) return;
    const std::string& fontName = text.fontName();
    if (!fontName.empty() && fontName != kFontFamily && fontsWarned_.insert(fontName).second)
        Engine::Log::Warning("the window has no font \"" + Engine::Log::Escape(fontName) + "\": its texts are drawn in " +
                             kFontFamily);
    // Pixels per local unit across and up: the font's size is in local units, as the rectangle is.
    const float across = Distance(corners[0], corners[3]) / size.x, up = Distance(corners[0], corners[1]) / size.y;
    // Letters too small to see are left out; very large ones are drawn at the largest size kept.
    const float pixelSize = static_cast<float>(text.fontSize()) * up;
    // Written as a negation so that a NaN size is turned away too.
    if (!(pixelSize >= 1.f) || !std::isfinite(across)) return;
    const int pixels = static_cast<int>(std::lround(std::min(pixelSize, 512.f)));
    // At least 1, because SDL_ttf takes a width of 0 to mean breaking at newlines only.
    const int wrap = std::max(1, static_cast<int>(std::lround(std::min(size.x * across, 16384.f))));
    const TextTexture* drawn = TextOf(text.text(), pixels, wrap);
    if (!drawn) {
        // The frame stands in for a missing font; if the font is there but rendering failed,
        // nothing is drawn.
        if (!Font(pixels)) Frame(corners, colour);
        return;
    }
    // Back from pixels to fractions of the rectangle: a texture 50 wide in a rectangle 200 pixels
    // wide gives 0.25. Text larger than its rectangle gives more than 1 and spills over.
    const float w = static_cast<float>(drawn->width) / (size.x * across), h = static_cast<float>(drawn->height) / (size.y * up);
    const int anchor = static_cast<int>(text.alignment());
    const float column = static_cast<float>(anchor % 3), row = static_cast<float>(anchor / 3); // left/centre/right, upper/middle/lower
    // The free space is shared out by alignment: with w 0.25, the left edge is at 0, 0.375 or
    // 0.75. Vertically v1 is the top edge, at 1 for the upper row and at h for the lower.
    const float u0 = (1.f - w) * column * 0.5f, v1 = 1.f - (1.f - h) * row * 0.5f, v0 = v1 - h;
    pieces_.assign({{u0, v0, 0.f, 0.f}, {u0, v1, 0.f, 1.f}, {u0 + w, v1, 1.f, 1.f}, {u0 + w, v0, 1.f, 0.f}});
    indices_.assign({0, 1, 2, 0, 2, 3});
    Emit(corners, colour, drawn->texture, nullptr, drawn->width, drawn->height, true);
}

} // namespace bankfloor
