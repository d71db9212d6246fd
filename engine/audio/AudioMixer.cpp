/*
 * Finds exposed parameters and groups by name. SetFloat only overwrites a key already in the map,
 * so a misspelt name returns false and adds nothing.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace Engine {

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = exposedParameters.find(name);
    if (it == exposedParameters.end()) return false;
    if (!Mathf::IsFinite(value)) {
        Log::Warning("AudioMixer '" + this->name() + "': refusing a non-finite value for '" +
                     std::string(name) + "'");
        return false;
    }
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = exposedParameters.find(name);
    // On a miss the caller's value is left untouched, so a default set beforehand survives.
    if (it == exposedParameters.end()) return false;
    value = it->second;
    return true;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    // Null references are skipped, and the first match in list order wins when names repeat.
    for (const Ref<AudioMixerGroup>& g : groups)
        if (AudioMixerGroup* group = g.Get(); group && group->name() == name) return group;
    return nullptr;
}

} // namespace Engine
