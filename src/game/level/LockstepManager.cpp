// The level scene's lockstep manager.
#include "game/level/LockstepManager.h"

#include <algorithm>

#include "game/rooms/MatchRoom.h"
#include "game/rooms/RoomVocabulary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/lockstep/LockstepConfig.h"
#include "platform/lockstep/LockstepLog.h"
#include "platform/lockstep/RoomCommunicator.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Level {

using Lockstep::LockstepLog;
using Lockstep::LockstepPlayerInfo;
using Lockstep::LockstepScene;

namespace {
// Keeps one manager per level scene behind file-wide pointers, so game code can reach the running
// match through statics. Start settles the players, builds scene and core around each other,
// registers what is already in the scene and then adds the characters; from then on Update polls
// the core and steps it. The statics go through the instance pointer to that same core and scene,
// so they take effect only between a successful Start and the manager's destruction. InitPlayer
// follows the path of character creation again in mid-match, with a pose and an immediate start.
LockstepManager* instance = nullptr;
LockstepManager::LevelLink* levelLink = nullptr;

bool RoomIsOnline(const Rooms::RoomClient& client)
{
    // A room in offline mode counts as not online, so such a match gets no communicator and is set
    // up as single play.
    return client.IsConnected() && client.InRoom() && !client.IsOfflineMode();
}

// Room property "pl" as a boolean; false when missing or of another kind.
bool ReadPl(const Rooms::RoomClient& client)
{
    const Rooms::Room* room = client.CurrentRoom();
    if (!room)
        return false;
    auto it = room->properties.find("pl");
    return it != room->properties.end() && it->second.AsBool().value_or(false);
}

// Start makes scene_ before core_, so a core found here means the scene exists too. The statics
// below rely on this when they use scene_ after testing only the core.
Lockstep::LockstepCore* CoreOf(LockstepManager* manager) { return manager ? manager->Core() : nullptr; }
} // namespace

BRENSO_REGISTER_COMPONENT(LockstepManager)

void LockstepManager::Describe(Engine::FieldSet<LockstepManager>& f)
{
    // The three physics values lie inside worldSettings and cannot be named by a pointer to a
    // member of this class, so each has its own reader.
    f.Field("playerTemplatePaths", &LockstepManager::playerTemplatePaths)
        .Custom("gravity",
                [](const Json::JsonValue& value, LockstepManager& self, const Engine::ReferenceResolver& resolver) {
                    Engine::Vector2 gravity;
                    Engine::FieldReader<Engine::Vector2>::Read(value, gravity, resolver);
                    self.worldSettings.Gravity = {FixedNumber::FromFloat(gravity.x), FixedNumber::FromFloat(gravity.y)};
                })
        .Custom("velocityIterations",
                [](const Json::JsonValue& value, LockstepManager& self, const Engine::ReferenceResolver&) {
                    self.worldSettings.VelocityIterations = value.As<int>();
                })
        .Custom("positionIterations",
                [](const Json::JsonValue& value, LockstepManager& self, const Engine::ReferenceResolver&) {
                    self.worldSettings.PositionIterations = value.As<int>();
                });
}

void LockstepManager::SetLevelLink(LevelLink* link) { levelLink = link; }

// ---- engine callbacks ----

void LockstepManager::Awake() { instance = this; }

void LockstepManager::OnDestroy()
{
    // Clears the pointer only while it still names this manager: if another one has already woken,
    // its registration must survive this destruction.
    if (instance == this)
        instance = nullptr;
}

void LockstepManager::OnApplicationQuit()
{
    if (core_)
        core_->EndSimulation();
}

// Takes ownership of the communicator; a null one means single play. Setting matchGiven_ makes
// ChoosePlayers keep these values and stops CreateCharacters from touching the room.
void LockstepManager::UseMatch(std::unique_ptr<Lockstep::LockstepCommunicator> communicator,
                               std::vector<MatchPlayer> players, bool pl)
{
    communicator_ = std::move(communicator);
    players_ = std::move(players);
    online_ = communicator_ != nullptr;
    pl_ = pl;
    matchGiven_ = true;
}

