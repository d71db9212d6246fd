/*
 * Tells whether an animator controller has a named parameter, taking a negative lookup index as
 * absent.
 */
#pragma once

#include "engine/animation/AnimatorController.h"

#include <string_view>

struct AnimatorExtension {
    static bool HasParameter(const Engine::AnimatorController& controller, std::string_view name) {
        return controller.FindParameter(name) >= 0;
    }
};
