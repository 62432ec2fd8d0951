// PiecePlacement: one run of the object placer over the level object file, as a lockstep routine:
// the switches of its "button" array in one tick, the pieces of its "object" array in the next
// (switches, driven platforms and light pieces through ObjectPlacer; checkpoints, rocks, spikes
// and crosses here), each appended to the level's lists; ten ticks after the last piece the level
// is handed to the players. A broken element stops the run with the level's start error; what was
// placed stays.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Template.h"
#include "platform/json/JsonValue.h"
#include "platform/lockstep/LockstepRoutine.h"

namespace Brenso::Game::Level {

class LevelBase;

class PiecePlacement {
public:
    static Lockstep::LockstepRoutine DrawObject(LevelBase& level);

private:
    // Loads the templates of the pieces it places itself.
    explicit PiecePlacement(LevelBase& level);
    // A checkpoint, rock, spike or cross of "object"; false for another type, left alone.
    bool PlaceObject(const Json::JsonValue& element);
    // One console line naming the file, the element's index and its type.
    void ReportUnknown(const char* array, std::size_t index, const Json::JsonValue& element) const;
    // Ends the level start with the element's error.
    void Fail(const std::exception& error) const;
    std::string ObjectFileName() const;

    LevelBase& level_;
    std::map<std::string, std::shared_ptr<Engine::Template>> templates_;
};

} // namespace Brenso::Game::Level