void LockstepManager::ChoosePlayers()
{
    if (matchGiven_)
        return;
    Rooms::RoomClient& room = Manager::MatchRoom::Client();
    pl_ = ReadPl(room);
    if (RoomIsOnline(room)) {
        online_ = true;
        communicator_ = std::make_unique<Lockstep::RoomCommunicator>(room);
        // A third player of a larger room steers nothing: its events are dropped as from outside
        // the match, and its leaving does not end the match.
        const Rooms::Room& current = *room.CurrentRoom();
        for (const Rooms::Player& p : current.players)
            if (Manager::RoomVocabulary::InMatch(current, p.number))
                players_.push_back(MatchPlayer{{p.number, p.nickName}, p.isLocal, p.isMaster});
    } else {
        online_ = false;
        LockstepLog::Console("No communicator: the simulation runs on this device alone");
        // Without a local player in the room client the number falls back to 1. The single entry
        // is local and master, and it will own both characters.
        const Rooms::Player* offline = room.LocalPlayer();
        players_.push_back(MatchPlayer{{offline ? offline->number : 1, LocalPlayerName}, true, true});
    }
}

void LockstepManager::Start()
{
    if (levelLink)
        levelLink->SetTouchControlsEnabled(false);
    ChoosePlayers();
    // Players are added and characters created in this order, so sorting by id gives every device
    // the same sequence however its room listed them.
    std::sort(players_.begin(), players_.end(),
              [](const MatchPlayer& a, const MatchPlayer& b) { return a.info.id < b.info.id; });

    // Leaving here keeps core_ null, which turns Update and the statics into no-ops for this
    // device.
    if (std::none_of(players_.begin(), players_.end(), [](const MatchPlayer& p) { return p.local; })) {
        LockstepLog::Console("LockstepManager: this device plays no character in the room's match; nothing runs");
        return;
    }

    const Lockstep::LockstepConfig config = Lockstep::LockstepConfig::Current();
    scene_ = std::make_unique<LockstepScene>(config, worldSettings);
    // The core holds the scene by reference and the communicator by plain pointer, null in single
    // play. Both stay owned by the manager and are declared before core_, so they are destroyed
    // after it. The scene gets its way back to the core on the next line, before any player or
    // behaviour is added.
    core_ = std::make_unique<Lockstep::LockstepCore>(config, *scene_, communicator_.get());
    scene_->SetCore(core_.get());
    clock_.emplace(config.deltaTime);
    for (const MatchPlayer& p : players_)
        core_->AddPlayer(p.info, p.local);

    // Every lockstep behaviour already in the scene, in creation order.
    for (Lockstep::LockstepBehaviour* b : Engine::FindObjectsOfType<Lockstep::LockstepBehaviour>())
        scene_->AddSceneBehaviour(b);
    // Must follow the loop above: the search would otherwise also find the characters' behaviours,
    // which CreateCharacter registers itself under their owner.
    CreateCharacters();
    framesSinceStart_ = 0;
}

void LockstepManager::Update()
{
    if (!core_)
        return;
    // The counter is -1 until Start finishes with 0. The first Update makes it 1 and the second
    // makes it 2, which runs the simulation; later frames count past 2, so this never asks again.
    if (framesSinceStart_ >= 0 && ++framesSinceStart_ == 2)
        RunSimulation();
    core_->Poll();
    // clock_ is filled in the same Start as core_, so the check at the top covers it as well. The
    // clock receives the frame time and calls back for the steps, getting the result of each one.
    clock_->Advance(Engine::Time::DeltaTime(), [this] { return core_->Step(); });
}

void LockstepManager::RunSimulation()
{
    if (core_)
        core_->RunSimulation();
}

// ---- characters ----

