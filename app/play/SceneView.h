#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/play/ImageGeometry.h"
#include "app/play/Palette.h"
#include "app/play/SpriteAtlas.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/DrawOrder.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct _TTF_Font;

namespace Engine {
class Camera;
class Graphic;
class Image;
class Text;
} // namespace Engine

namespace bankfloor {

// Draws what the scene holds to an SDL renderer: the world as the main camera sees it, with the
// world-space canvases among its shapes by depth, then the screen-overlay canvases in their sorting
// order. It only reads the scene; nothing it finds is kept past Draw.
class SceneView {
public:
    // The renderer outlives the view. `fontFile` is the TrueType font of every text; without one a text shows as the frame of its
    // rectangle (logged once). Sprites the atlas lacks are rectangles in their palette colour.
    SceneView(SDL_Renderer* renderer, Palette palette, std::string fontFile, SpriteAtlas atlas = SpriteAtlas::Load());
    ~SceneView();
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    // One frame, at the renderer's output size (which is the screen size the scene lays out for).
    void Draw();

    const Palette& palette() const { return palette_; }
    // The renderer changes when an off-screen picture changes size: called once the old renderer is
    // destroyed (its textures went with it) or about to be. The view makes new textures.
    void SetRenderer(SDL_Renderer* renderer);

private:
    struct Shape;
    struct TextKey {
        std::string text;
        int size = 0, wrap = 0;
        auto operator<=>(const TextKey&) const = default;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int64_t usedFrame = 0;
    };
    // A rectangle on the screen in SDL's pixels (origin top-left): bottom-left, top-left, top-right,
    // bottom-right, as the rect transform's corners.
    using Corners = std::array<Engine::Vector2, 4>;

    void CollectWorld(const Engine::Camera& camera);
    void DrawShape(const Engine::Camera& camera, const Shape& shape);
    void DrawGroup(const Engine::DrawGroup& group, const Engine::Camera* camera);
    void DrawImage(const Engine::Image& image, const Corners& corners, Engine::Vector2 size);
    void DrawText(const Engine::Text& text, const Corners& corners, Engine::Vector2 size);
    bool ScreenCorners(const Engine::Graphic& graphic, const Engine::Camera* camera, Corners& corners,
                       Engine::Vector2& size) const;
    // The triangles of `pieces_` and `indices_` placed in `corners`, in a colour, showing `sprite` of
    // the atlas or all of `texture` when there is one. `rectangles`: every four pieces are one.
    void Emit(const Corners& corners, Engine::Color colour, SDL_Texture* texture, const AtlasSprite* sprite,
              int textureWidth, int textureHeight, bool rectangles);
    // Opaque colours are written, others blended: the software renderer writes much faster.
    void BlendFor(uint8_t alpha);
    _TTF_Font* Font(int size);
    const TextTexture* TextOf(const std::string& text, int size, int wrap);
    SDL_Texture* AtlasTexture();
    void Fill(const std::vector<Engine::Vector3>& points, Engine::Color colour);
    // A regular polygon of `corners` round a screen point (origin at the bottom-left).
    void Disc(const Engine::Vector3& centre, float radius, int corners, Engine::Color colour);
    void Frame(const Corners& corners, Engine::Color colour);

    SDL_Renderer* renderer_;
    Palette palette_;
    std::string fontFile_;
    SpriteAtlas atlas_;
    SDL_Texture* atlasTexture_ = nullptr;
    bool atlasFailed_ = false;
    std::map<int, _TTF_Font*> fonts_;
    std::map<TextKey, TextTexture> texts_;
    std::set<std::string, std::less<>> fontsWarned_;
    bool fontWarned_ = false;
    int64_t frame_ = 0;
    int width_ = 0, height_ = 0;
    // Buffers kept from frame to frame.
    std::vector<Shape> shapes_;
    Engine::DrawOrder order_;
    std::vector<ImageVertex> pieces_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Engine::Vector3> points_;
    std::vector<Engine::ParticleSystem::Particle> particles_;
};

// The TrueType file of the DejaVu Sans font, found through fontconfig; empty when it is not installed.
std::string FindDejaVuSans();

} // namespace bankfloor
