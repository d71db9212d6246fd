#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace Engine {

// Scene loads and unloads spread over frames. A load reads scenes/<name>.json through the content
// loader: the frame after the request it reaches 0.9, the frame after that the scene replaces the
// active one at the end of the frame and the operation completes. An unload of the active scene leaves
// an empty active scene (kept objects survive). Scenes are named, or numbered by their position in the
// content's scene list (scenes.json: {"scenes": ["Bank", ...]}).
class SceneLoads final : public WorldModule {
public:
    explicit SceneLoads(World& world) : WorldModule(world) {}
    static SceneLoads& Of(World& world) { return world.Module<SceneLoads>(); }

    // Null (and an error in the log) for an unknown name or index.
    AsyncOperationPtr LoadSceneAsync(const std::string& name);
    AsyncOperationPtr LoadSceneAsync(int buildIndex);
    // Null (and an error) when that scene is not the active one.
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(int buildIndex);

    // The content's scene list, read on each call (empty when the file is missing or unreadable).
    std::vector<std::string> SceneList() const;

    void AfterLateUpdate() override;

private:
    struct Pending {
        AsyncOperationPtr operation;
        std::string name;
        bool unload = false;
        int frames = 0;
        bool posted = false;
    };
    std::vector<Pending> pending_;
};

} // namespace Engine
