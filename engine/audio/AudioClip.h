#pragma once

#include "engine/content/NamedAsset.h"

#include <string>
#include <utility>

namespace Engine {

// A sound, referred to by name. Content files hold only the name; the length (seconds at pitch 1) is
// set in code or looked up by the audio module (AudioModule::SetClipLength) when it is 0.
struct AudioClip : NamedAsset {
    float length = 0.f;

    AudioClip() = default;
    explicit AudioClip(std::string clipName, float seconds = 0.f) : length(seconds) {
        name = std::move(clipName);
    }
};

} // namespace Engine
