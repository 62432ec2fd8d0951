// A level opened straight from the command line has no screen before it that made the common
// dialog, which the level scene uses: the first scene of such a run makes it and, as the level
// pages and the ready room do, shows its level-loading spinner until the level has placed its pieces.
#pragma once

namespace Brenso::Game::Runner {

class LevelLoadingDialog {
public:
    static void Open();
};

} // namespace Brenso::Game::Runner
