// The ordinary change between screens: the old picture fades through black into the new scene
// over one second, run by the transition director.
#pragma once

#include <string>

namespace Brenso::Game::Transition {

class SceneFade {
public:
    static constexpr float Seconds = 1.0f;

    // Hands a new fade to `sceneName` to the director.
    static void To(const std::string& sceneName);
};

} // namespace Brenso::Game::Transition
