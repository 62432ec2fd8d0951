// Starts the game as a player does: the level runtime and the HUD talk to the game's room
// service, and the window opens on the entry (loading) scene, which brings up the services kept
// for the run and then the main menu.
#pragma once

namespace Brenso::Game::Level {

class EntryScene {
public:
    static constexpr const char* Name = "Loading";

    // False (with one console line) when the scene cannot be built.
    static bool Open();
};

} // namespace Brenso::Game::Level
