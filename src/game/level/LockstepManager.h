// The level scene's lockstep manager: makes the match's core and simulated scene when it starts,
// takes the players of the match's room (MatchRoom) sorted by number (one local player in single
// play), creates the two characters by the "pl" rule, drives the core from the frame time, and
// gives the game its lockstep operations as statics that do nothing (reads give 0) without a
// manager or a core. The level scene file creates it with the character templates and the physics
// world's settings.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Template.h"
#include "platform/fixed/FixedQuaternion.h"
#include "platform/fixed/FixedVector2.h"
#include "platform/fixed/FixedVector3.h"
#include "platform/lockstep/LockstepCommunicator.h"
#include "platform/lockstep/LockstepCore.h"
#include "platform/lockstep/LockstepPlayerInfo.h"
#include "platform/lockstep/LockstepRoutine.h"
#include "platform/lockstep/LockstepScene.h"
#include "platform/lockstep/TickClock.h"
#include "platform/physics/WorldSettings.h"

namespace Brenso::Game::Level {

class LockstepManager : public Engine::Component {
public:
    // What the manager needs from the level runtime and its characters; the level fills it in
    // (LevelBase registers itself when it wakes).
    class LevelLink {
    public:
        virtual ~LevelLink() = default;
        // LevelBase::refPlayerList := a new array of two empty entries.
        virtual void ResetPlayerList() = 0;
        // Entry 0 is the fire character, entry 1 the water character.
        virtual void SetPlayerEntry(int index, Engine::GameObject* character) = 0;
        // The character's Player: isEmberkid, and control when given.
        virtual void SetCharacterRole(Engine::GameObject& character, bool isEmberkid, std::optional<bool> control) = 0;
        // A revived character takes part at once.
        virtual void ClearIgnoreUpdate(Engine::GameObject& character) = 0;
        virtual void SetTouchControlsEnabled(bool enabled) {}
    };

    static constexpr const char* LocalPlayerName = "Local_Player";

    // ---- scene set-up ----
    // Entry 0 the fire character's template, entry 1 the water character's.
    std::array<std::shared_ptr<Engine::Template>, 2> playerTemplates;
    // Resource paths loaded into playerTemplates at start when those are not set.
    std::vector<std::string> playerTemplatePaths;
    // The match's physics world (gravity, solver iterations), as the scene file sets it: "gravity"
    // [x, y] in single precision converted, "velocityIterations", "positionIterations".
    Physics::WorldSettings worldSettings;

    static void Describe(Engine::FieldSet<LockstepManager>& f);

    static void SetLevelLink(LevelLink* link);

    // ---- statics the game calls ----
    static LockstepManager* Instance();
    static FixedNumber Time();
    static FixedNumber DeltaTime();
    static int Ticks();
    static Lockstep::LockstepPlayerInfo LocalPlayer();
    static void SetOnActionCodeDelegate(Lockstep::LockstepActionCode callback);
    static void SetOnFailChecksumdDelegate(Lockstep::LockstepEventCallback callback);
    static void SendActionAtTick(int refTick, uint8_t code);
    static void PauseSimulation();
    static void EndSimulation();
    static void SyncedStartRoutine(Lockstep::LockstepRoutine routine);
    static Engine::GameObject* SyncedInstantiate(const Engine::Template& source, FixedVector3 position,
                                                 FixedQuaternion rotation, bool isAddBody);
    static Engine::GameObject* SyncedInstantiate(const Engine::Template& source, FixedVector2 position,
                                                 FixedQuaternion rotation);
    static Engine::GameObject* SyncedInstantiate(const Engine::Template& source);
    static Engine::GameObject* SyncedInstantiate(const Engine::Template& source, FixedVector3 position,
                                                 FixedQuaternion rotation, FixedVector3 scale);
    static void SyncedSceneObject(Engine::GameObject* object);
    static void SyncedDestroy(Engine::GameObject* object);
    static void InitPlayer(const Lockstep::LockstepPlayerInfo& player, bool isFire, FixedVector3 position,
                           FixedQuaternion rotation);

    // ---- for tests and tools ----
    struct MatchPlayer {
        Lockstep::LockstepPlayerInfo info;
        bool local = false;
        bool master = false;
    };
    // Plays over this communicator with these players and this "pl" value instead of the room's
    // (call before the component starts).
    void UseMatch(std::unique_ptr<Lockstep::LockstepCommunicator> communicator, std::vector<MatchPlayer> players,
                  bool pl);
    Lockstep::LockstepCore* Core() { return core_.get(); }
    Lockstep::LockstepScene* Scene() { return scene_.get(); }
    // Runs the core: normally asked on the second frame after the start.
    void RunSimulation();

    // ---- engine callbacks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void ChoosePlayers();
    void CreateCharacters();
    Engine::GameObject* CreateCharacter(int templateIndex, const Lockstep::LockstepPlayerInfo& owner);
    bool LoadTemplates();

    std::unique_ptr<Lockstep::LockstepCommunicator> communicator_;
    std::vector<MatchPlayer> players_;
    bool online_ = false;
    bool pl_ = false;
    bool matchGiven_ = false;
    std::unique_ptr<Lockstep::LockstepScene> scene_;
    std::unique_ptr<Lockstep::LockstepCore> core_;
    std::optional<Lockstep::TickClock> clock_;
    long long framesSinceStart_ = -1;
};

} // namespace Brenso::Game::Level
