/*
 * Turns widget rectangles into top-left based screen rectangles and tests two of them for overlap.
 */
#include "framework/ui/Extensions.h"

#include "engine/ui/Screen.h"

Engine::Rect Extensions::GetScreenSpaceRect(const Engine::RectTransform& t) {
    Engine::Vector3 scale = t.lossyScale();
    Engine::Rect local = t.rect();
    float width = local.width * scale.x;
    float height = local.height * scale.y;
    Engine::Vector3 p = t.position();
    Engine::Vector2 pivot = t.pivot();
    // Positions count upwards, so y is flipped: on a screen 1080 high, p.y 1000, height 100 and
    // pivot.y 0.5 give a top edge of 1080 - 1000 - 50 = 30.
    return Engine::Rect(p.x - width * pivot.x, static_cast<float>(Engine::Screen::height()) - p.y - height * (1.f - pivot.y),
                        width, height);
}

bool Extensions::IsRectTransformOverlaps_InScreenSpace(const Engine::RectTransform& a, const Engine::RectTransform& b) {
    Engine::Rect r1 = GetScreenSpaceRect(a);
    Engine::Rect r2 = GetScreenSpaceRect(b);
    return r1.xMax() > r2.xMin() && r1.xMin() < r2.xMax() && r1.yMax() > r2.yMin() && r1.yMin() < r2.yMax();
}

