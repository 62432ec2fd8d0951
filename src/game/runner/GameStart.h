// How a run of the whole game begins: the room service, pointed at the --server name server when
// one is given, and then the entry (loading) scene; or with --play-level N the level scene, opened
// as a click on level N in the level pages opens it.
#pragma once

#include <optional>
#include <string>

#include "game/runner/GameOptions.h"

namespace Brenso::Game::Runner {

class GameStart {
public:
    // Why the first scene could not be opened, or nothing when it was.
    static std::optional<std::string> Begin(const GameOptions& options);
};

} // namespace Brenso::Game::Runner
