// Finds a scene object by its name, or by a path of names from its scene root ("CameraUI/Center/
// holderPause"), among every live object of the loaded scenes and the kept ones, active or not.
// Where objects share a name even under one parent (the items a grid makes from one template),
// "Name[n]" picks the n-th of those the name or the path so far matches, in scene order, from 1.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace Brenso::Game::Runner {

class SceneObjectLookup {
public:
    // The one object so named, or null with why: none has the name, or several do.
    static Engine::GameObject* Find(const std::string& nameOrPath, std::string& why);
};

} // namespace Brenso::Game::Runner
