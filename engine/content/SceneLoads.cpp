/*
 * Queues scene loads and unloads and carries them out later. A request is checked at once and
 * returns null when refused; otherwise it waits in pending_. AfterLateUpdate reports progress on
 * its first pass over a request and on the second posts the switch to the main thread, where the
 * request is removed and its operation completed.
 */
#include "engine/content/SceneLoads.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/threads/MainThread.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine {

std::vector<std::string> SceneLoads::SceneList() const {
    std::vector<std::string> names;
    std::ifstream in(ContentLoader::Of(world()).contentRoot() / "scenes.json");
    // A missing file means an empty list without an error; the file is read anew on each call.
    if (!in) return names;
    // Parsing without exceptions turns malformed text into a value that is no object, which the
    // next test reports.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error("scenes.json: expected {\"scenes\": [names]}");
        return names;
    }
    // Entries that are not strings are skipped and take no index: in ["a", 3, "b"], "b" has build
    // index 1.
    for (const auto& entry : doc["scenes"])
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    return names;
}

AsyncOperationPtr SceneLoads::LoadSceneAsync(const std::string& name) {
    const auto file = ContentLoader::Of(world()).contentRoot() / "scenes" / (name + ".json");
    // The name is tested before the disk is touched, so it can only select a file directly inside
    // the scenes folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        !std::filesystem::is_regular_file(file)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the content");
        return nullptr;
    }
    pending_.push_back({std::make_shared<AsyncOperation>(), name});
    return pending_.back().operation;
}

AsyncOperationPtr SceneLoads::LoadSceneAsync(int buildIndex) {
    const std::vector<std::string> list = SceneList();
    // Negative values are ruled out before the cast, which would turn them into huge indices.
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the scene list has " +
                   std::to_string(list.size()) + " scenes");
        return nullptr;
    }
    return LoadSceneAsync(list[static_cast<size_t>(buildIndex)]);
}

AsyncOperationPtr SceneLoads::UnloadSceneAsync(const std::string& name) {
    // Only the active scene can be unloaded.
    if (name.empty() || world().activeScene().name() != name) {
        Log::Error("Scene '" + name + "' to unload is not loaded");
        return nullptr;
    }
    pending_.push_back({std::make_shared<AsyncOperation>(), name, true});
    return pending_.back().operation;
}

AsyncOperationPtr SceneLoads::UnloadSceneAsync(int buildIndex) {
    const std::vector<std::string> list = SceneList();
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " to unload is not in the scene list");
        return nullptr;
    }
    return UnloadSceneAsync(list[static_cast<size_t>(buildIndex)]);
}

void SceneLoads::AfterLateUpdate() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        if (p.posted) continue;
        // The first pass stops at 0.9 and the second goes on to post, so an operation is never
        // completed in the call that requested it.
        if (++p.frames == 1) {
            p.operation->SetProgress(0.9f);
            continue;
        }
        // The request stays in pending_ until the posted job runs; this flag keeps a later pass
        // from posting it twice.
        p.posted = true;
        // The switch happens at the end of the frame, never under the frame's own walk of the scene.
        MainThread::Post([w = &world(), operation = p.operation, name = p.name, unload = p.unload] {
            if (World::CurrentOrNull() != w) return; // the world went away with its pending loads
            try {
                if (unload) {
                    // Unloading is a switch to a scene whose setup callback adds nothing.
                    w->LoadScene("", [](Scene&) {});
                } else {
                    ContentLoader::Of(*w).LoadScene(name);
                }
            } catch (const std::exception& e) {
                // A failure is logged and the operation still completes, so completion alone does
                // not mean success.
                Log::Error("Scene '" + name + "' could not be " + (unload ? "unloaded: " : "loaded: ") + e.what());
            }
            // Found by its operation, since positions in pending_ may have shifted since the job
            // was posted.
            std::erase_if(SceneLoads::Of(*w).pending_, [&](const Pending& q) { return q.operation == operation; });
            operation->Complete();
        });
    }
}

} // namespace Engine
