#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/play/Palette.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

struct SDL_Renderer;
struct _TTF_Font;

namespace Engine {
class Camera;
class Canvas;
} // namespace Engine

namespace bankfloor {

// Draws what the scene holds to an SDL renderer: the world as the main camera sees it, then the
// screen-overlay canvases. It only reads the scene; nothing it finds is kept past Draw.
class SceneView {
public:
    // `fontFile` is the TrueType font of every text; without one texts are not drawn (logged once).
    SceneView(SDL_Renderer* renderer, Palette palette, std::string fontFile);
    ~SceneView();
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    // One frame, at the renderer's output size (which is the screen size the scene lays out for).
    void Draw();

    const Palette& palette() const { return palette_; }
    // The renderer changes when an off-screen picture changes size.
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

private:
    struct Shape;
    void CollectWorld(const Engine::Camera& camera, std::vector<Shape>& shapes) const;
    void DrawShape(const Engine::Camera& camera, const Shape& shape);
    void DrawCanvas(const Engine::Canvas& canvas);
    void DrawText(const std::string& text, int size, Engine::Color colour, int alignment, float left, float top,
                  float width, float height);
    _TTF_Font* Font(int size);
    void Fill(const std::vector<Engine::Vector3>& points, Engine::Color colour);

    SDL_Renderer* renderer_;
    Palette palette_;
    std::string fontFile_;
    std::map<int, _TTF_Font*> fonts_;
    bool fontWarned_ = false;
    int width_ = 0, height_ = 0;
};

// The TrueType file of the DejaVu Sans font, found through fontconfig; empty when it is not installed.
std::string FindDejaVuSans();

} // namespace bankfloor
