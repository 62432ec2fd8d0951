/*
 * Takes a snapshot of the running level and writes it as one line of JSON. Whatever does not exist
 * at that moment leaves its fields at their defaults, so a snapshot can be taken before the level
 * scene is there.
 */
#include "game/runner/LevelRunResult.h"

#include "game/level/LevelBase.h"
#include "game/level/LockstepManager.h"
#include "platform/lockstep/LockstepScene.h"

namespace Brenso::Game::Runner {

std::string LevelRunResult::Json() const
{
    // The texts go in unescaped, so outcome and checksum must hold no quotes or backslashes.
    return "{\"level\":" + std::to_string(level) + ",\"outcome\":\"" + outcome + "\",\"tick\":" + std::to_string(tick) +
           ",\"checksum\":\"" + checksum + "\",\"red\":\"" + std::to_string(collectedRed) + "/" +
           std::to_string(totalRed) + "\",\"blue\":\"" + std::to_string(collectedBlue) + "/" +
           std::to_string(totalBlue) + "\",\"liveOfRed\":" + std::to_string(liveOfRed) +
           ",\"liveOfBlue\":" + std::to_string(liveOfBlue) + "}";
}

LevelRunResult LevelRunResult::Current(int levelNumber)
{
    LevelRunResult state;
    state.level = levelNumber;
    if (const Level::LevelBase* level = Level::LevelBase::Instance()) {
        // levelId counts from 0 and the reported level from 1: levelId 4 is reported as 5.
        state.level = level->levelId + 1;
        // isFinishLevel is looked at only once the level has ended.
        state.outcome = level->isEnded ? (level->isFinishLevel ? "win" : "loss") : "running";
        state.collectedRed = level->collectedRedDiamond;
        state.totalRed = level->totalRedDiamond;
        state.collectedBlue = level->collectedBlueDiamond;
        state.totalBlue = level->totalBlueDiamond;
        state.liveOfRed = level->liveOfRed;
        state.liveOfBlue = level->liveOfBlue;
    }
    state.tick = Level::LockstepManager::Ticks();
    if (Level::LockstepManager* manager = Level::LockstepManager::Instance())
        if (Lockstep::LockstepScene* scene = manager->Scene())
            state.checksum = scene->WorldChecksum();
    return state;
}

} // namespace Brenso::Game::Runner
