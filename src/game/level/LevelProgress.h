// LevelProgress: the player's record as one level sees it. The cloud read of the lockstep start
// (gold, skips, and the stored progress raised to the record's), the lives the room gives with the
// hearts bought for the level (paid in gold on the buyer's device), and the progress a won level
// opens, stored and written back to the cloud record.
#pragma once

#include <string>

#include "game/services/HeartPrice.h"
#include "platform/engine/Routine.h"

namespace Brenso::Cloud {
class DataSnapshot;
}
namespace Brenso::Game::Screens {
class CameraUI;
}

namespace Brenso::Game::Level {

class LevelProgress {
public:
    // Gold a bought heart costs.
    static constexpr int HEART_PRICE = Manager::HeartPrice::GoldPerHeart;

    // The player's gold from the record as read at the lockstep start, less bought hearts; 0 until
    // the read completes and when there is no record.
    int gold = 0;
    // The skip count of the same read.
    int skipNumber = 0;
    // The read has completed (with or without a record): only then does the level write the
    // record, so a read that never came back cannot overwrite it.
    bool recordReadCompleted = false;

    // The stored user id; worked out from the device's id sources only when none is stored.
    static std::string StoredUserId();
    // The highest level the player has opened, as stored on the device.
    static int StoredProgress();

    // The lockstep start's read of the record, to run as an engine routine; the simulation does
    // not wait for it, its completion comes on the main thread.
    Engine::Routine ReadRecord();
    void OnRecordRead(const Cloud::DataSnapshot& snapshot);
    // The map builder's lives step: "rh" and "bh", plus the bought hearts "fi" and "wi" on both
    // devices; the buying player's device pays them in gold and sets its key back to 0. The HUD,
    // when there is one, shows each change.
    void TakeLivesAndHearts(int& liveOfRed, int& liveOfBlue, Screens::CameraUI* hud);
    // A won level (on the master client): the level after it opens, stored and written back.
    void SaveWinProgress(int levelId);

private:
    void PayHearts(int hearts, bool fire, bool masterIsFire);
    void WriteRecord(int breakingLevelId, const char* reason) const;
};

} // namespace Brenso::Game::Level
