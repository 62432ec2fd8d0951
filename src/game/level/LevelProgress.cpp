#include "game/level/LevelProgress.h"

#include <algorithm>
#include <optional>

#include "game/rooms/MatchRoom.h"
#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CameraUI.h"
#include "game/services/Dbg.h"
#include "game/services/Funcs.h"
#include "game/services/GameConfig.h"
#include "game/services/UUID.h"
#include "game/services/User.h"
#include "platform/cloud/DataSnapshot.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Level {

namespace {
using Manager::GameConfig;
using Manager::MatchRoom;

// A lives or hearts value a peer wrote, used only inside its range; anything else is refused
// with a console line and read as absent.
std::optional<int> RangedProperty(const char* key, int low, int high)
{
    const std::optional<int> value = MatchRoom::IntProperty(key);
    if (value && (*value < low || *value > high)) {
        Engine::Log::Warning(std::string("LevelBase room property \"") + key + "\" = " + std::to_string(*value) +
                             " is outside " + std::to_string(low) + ".." + std::to_string(high) + ": ignored");
        return std::nullopt;
    }
    return value;
}
} // namespace

std::string LevelProgress::StoredUserId()
{
    if (Engine::Settings::HasKey(GameConfig::UUID_KEY))
        return Engine::Settings::GetString(GameConfig::UUID_KEY, "");
    return Manager::UUID::generateDeviceUniqueIdentifier(false);
}

int LevelProgress::StoredProgress() { return GameConfig::StoredProgress(); }

Engine::Routine LevelProgress::ReadRecord()
{
    return Manager::Funcs::GetGoldFromBackend(StoredUserId(),
                                              [this](const Cloud::DataSnapshot& record) { OnRecordRead(record); });
}

void LevelProgress::OnRecordRead(const Cloud::DataSnapshot& snapshot)
{
    recordReadCompleted = true;
    if (!snapshot.Exists()) {
        gold = 0;
        skipNumber = 0;
        return;
    }
    const Manager::User record = Manager::User::FromRecord({}, snapshot);
    skipNumber = record.skipNumber;
    // The device's progress only rises: a record behind it missed a write that never arrived, and
    // taking it would lock levels the player has opened.
    const int progress = std::min<int>(record.breakingLevelId, GameConfig::MAX_LEVEL);
    if (progress > StoredProgress()) {
        Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, progress);
        Engine::Log::Info("Set Again Breaking Level Id: " + std::to_string(progress));
    }
    gold = record.gold;
}

void LevelProgress::TakeLivesAndHearts(int& liveOfRed, int& liveOfBlue, Screens::CameraUI* hud)
{
    const Rooms::Properties* properties = MatchRoom::Properties();
    const bool masterIsFire = properties && Manager::RoomVocabulary::MasterIsFire(*properties);
    if (const auto rh = RangedProperty("rh", 0, 3)) {
        liveOfRed = *rh;
        if (hud)
            hud->SetRedHeart(liveOfRed);
    }
    if (const auto bh = RangedProperty("bh", 0, 3)) {
        liveOfBlue = *bh;
        if (hud)
            hud->SetBlueHeart(liveOfBlue);
    }
    // Bought hearts add lives on both devices; only the buyer's device pays for them.
    const std::optional<int> fi = RangedProperty("fi", 0, 2);
    if (fi)
        Engine::Log::Info("fi:" + std::to_string(*fi));
    const std::optional<int> wi = RangedProperty("wi", 0, 2);
    if (wi)
        Engine::Log::Info("wi:" + std::to_string(*wi));
    if (fi.value_or(0) >= 1) {
        liveOfRed += *fi;
        if (hud)
            hud->SetRedHeart(liveOfRed);
        PayHearts(*fi, true, masterIsFire);
    }
    if (wi.value_or(0) >= 1) {
        liveOfBlue += *wi;
        if (hud)
            hud->SetBlueHeart(liveOfBlue);
        PayHearts(*wi, false, masterIsFire);
    }
}

void LevelProgress::PayHearts(int hearts, bool fire, bool masterIsFire)
{
    if (Manager::RoomVocabulary::PlaysFire(MatchRoom::IsMasterClient(), masterIsFire) != fire)
        return;
    // Gold is 0 until this device's read has completed, so an unread record is never charged.
    if (!Manager::HeartPrice::Affords(gold, hearts))
        return;
    gold -= Manager::HeartPrice::Of(hearts);
    WriteRecord(StoredProgress(), "hearts");
    if (Rooms::RoomClient& room = MatchRoom::Client(); room.InRoom())
        room.SetCustomProperties(
            {{fire ? Manager::RoomKeys::FireItems : Manager::RoomKeys::WaterItems, Rooms::Value(std::int32_t{0})}});
}

void LevelProgress::SaveWinProgress(int levelId)
{
    const int stored = StoredProgress();
    if (levelId < stored)
        return; // a level below the highest unlocked one opens nothing new
    const int raised = std::min(stored + 1, GameConfig::MAX_LEVEL);
    Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, raised);
    // Without a completed read the level knows neither the gold nor the skips: a write would
    // replace them with 0.
    if (recordReadCompleted)
        WriteRecord(raised, "level end");
}

void LevelProgress::WriteRecord(int breakingLevelId, const char* reason) const
{
    Manager::User user;
    user.userId = StoredUserId();
    user.breakingLevelId = breakingLevelId;
    user.gold = gold;
    user.skipNumber = skipNumber;
    const std::string why = reason;
    Manager::Funcs::writeNewUser(user, [why](bool stored) {
        Manager::Dbg::Trace("Record write (" + why + ") stored:" + (stored ? "true" : "false"));
    });
}

} // namespace Brenso::Game::Level