bool LockstepManager::LoadTemplates()
{
    // A template already set wins over its path, and an entry with neither stays empty. Repeated
    // calls therefore load only what is still lacking, which lets InitPlayer call this again.
    for (size_t i = 0; i < playerTemplates.size(); ++i)
        if (!playerTemplates[i] && i < playerTemplatePaths.size())
            playerTemplates[i] = Engine::Resources::Load<Engine::Template>(playerTemplatePaths[i]);
    if (playerTemplates[0] && playerTemplates[1])
        return true;
    LockstepLog::Console("LockstepManager: the character templates are missing");
    return false;
}

// Builds one character without a pose and registers it for its owner. Returns null, with nothing
// registered, when instantiation fails.
Engine::GameObject* LockstepManager::CreateCharacter(int templateIndex, const LockstepPlayerInfo& owner)
{
    Engine::GameObject* character = LockstepScene::InstantiateOnly(*playerTemplates[templateIndex], std::nullopt);
    if (!character)
        return nullptr;
    const bool isFire = templateIndex == 0;
    // Online the control flag is left alone. In single play one person owns both characters, so
    // fire starts with control (true) and water without it (false).
    if (levelLink)
        levelLink->SetCharacterRole(*character, isFire, online_ ? std::nullopt : std::optional<bool>(isFire));
    scene_->AddBodies(*character);
    if (levelLink)
        levelLink->SetPlayerEntry(templateIndex, character);
    const auto behaviours = LockstepScene::BehavioursOf(*character);
    // Owners are set before the behaviours join the player's list, so the scene never holds an
    // entry there whose owner is still unset.
    scene_->SetOwners(behaviours, owner);
    scene_->AppendPlayerBehaviours(owner.id, behaviours);
    return character;
}

void LockstepManager::CreateCharacters()
{
    // Checked first, so a missing template leaves the level's player list as it was.
    if (!LoadTemplates())
        return;
    if (levelLink)
        levelLink->ResetPlayerList();
    if (!online_) {
        const LockstepPlayerInfo local = core_->LocalPlayer();
        CreateCharacter(0, local);
        CreateCharacter(1, local);
        return;
    }
    if (!matchGiven_)
        Manager::MatchRoom::Client().SetRoomVisible(false);
    for (const MatchPlayer& p : players_) {
        // With pl_ true the master plays fire and the other player water; with pl_ false it is the
        // reverse. One master among two players thus always gives one of each.
        const bool fire = p.master == pl_;
        CreateCharacter(fire ? 0 : 1, p.info);
    }
}

// ---- statics ----

LockstepManager* LockstepManager::Instance() { return instance; }

FixedNumber LockstepManager::Time()
{
    // Tests the scene itself as well, since the time is read from it and not from the core.
    return instance && instance->scene_ && instance->core_ ? instance->scene_->Time() : FixedNumber::Zero;
}

FixedNumber LockstepManager::DeltaTime()
{
    auto* core = CoreOf(instance);
    return core ? core->Config().deltaTime : FixedNumber::Zero;
}

int LockstepManager::Ticks()
{
    auto* core = CoreOf(instance);
    return core ? core->Ticks() : 0;
}

LockstepPlayerInfo LockstepManager::LocalPlayer()
{
    auto* core = CoreOf(instance);
    return core ? core->LocalPlayer() : LockstepPlayerInfo{};
}

// The callback goes straight into the core and is not kept here: a call made before Start has
// built the core is dropped.
void LockstepManager::SetOnActionCodeDelegate(Lockstep::LockstepActionCode callback)
{
    if (auto* core = CoreOf(instance))
        core->OnActionCode = std::move(callback);
}

void LockstepManager::SetOnFailChecksumdDelegate(Lockstep::LockstepEventCallback callback)
{
    if (auto* core = CoreOf(instance)) {
        core->OnFailChecksum = std::move(callback);
        // Restarts the count, so failures are numbered from the moment this callback was
        // installed.
        core->numberFailChecksum = 0;
    }
}

