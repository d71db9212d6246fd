#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A bus of a mixer that sources play into; named by its asset (or SetName in code).
class AudioMixerGroup : public ScriptableObject {};

// A mixer asset: its groups and its exposed parameters, float values in decibels for volumes.
// Only declared parameters can be set; the shipped mixer exposes "Music" and "Effects".
class AudioMixer : public ScriptableObject {
public:
    std::vector<Ref<AudioMixerGroup>> groups;
    std::map<std::string, float, std::less<>> exposedParameters;

    // False (and nothing changes) for a name that is not exposed or a value that is not finite.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // The group of that name, or null.
    AudioMixerGroup* FindGroup(std::string_view name) const;
};

} // namespace Engine
