// MapBuilder: builds the level's map over the first ticks of the match. First the level's frame,
// its tiles, the ground and river bodies, the rivers and the diamonds; one second later the
// characters at their spawn cells with the room's lives and bought hearts; a tick later the two
// doors; a tick after that the diamond counters (a colour without diamonds opens its door's
// counter at once), and then the object placement starts. It writes what it makes into the level.
#pragma once

#include "platform/lockstep/LockstepRoutine.h"

namespace Brenso::Game::Level {

class LevelBase;

class MapBuilder {
public:
    // The map of the level's files, as a lockstep routine.
    static Lockstep::LockstepRoutine DrawMap(LevelBase& level);

private:
    explicit MapBuilder(LevelBase& level) : level_(level) {}
    void StepMap();
    void StepCharacters();
    void StepDoors();

    LevelBase& level_;
};

} // namespace Brenso::Game::Level
