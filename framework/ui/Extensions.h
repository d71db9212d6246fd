#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

// Rectangles of widgets in screen space with the origin at the top-left.
struct Extensions {
    static Engine::Rect GetScreenSpaceRect(const Engine::RectTransform& t);
    // Touching edges do not overlap.
    static bool IsRectTransformOverlaps_InScreenSpace(const Engine::RectTransform& a, const Engine::RectTransform& b);
};

