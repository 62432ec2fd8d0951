// LevelBase: the level scene's runtime object and the hub of a match. It starts the level when the
// lockstep simulation starts (files, then MapBuilder and PiecePlacement as lockstep routines), keeps
// the shared level state the pieces read and write, serves the revive queue and the door check
// every tick, finishes the level 30 ticks after both doors open and reacts to the end, the pause
// and the loss of the other player.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelFiles.h"
#include "game/level/LevelProgress.h"
#include "game/level/LevelRoomExit.h"
#include "game/level/LockstepManager.h"
#include "game/level/ReviveQueue.h"
#include "game/model/CollisionCategories.h"
#include "game/model/LevelData.h"
#include "game/model/PieceLevel.h"
#include "game/model/TileInfo.h"
#include "game/screens/HudLevel.h"
#include "platform/engine/Color.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/fixed/FixedVector3.h"
#include "platform/json/JsonValue.h"
#include "platform/lockstep/LockstepBehaviour.h"
#include "platform/lockstep/LockstepRoutine.h"
#include "platform/lockstep/WaitTicks.h"
#include "platform/physics/PhysicsVector2.h"
#include "platform/rooms/Subscription.h"

namespace Brenso::Render {
class Material;
}
namespace Brenso::Rooms {
class RoomClient;
struct Player;
}
namespace Brenso::Game::Model {
class BaseObject;
class Button;
class FireDoor;
class WaterDoor;
class PhysicsBodyComponent;
class Player;
}
namespace Brenso::Game::Screens {
class CameraUI;
}