void LockstepManager::SendActionAtTick(int refTick, uint8_t code)
{
    if (auto* core = CoreOf(instance))
        core->SendActionAtTick(refTick, code);
}

void LockstepManager::PauseSimulation()
{
    if (auto* core = CoreOf(instance))
        core->PauseSimulation();
}

void LockstepManager::EndSimulation()
{
    if (auto* core = CoreOf(instance))
        core->EndSimulation();
}

void LockstepManager::SyncedStartRoutine(Lockstep::LockstepRoutine routine)
{
    if (CoreOf(instance))
        instance->scene_->StartRoutine(std::move(routine));
}

Engine::GameObject* LockstepManager::SyncedInstantiate(const Engine::Template& source, FixedVector3 position,
                                                       FixedQuaternion rotation, bool isAddBody)
{
    return CoreOf(instance) ? instance->scene_->SyncedInstantiate(source, position, rotation, isAddBody) : nullptr;
}

Engine::GameObject* LockstepManager::SyncedInstantiate(const Engine::Template& source, FixedVector2 position,
                                                       FixedQuaternion rotation)
{
    return CoreOf(instance) ? instance->scene_->SyncedInstantiate(source, position, rotation) : nullptr;
}

Engine::GameObject* LockstepManager::SyncedInstantiate(const Engine::Template& source)
{
    return CoreOf(instance) ? instance->scene_->SyncedInstantiate(source) : nullptr;
}

Engine::GameObject* LockstepManager::SyncedInstantiate(const Engine::Template& source, FixedVector3 position,
                                                       FixedQuaternion rotation, FixedVector3 scale)
{
    return CoreOf(instance) ? instance->scene_->SyncedInstantiate(source, position, rotation, scale) : nullptr;
}

void LockstepManager::SyncedSceneObject(Engine::GameObject* object)
{
    if (object && CoreOf(instance))
        instance->scene_->SyncedSceneObject(*object);
}

void LockstepManager::SyncedDestroy(Engine::GameObject* object)
{
    if (object && CoreOf(instance))
        instance->scene_->SyncedDestroy(*object);
}

// Makes a character anew during the match, at a given pose. The order matches CreateCharacter:
// role, bodies, player entry, owners, behaviour list. Starting comes last, when all of that is in
// place.
void LockstepManager::InitPlayer(const LockstepPlayerInfo& player, bool isFire, FixedVector3 position,
                                 FixedQuaternion rotation)
{
    if (!CoreOf(instance) || !instance->LoadTemplates())
        return;
    LockstepManager& self = *instance;
    LockstepLog::Trace("InitPlayer " + std::to_string(player.id) + (isFire ? " fire" : " water") + " at tick " +
                       std::to_string(self.core_->Ticks()));
    const int index = isFire ? 0 : 1;
    const LockstepScene::Pose pose{position, rotation};
    Engine::GameObject* character = LockstepScene::InstantiateOnly(*self.playerTemplates[index], pose);
    if (!character)
        return;
    if (levelLink) {
        levelLink->SetCharacterRole(*character, isFire, std::nullopt);
        levelLink->ClearIgnoreUpdate(*character);
    }
    self.scene_->AddBodies(*character, pose);
    if (levelLink)
        levelLink->SetPlayerEntry(index, character);
    const auto behaviours = LockstepScene::BehavioursOf(*character);
    self.scene_->SetOwners(behaviours, player);
    // Online each player id has one character, so the new behaviours take the place of the old. In
    // single play the same id owns both characters, and replacing the list would also remove the
    // other character's behaviours.
    if (self.online_)
        self.scene_->ReplacePlayerBehaviours(player.id, behaviours);
    else
        self.scene_->AppendPlayerBehaviours(player.id, behaviours);
    self.scene_->StartNow(behaviours);
}

} // namespace Brenso::Game::Level
