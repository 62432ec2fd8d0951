// Single-mode scene loading. The teardown of the old scene completes (OnDisable, OnDestroy of
// every object not kept) before any object of the new scene wakes.
#include "platform/engine/SceneManager.h"

#include <map>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/World.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonError.h"

namespace Brenso::Engine {

namespace {
// Scene loading runs over one process-wide state. A requested name waits in pending until
// ProcessPendingLoad takes it and calls LoadSceneNow, which clears the world, builds the roots,
// sets their fields, wakes them and then calls the handlers. A second request before that point
// replaces the first, so just the last name is loaded. Handlers run even when the load failed.
struct SceneState {
    std::string activeName;
    int buildIndex = -1;
    std::optional<std::string> pending;
    std::map<int, SceneManager::LoadedHandler> handlers;
    int nextHandler = 1;
};
SceneState& State()
{
    static SceneState state;
    return state;
}
} // namespace

void SceneManager::LoadScene(const std::string& name) { State().pending = name; }

bool SceneManager::IsLoadPending() { return State().pending.has_value(); }

const std::string& SceneManager::ActiveSceneName() { return State().activeName; }

int SceneManager::ActiveSceneBuildIndex() { return State().buildIndex; }

void SceneManager::DontDestroyOnLoad(GameObject* object)
{
    if (!object)
        return;
    GameObject& root = object->GetTransform().Root().GetGameObject();
    root.keptAcrossLoads_ = true;
}

bool SceneManager::LoadSceneNow(const std::string& name)
{
    World& world = World::Get();
    world.DestroyAll(true);
    world.SetActiveSceneId(world.ActiveSceneId() + 1);
    // The name changes before the build, so objects waking below already read the new scene. The
    // index stays -1 if the file is missing or has no "buildIndex".
    State().activeName = name;
    State().buildIndex = -1;

    bool ok = true;
    std::vector<GameObject*> roots;
    SceneBuilder builder;
    try {
        const std::string path = "scenes/" + name;
        auto bytes = Resources::ReadBytes(path);
        if (!bytes)
            throw Json::JsonError(path, {}, "scene file not found");
        Json::JsonValue scene = Json::JsonDocument::Parse(*bytes, path);
        if (scene.HasKey("buildIndex"))
            State().buildIndex = scene.GetInt("buildIndex");
        if (scene.HasKey("objects"))
            for (const Json::JsonValue& d : scene.At("objects").Elements())
                roots.push_back(builder.Build(d, nullptr));
    } catch (const Json::JsonError& error) {
        Log::Error("Cannot load scene " + name + ": " + error.what());
        // If the third entry is broken, the two roots built before it are destroyed, so no partial
        // scene stays. The list is then emptied so that ApplyFields and Wake do not get pointers
        // to destroyed objects.
        for (GameObject* root : roots)
            DestroyImmediate(root);
        roots.clear();
        ok = false;
    }
    builder.ApplyFields(roots, false);
    builder.Wake(roots);

    // Copy: a handler may unsubscribe itself.
    const auto handlers = State().handlers;
    for (const auto& [id, handler] : handlers) {
        // Caught per handler, so one that throws does not keep the later ones from running.
        try {
            handler(name);
        } catch (const std::exception& error) {
            Log::Error(std::string("Exception in a scene-loaded handler: ") + error.what());
        }
    }
    return ok;
}

void SceneManager::ProcessPendingLoad()
{
    if (!State().pending)
        return;
    std::string name = *State().pending;
    // Cleared before the load: a LoadScene call made by a waking object or a handler then stays
    // pending for the next call instead of being wiped.
    State().pending.reset();
    LoadSceneNow(name);
}

int SceneManager::AddSceneLoaded(LoadedHandler handler)
{
    const int id = State().nextHandler++;
    State().handlers[id] = std::move(handler);
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) { State().handlers.erase(id); }

void SceneManager::Reset() { State() = SceneState{}; }

} // namespace Brenso::Engine