namespace Brenso::Game::Level {

class CameraController;

class LevelBase : public Lockstep::LockstepBehaviour,
                  public LockstepManager::LevelLink,
                  public Screens::HudLevel,
                  public Model::PieceLevel {
public:
    static constexpr uint32_t PLATFORM = Model::CollisionCategories::PLATFORM;
    static constexpr uint32_t BUTTON = Model::CollisionCategories::BUTTON;
    static constexpr uint32_t OUTER_MIRROR = Model::CollisionCategories::OUTER_MIRROR;
    static constexpr uint32_t ALL = Model::CollisionCategories::ALL;
    static constexpr int BROWSE_INDEX = 4;
    static constexpr float SCALE_BOX = 0.174f;
    static constexpr int TIME_TO_REVIVE = ReviveQueue::TIME_TO_REVIVE;
    static constexpr int INTERVAL_TICK_TO_REVIVE = ReviveQueue::INTERVAL_TICK_TO_REVIVE;
    static constexpr int TOTAL_LIVE_IN_LEVEL = ReviveQueue::TOTAL_LIVE_IN_LEVEL;
    static constexpr int FINISH_DELAY_TICKS = 30;

    Model::LevelData groundData;
    Json::JsonValue objectData;
    Json::JsonValue tileSetData;
    float orgCameraHeight = 0, orgCameraWidth = 0, cameraHeight = 0, cameraWidth = 0;
    FixedNumber widthBox, heightBox;
    Physics::PhysicsVector2 bottomLeftOfLevel;
    Model::PhysicsBodyComponent* physicsGround = nullptr;
    int lineWidth = 12;
    int ropeWidth = 12;
    // The light beams' line material; made on waking when the scene gives none.
    std::shared_ptr<Render::Material> lineMaterial;
    // Line material of the ropes, made on first use.
    std::shared_ptr<Render::Material> ropeMaterial;
    std::vector<Model::Button*> buttons;
    std::vector<Model::BaseObject*> listOfObj;
    std::map<int, Model::TileInfo> tileSetTemplates;
    std::array<Engine::Ref<Engine::GameObject>, 2> refPlayerList;
    Engine::Color color1{0.6156863f, 0.0f, 0.81960785f, 1.0f}, color2{0.0f, 1.0f, 0.0f, 1.0f},
        color3{1.0f, 1.0f, 1.0f, 1.0f}, color4{1.0f, 0.0f, 0.0f, 1.0f}, color5{0.12156863f, 0.5294118f, 1.0f, 1.0f},
        color6{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    int liveOfRed = 0, liveOfBlue = 0;
    Model::FireDoor* fireDoor = nullptr;
    Model::WaterDoor* waterDoor = nullptr;
    bool isFinishLevel = false;
    Engine::Ref<Screens::CameraUI> cameraUI;
    FixedVector3 lastPositionFire, lastPositionWater;
    FixedNumber widthOfLevel, heightOfLevel;
    bool isReadyFire = false, isReadyWater = false;
    int levelId = 0;
    bool isRequestRestart = false;
    // Gold and skips of the lockstep start's cloud read, the bought hearts and the stored progress.
    LevelProgress progress;
    int totalRedDiamond = 0, totalBlueDiamond = 0;
    int collectedRedDiamond = 0, collectedBlueDiamond = 0;
    bool isOtherPlayerOut = false;
    CameraController* cameraController = nullptr;
    ReviveQueue queueDeadPlayers;

    // Why the level could not start (a level file that failed to read, an index out of range);
    // empty when it started.
    std::string startError;
    // The object placer's completion has run (at Ticks = placedTick): the level is handed to the players.
    bool isPlaced = false;
    int placedTick = -1;
    // The simulation ended on this device.
    bool isEnded = false;

    static void Describe(Engine::FieldSet<LevelBase>& f);
    static LevelBase* Instance() { return instance_; }
    // Where LoadData, the map builder and the piece placement read; the engine's resources unless
    // a test gives its own.
    static void SetFileSource(const LevelFileSource* source) { fileSource_ = source; }
    static const LevelFileSource& FileSource();
    // Ends the level start: the problem goes to startError and the player gets a notice whose OK
    // leaves the level.
    void FailStart(const std::string& problem);
    // The HUD of the level scene, or null.
    Screens::CameraUI* Hud() const;

    float ZoomFactor() const { return zoomFactor_; }
    void SetZoomFactor(float value);
    // The characters' midpoint in the plane; the last one found while a character is missing.
    Engine::Vector3 MidOfPlayer();
    // The same from the characters' positions already read.
    Engine::Vector3 MidOfPlayer(Engine::Vector3 a, Engine::Vector3 b);
    FixedNumber WidthOfLevel() const { return widthOfLevel; }
    FixedNumber HeighOfLevel() const { return heightOfLevel; }

    void SetCollectedRed(int value) override;
    void SetCollectedBlue(int value) override;
    void SaveStateToRevive(const Lockstep::LockstepPlayerInfo& player, bool isFire) override;
    // A lockstep routine: waits numberTicks ticks of the match, then runs the action.
    Lockstep::LockstepRoutine waitTime(int numberTicks, std::function<void()> action)
    {
        return Lockstep::WaitTicks(LockstepManager::DeltaTime(), numberTicks, std::move(action));
    }
    void Complete();
    void HandleActionAtTick(int refTick, uint8_t code);
    Lockstep::LockstepRoutine Restart();
    void SetViewMode(bool follow) override;
    // In-level room calls: the ready handshake after a match, the restart request, the chat.
    void startReady() override;
    void EmberkidReady();
    void TidelassReady();
    void RequestRestart() override;
    void SendMsgToOthers(const std::string& text) override;
    void ChatReceived(const std::string& playerName, const std::string& line);

    // What the HUD reads.
    int LevelId() const override { return levelId; }
    bool IsReadyFire() const override { return isReadyFire; }
    bool IsReadyWater() const override { return isReadyWater; }
    int LiveOfRed() const override { return liveOfRed; }
    int LiveOfBlue() const override { return liveOfBlue; }
    bool IsFinishLevel() const override { return isFinishLevel; }
    int Ticks() const override { return LockstepManager::Ticks(); }
    void SendActionAtTick(int refTick, std::uint8_t code) override { LockstepManager::SendActionAtTick(refTick, code); }
    void SetOnFailChecksumdDelegate(std::function<void()> callback) override
    {
        LockstepManager::SetOnFailChecksumdDelegate(std::move(callback));
    }
    void PauseSimulation() override { LockstepManager::PauseSimulation(); }
    // What the pieces read and start.
    int TotalRedDiamond() const override { return totalRedDiamond; }
    int TotalBlueDiamond() const override { return totalBlueDiamond; }
    int CollectedRedDiamond() const override { return collectedRedDiamond; }
    int CollectedBlueDiamond() const override { return collectedBlueDiamond; }
    void SetLastPosition(bool isFire, FixedVector3 position) override
    {
        (isFire ? lastPositionFire : lastPositionWater) = position;
    }
    std::shared_ptr<Render::Material> RopeMaterial() override;
    int RopeWidth() const override { return ropeWidth; }
    FixedNumber DeltaTime() const override { return LockstepManager::DeltaTime(); }
    void SyncedStartRoutine(Lockstep::LockstepRoutine routine) override
    {
        LockstepManager::SyncedStartRoutine(std::move(routine));
    }
    void SyncedDestroy(Engine::GameObject* object) override { LockstepManager::SyncedDestroy(object); }
    FixedNumber BeamReach() const override { return widthOfLevel + heightOfLevel; }
    std::shared_ptr<Render::Material> LineMaterial() const override { return lineMaterial; }
    int LineWidth() const override { return lineWidth; }
    Engine::Color PieceColor(Model::TypeColor color) const override;
    // Throws Json::JsonError (file and key) when a file cannot be read.
    void LoadData(const std::string& id);
    Lockstep::LockstepRoutine DrawMap();
    Lockstep::LockstepRoutine DrawObject();
    static bool JsonDataContainsKey(const Json::JsonValue& data, const std::string& key);
    Model::Button* findButtonById(int objectId) const;
    // The single-play character switch: on gives the fire character the input.
    void HandleToggle(bool isOn);
    // The piece placement has run: the level is handed to the players (touch input, the loading
    // dialog, the single-play switch, the guide).
    void OnPlaced();

    // Lockstep callbacks.
    void OnLockstepStart() override;
    void OnLockstepPaused() override;
    void OnLockstepEnded() override;
    void OnLockstepUpdate() override;
    void OnLockstepPlayerLeft(int playerId) override;

    virtual void AwakeEvent();

    // Engine callbacks.
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the lockstep manager asks of the level.
    void ResetPlayerList() override;
    void SetPlayerEntry(int index, Engine::GameObject* character) override;
    void SetCharacterRole(Engine::GameObject& character, bool isEmberkid, std::optional<bool> control) override;
    void ClearIgnoreUpdate(Engine::GameObject& character) override;
    void SetTouchControlsEnabled(bool enabled) override;

    Model::Player* PlayerAt(int index) const;

private:
    // The player of the current room with that number, or null.
    const Rooms::Player* RoomPlayer(std::int32_t number) const;
    // Whether that room player plays the fire (or the water) character.
    bool SenderPlays(std::int32_t number, bool fire) const;
    void StartMusic();
    // "Online_" or "Offline_" and the 1-based level number.
    std::string LevelName() const;

    static inline LevelBase* instance_ = nullptr;
    static inline const LevelFileSource* fileSource_ = nullptr;
    std::vector<Rooms::Subscription> receivers_;
    LevelRoomExit roomExit_;
    int toggleToken_ = -1;
    float zoomFactor_ = 1.0f;
    Engine::Vector3 midOfPlayer_;
};

} // namespace Brenso::Game::Level
