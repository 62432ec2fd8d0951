// Scenes by name from assets/scenes/<Name>.json: { "buildIndex": 0, "objects": [ ...object
// descriptions as in Template.h... ] }. LoadScene replaces the current scene on the next frame
// (single mode): every object not kept across loads is disabled and destroyed first, then the new
// scene is built, its fields set, its objects woken, and SceneLoaded is raised.
#pragma once

#include <functional>
#include <string>

namespace Brenso::Engine {

class GameObject;

class SceneManager {
public:
    static void LoadScene(const std::string& name);
    // Loads at once, outside the frame (start-up and tests). Returns false when the file is
    // missing or broken; the old scene is still torn down and the new one is empty then.
    static bool LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();
    static int ActiveSceneBuildIndex();
    // A load was asked for and has not happened yet.
    static bool IsLoadPending();
    // Keeps the object's root (and everything under it) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    using LoadedHandler = std::function<void(const std::string& sceneName)>;
    static int AddSceneLoaded(LoadedHandler handler);
    static void RemoveSceneLoaded(int id);

    // Application internals.
    static void ProcessPendingLoad();
    static void Reset();
};

} // namespace Brenso::Engine
