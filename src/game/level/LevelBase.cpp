#include "game/level/LevelBase.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "game/level/CameraController.h"
#include "game/level/LevelFrame.h"
#include "game/level/MapBodyBuilder.h"
#include "game/level/MapLayout.h"
#include "game/level/ObjectPlacer.h"
#include "game/level/ResourceLevelSource.h"
#include "game/model/Checkout.h"
#include "game/model/Cross.h"
#include "game/model/Diamond.h"
#include "game/model/ExitDoor.h"
#include "game/model/Hazard.h"
#include "game/model/NodeObject.h"
#include "game/model/PieceSound.h"
#include "game/model/Player.h"
#include "game/model/Rock.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "game/screens/CameraUI.h"
#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/LevelAnalytics.h"
#include "game/services/Dbg.h"
#include "game/services/Funcs.h"
#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "game/services/SoundPool.h"
#include "game/services/UUID.h"
#include "game/services/User.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/json/JsonError.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/rooms/RoomClient.h"
#include "platform/toolkit/ToolkitCamera.h"
#include "platform/touch/TouchControls.h"

namespace Brenso::Game::Level {

BRENSO_REGISTER_COMPONENT(LevelBase)

using Model::Player;

void LevelBase::Describe(Engine::FieldSet<LevelBase>& f)
{
    f.Field("lineWidth", &LevelBase::lineWidth)
        .Field("ropeWidth", &LevelBase::ropeWidth)
        .Field("cameraUI", &LevelBase::cameraUI);
}

namespace {
const Rooms::Properties* RoomProperties()
{
    Rooms::RoomClient* client = LevelBase::RoomClient();
    const Rooms::Room* room = client ? client->CurrentRoom() : nullptr;
    return room ? &room->properties : nullptr;
}

// A lives or hearts value a peer wrote, used only inside its range; anything else is refused
// with a console line and read as absent.
std::optional<int> RangedProperty(const char* key, int low, int high);

std::optional<int> IntProperty(const char* key)
{
    const Rooms::Properties* properties = RoomProperties();
    if (!properties)
        return std::nullopt;
    auto found = properties->find(key);
    if (found == properties->end())
        return std::nullopt;
    return found->second.AsInt();
}

std::optional<int> RangedProperty(const char* key, int low, int high)
{
    const std::optional<int> value = IntProperty(key);
    if (value && (*value < low || *value > high)) {
        Engine::Log::Warning(std::string("LevelBase room property \"") + key + "\" = " + std::to_string(*value) +
                             " is outside " + std::to_string(low) + ".." + std::to_string(high) + ": ignored");
        return std::nullopt;
    }
    return value;
}

FixedVector3 ToVector3(FixedVector2 v) { return {v.X, v.Y, FixedNumber::Zero}; }

using Manager::GameConfig;

std::string StoredUserId()
{
    // The identifier is worked out (reading the device's id sources) only when none is stored.
    if (Engine::Settings::HasKey(GameConfig::UUID_KEY))
        return Engine::Settings::GetString(GameConfig::UUID_KEY, "");
    return Manager::UUID::generateDeviceUniqueIdentifier(false);
}

// An edited or damaged file may hold any integer; progress beyond the last level opens nothing.
int StoredProgress()
{
    return std::clamp(Engine::Settings::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), 0, GameConfig::MAX_LEVEL);
}

// One play of a sound-pool clip at full volume, when the pool, the sound player and the clip exist.
} // namespace

bool LevelBase::IsSinglePlay() { return !roomClient_ || roomClient_->IsOfflineMode(); }

bool LevelBase::IsMasterClient() { return !roomClient_ || roomClient_->IsMasterClient(); }

// ---------------------------------------------------------------------------- waking

void LevelBase::Awake()
{
    instance_ = this;
    buttons.clear();
    listOfObj.clear();
    queueDeadPlayers.Clear();
    const std::vector<Engine::GameObject*> cameras = Engine::GameObject::FindWithTag("MainCamera");
    if (Toolkit::ToolkitCamera* camera =
            cameras.empty() ? nullptr : cameras.front()->GetComponent<Toolkit::ToolkitCamera>()) {
        zoomFactor_ = camera->ZoomFactor();
        const float nativeHeight = static_cast<float>(camera->nativeResolutionHeight);
        const float pixels = camera->orthographicPixelsPerMeter * zoomFactor_;
        orgCameraHeight = nativeHeight / pixels;
        orgCameraWidth = (nativeHeight / static_cast<float>(Engine::Application::ScreenHeight())) *
                         static_cast<float>(Engine::Application::ScreenWidth()) / pixels;
    }
    cameraHeight = orgCameraHeight;
    cameraWidth = orgCameraWidth;
    tileSetTemplates.clear();
    LockstepManager::SetLevelLink(this);
    Screens::CameraUI::SetLevel(this);
    AwakeEvent();
}

void LevelBase::AwakeEvent()
{
    const int height = Engine::Application::ScreenHeight();
    if (height > 1500)
        lineWidth = 30;
    else if (height > 1280)
        lineWidth = 24;
    else if (height > 640)
        lineWidth = 18;
    ropeWidth = height > 1500 ? 15 : static_cast<int>(std::lround(lineWidth / 2.0));
}

void LevelBase::OnDisable()
{
    if (toggleToken_ >= 0)
        if (auto* toggle = Touch::TouchControls::Main().Get<Touch::TouchToggle>("switchButton"))
            toggle->RemoveChangeHandler(toggleToken_);
    toggleToken_ = -1;
}

void LevelBase::OnDestroy()
{
    tileSetTemplates.clear();
    if (instance_ == this)
        instance_ = nullptr;
    LockstepManager::SetLevelLink(nullptr);
    if (Screens::CameraUI::Level() == this)
        Screens::CameraUI::SetLevel(nullptr);
    for (Rooms::Subscription& subscription : receivers_)
        subscription.Cancel();
}

void LevelBase::SetZoomFactor(float value)
{
    zoomFactor_ = value;
    cameraWidth = orgCameraWidth / value;
    cameraHeight = orgCameraHeight / value;
}

Engine::Vector3 LevelBase::MidOfPlayer()
{
    Engine::GameObject* a = refPlayerList[0].Get();
    Engine::GameObject* b = refPlayerList[1].Get();
    if (a && b) {
        const Engine::Vector3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
        midOfPlayer_ = {(pa.x + pb.x) / 2.0f, (pa.y + pb.y) / 2.0f, 0.0f};
    }
    return midOfPlayer_;
}

bool LevelBase::HudExists() const { return cameraUI.Get() != nullptr || Screens::CameraUI::Instance() != nullptr; }

namespace {
Screens::CameraUI* Hud(const Engine::Ref<Screens::CameraUI>& ref)
{
    return ref.Get() ? ref.Get() : Screens::CameraUI::Instance();
}
} // namespace

// ---------------------------------------------------------------------------- the manager's link

void LevelBase::ResetPlayerList() { refPlayerList = {}; }

void LevelBase::SetPlayerEntry(int index, Engine::GameObject* character)
{
    if (index >= 0 && index < 2)
        refPlayerList[static_cast<std::size_t>(index)] = Engine::MakeRef(character);
}

void LevelBase::SetCharacterRole(Engine::GameObject& character, bool isEmberkid, std::optional<bool> control)
{
    if (Player* player = character.GetComponent<Player>()) {
        player->isEmberkid = isEmberkid;
        if (control)
            player->control = *control;
    }
}

void LevelBase::ClearIgnoreUpdate(Engine::GameObject& character)
{
    if (Player* player = character.GetComponent<Player>())
        player->ignoreUpdate = false;
}

Player* LevelBase::PlayerAt(int index) const
{
    Engine::GameObject* object = refPlayerList[static_cast<std::size_t>(index)].Get();
    return object ? object->GetComponent<Player>() : nullptr;
}

// ---------------------------------------------------------------------------- lockstep start

void LevelBase::OnLockstepStart()
{
    LockstepBehaviour::OnLockstepStart();
    StartMusic();
    // The simulation does not wait for the record; the completion comes on the main thread.
    StartRoutine(Manager::Funcs::GetGoldFromBackend(
        StoredUserId(), [this](const Cloud::DataSnapshot& record) { OnRecordRead(record); }));

    if (Engine::GameObject* cameraObject = Engine::GameObject::FindWithTag("MainCamera").empty()
                                               ? nullptr
                                               : Engine::GameObject::FindWithTag("MainCamera").front()) {
        cameraController = cameraObject->GetComponent<CameraController>();
        if (cameraController)
            cameraController->Init();
    }

    const Rooms::Properties* properties = RoomProperties();
    if (!properties || properties->empty())
        return;
    const std::optional<int> l = IntProperty("l");
    // "l" comes from a peer: only a level that exists is started.
    if (!l || *l < 0 || *l > 19) {
        FailStart("room property \"l\" is not a level index 0..19");
        return;
    }
    levelId = *l;
    try {
        LoadData(std::to_string(levelId + 1));
    } catch (const std::exception& error) {
        FailStart(error.what());
        return;
    }
    LockstepManager::SetOnActionCodeDelegate([this](int tick, uint8_t code) { HandleActionAtTick(tick, code); });
    LockstepManager::SyncedStartRoutine(DrawMap());
}

void LevelBase::StartMusic()
{
    Manager::SoundPool* pool = Manager::SoundPool::Instance();
    Audio::SoundPlayer* player = Audio::SoundPlayer::Instance();
    if (!pool || !player)
        return;
    const bool musicOn = Manager::SavoroX::GetBool(GameConfig::ON_MUSIC_KEY, true);
    // Presentation only: a generator of its own, so the simulation's numbers are never touched.
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    const int index = std::uniform_int_distribution<int>(0, 99)(random) % 3;
    Engine::Log::Info("index:" + std::to_string(index));
    const Audio::ClipPtr tracks[] = {pool->musicInGameAdventure, pool->musicInGameAdventure2,
                                     pool->musicInGameAdventure3};
    player->PlayMusic(tracks[index], musicOn ? GameConfig::MAX_VALUE_MUSIC : 0.0f, true);
}

void LevelBase::OnRecordRead(const Cloud::DataSnapshot& snapshot)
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

void LevelBase::WriteRecord(int breakingLevelId, const char* reason) const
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

std::string LevelBase::LevelName() const
{
    return std::string(IsSinglePlay() ? "Offline_" : "Online_") + std::to_string(levelId + 1);
}

void LevelBase::FailStart(const std::string& problem)
{
    startError = problem;
    Engine::Log::Error("Level start failed: " + problem);
    Screens::CommonDialog* dialog = Screens::CommonDialog::Instance();
    if (!dialog)
        return;
    // A notice with the way back in place of a loading dialog that would never close.
    dialog->ClearAllAction();
    dialog->SetTitleAndContent("Alert", "This level cannot be loaded.\n" + problem);
    dialog->OnOkAction = [this, dialog] {
        dialog->ClearAllAction();
        if (Screens::CameraUI* hud = Hud(cameraUI))
            hud->OnBtnLeaveRoomClick();
    };
    dialog->Active(Screens::TypeDialog::Notification);
}

void LevelBase::LoadData(const std::string& id)
{
    static const ResourceLevelSource resources;
    LevelFiles files = LevelFiles::Load(id, fileSource_ ? *fileSource_ : resources);
    groundData = std::move(files.groundData);
    objectData = std::move(files.objectData);
    tileSetData = std::move(files.tileSetData);
    tileSetTemplates = std::move(files.tileSetTemplates);
}

// ---------------------------------------------------------------------------- map builder

Lockstep::LockstepRoutine LevelBase::WaitTicks(int numberTicks, std::function<void()> action)
{
    co_yield LockstepManager::DeltaTime() * static_cast<int64_t>(numberTicks);
    if (action)
        action();
}

Lockstep::LockstepRoutine LevelBase::DrawMap()
{
    StepMap();
    co_yield nullptr; // one second
    StepCharacters();
    co_yield LockstepManager::DeltaTime();
    StepDoors();
    co_yield LockstepManager::DeltaTime();
    SetCollectedRed(collectedRedDiamond);
    SetCollectedBlue(collectedBlueDiamond);
    LockstepManager::SyncedStartRoutine(DrawObject());
}

void LevelBase::StepMap()
{
    const LevelFrame frame = LevelFrame::Of(groundData.row, groundData.col);
    widthOfLevel = frame.widthOfLevel;
    heightOfLevel = frame.heightOfLevel;
    collectedRedDiamond = 0;
    collectedBlueDiamond = 0;
    bottomLeftOfLevel = frame.bottomLeftOfLevel;
    widthBox = frame.widthBox;
    heightBox = frame.heightBox;

    static const ResourceLevelSource resources;
    const LevelFileSource& source = fileSource_ ? *fileSource_ : resources;
    const auto redTemplate = source.LoadTemplate("Prefab/RedDiamond");
    const auto blueTemplate = source.LoadTemplate("Prefab/BlueDiamond");

    const MapLayout layout = MapLayout::Walk(groundData, tileSetTemplates);
    Lockstep::LockstepPhysicsManager* physics = Lockstep::LockstepPhysicsManager::Current();
    auto centre = [&](int r, int c) {
        const FixedVector2 p = frame.CellCentre(r, c);
        return Engine::Vector3{p.X.ToFloat(), p.Y.ToFloat(), 0.0f};
    };
    auto bodyObject = [](const std::string& name, Physics::Body* body) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* component = object->AddComponent<Model::PhysicsBodyComponent>();
        component->SetBody(body);
        return component;
    };

    for (const MapLayout::Step& step : layout.steps) {
        if (const auto* tile = std::get_if<MapLayout::Tile>(&step)) {
            Engine::Instantiate(*tile->tile->tileTemplate, centre(tile->row, tile->col), Engine::Quaternion::Identity(),
                                &GetTransform());
        } else if (const auto* ground = std::get_if<MapLayout::GroundFlush>(&step)) {
            if (!physics)
                continue;
            const std::string name = "PhysicsBody Ground " + std::to_string(ground->row);
            Physics::Body* body = MapBodyBuilder::BuildGround(physics->World(), frame, *ground);
            body->SetUserData(Physics::UserData(name));
            Model::PhysicsBodyComponent* component = bodyObject(name, body);
            if (!physicsGround)
                physicsGround = component;
        } else if (const auto* river = std::get_if<MapLayout::RiverFlush>(&step)) {
            if (!physics)
                continue;
            Physics::Body* sensor = MapBodyBuilder::BuildRiverSensor(physics->World(), frame, *river);
            sensor->SetUserData(Physics::UserData("PhysicsBody River"));
            Model::PhysicsBodyComponent* component = bodyObject("PhysicsBody River", sensor);
            Engine::GameObject& object = component->GetGameObject();
            Model::River* piece = nullptr;
            if (river->closingTileId == 20)
                piece = object.GetOrAddComponent<Model::FireRiver>();
            else if (river->closingTileId == 14)
                piece = object.GetOrAddComponent<Model::WaterRiver>();
            else if (river->closingTileId == 16)
                piece = object.GetOrAddComponent<Model::ToxicRiver>();
            if (piece) {
                piece->physicsBody = component;
                piece->leftColIndex = river->col;
                piece->leftRowIndex = river->row;
                piece->rightColIndex = river->col + river->cellsRight;
                piece->rightRowIndex = river->row;
            }
            LockstepManager::SyncedSceneObject(&object);
            Physics::Body* bed = MapBodyBuilder::BuildRiverBed(physics->World(), frame, *river);
            bed->SetUserData(Physics::UserData("PhysicsBody Static River"));
            bodyObject("PhysicsBody Static River", bed);
        } else if (const auto* diamond = std::get_if<MapLayout::Diamond>(&step)) {
            const auto& diamondTemplate = diamond->red ? redTemplate : blueTemplate;
            if (diamond->red)
                totalRedDiamond += 1;
            else
                totalBlueDiamond += 1;
            if (!diamondTemplate)
                continue;
            Engine::GameObject* object = Engine::Instantiate(*diamondTemplate, centre(diamond->row, diamond->col),
                                                             Engine::Quaternion::Identity());
            if (!object)
                continue;
            if (auto* piece = object->GetComponent<Model::BaseObject>())
                listOfObj.push_back(piece);
            LockstepManager::SyncedSceneObject(object);
        }
    }
    Manager::Dbg::Trace("Map finish tick:" + std::to_string(LockstepManager::Ticks()) + " at time" +
                        LockstepManager::Time().ToString());
}

void LevelBase::StepCharacters()
{
    Manager::Dbg::Trace("Players tick:" + std::to_string(LockstepManager::Ticks()) + " at time" +
                        LockstepManager::Time().ToString());
    const LevelFrame frame = LevelFrame::Of(groundData.row, groundData.col);
    auto spawn = [&](const std::vector<int>& cell) {
        return cell.size() >= 2 ? frame.CellCentre(cell[0], cell[1]) : FixedVector2{};
    };
    const FixedVector2 firePosition = spawn(groundData.fire_position);
    const FixedVector2 waterPosition = spawn(groundData.water_position);
    lastPositionFire = ToVector3(firePosition);
    lastPositionWater = ToVector3(waterPosition);
    for (int i = 0; i < 2; ++i) {
        Player* player = PlayerAt(i);
        if (!player)
            continue;
        if (player->physicsBody && player->physicsBody->body) {
            player->physicsBody->body->SetPosition(player->isEmberkid ? firePosition : waterPosition);
            player->physicsBody->body->ApplyForceToCenter({FixedNumber::Zero, FixedNumber::FromInt(-5)});
        }
        player->ignoreUpdate = false;
    }
    if (Screens::CameraUI* hud = Hud(cameraUI)) {
        Screens::CameraUI::Show(hud->fireInfo, true);
        Screens::CameraUI::Show(hud->waterInfo, false);
        if (!IsSinglePlay()) {
            const Lockstep::LockstepPlayerInfo local = LockstepManager::LocalPlayer();
            for (int i = 0; i < 2; ++i)
                if (Player* player = PlayerAt(i); player && player->Owner().id == local.id) {
                    Screens::CameraUI::Show(hud->fireInfo, player->isEmberkid);
                    Screens::CameraUI::Show(hud->waterInfo, !player->isEmberkid);
                }
        }
    }

    TakeLivesAndHearts();
}

void LevelBase::TakeLivesAndHearts()
{
    const Rooms::Properties* properties = RoomProperties();
    const bool masterIsFire = properties && Manager::RoomVocabulary::MasterIsFire(*properties);
    if (const auto rh = RangedProperty("rh", 0, 3)) {
        liveOfRed = *rh;
        if (Screens::CameraUI* hud = Hud(cameraUI))
            hud->SetRedHeart(liveOfRed);
    }
    if (const auto bh = RangedProperty("bh", 0, 3)) {
        liveOfBlue = *bh;
        if (Screens::CameraUI* hud = Hud(cameraUI))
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
        if (Screens::CameraUI* hud = Hud(cameraUI))
            hud->SetRedHeart(liveOfRed);
        PayHearts(*fi, true, masterIsFire);
    }
    if (wi.value_or(0) >= 1) {
        liveOfBlue += *wi;
        if (Screens::CameraUI* hud = Hud(cameraUI))
            hud->SetBlueHeart(liveOfBlue);
        PayHearts(*wi, false, masterIsFire);
    }
}

void LevelBase::PayHearts(int hearts, bool fire, bool masterIsFire)
{
    if (Manager::RoomVocabulary::PlaysFire(IsMasterClient(), masterIsFire) != fire)
        return;
    // Gold is 0 until this device's read has completed, so an unread record is never charged.
    const int price = hearts * HEART_PRICE;
    if (gold <= price)
        return;
    gold -= price;
    WriteRecord(StoredProgress(), "hearts");
    if (roomClient_ && roomClient_->InRoom())
        roomClient_->SetCustomProperties(
            {{fire ? Manager::RoomKeys::FireItems : Manager::RoomKeys::WaterItems, Rooms::Value(std::int32_t{0})}});
}

void LevelBase::StepDoors()
{
    Manager::Dbg::Trace("Door init at time" + LockstepManager::Time().ToString());
    static const ResourceLevelSource resources;
    const LevelFileSource& source = fileSource_ ? *fileSource_ : resources;
    const LevelFrame frame = LevelFrame::Of(groundData.row, groundData.col);
    auto place = [&](const char* path, const std::vector<int>& cell) -> Engine::GameObject* {
        const auto doorTemplate = source.LoadTemplate(path);
        if (!doorTemplate || cell.size() < 2)
            return nullptr;
        return LockstepManager::SyncedInstantiate(*doorTemplate, frame.DoorPosition(cell[0], cell[1]),
                                                  FixedQuaternion::Identity());
    };
    if (Engine::GameObject* fire = place("Prefab/FireGate", groundData.fire_finish)) {
        fireDoor = fire->GetComponent<Model::FireDoor>();
        if (fireDoor)
            fireDoor->Init();
    }
    if (Engine::GameObject* water = place("Prefab/WaterGate", groundData.water_finish)) {
        waterDoor = water->GetComponent<Model::WaterDoor>();
        if (waterDoor)
            waterDoor->Init();
    }
}

// ---------------------------------------------------------------------------- object placer

bool LevelBase::JsonDataContainsKey(const Json::JsonValue& data, const std::string& key)
{
    return data.IsObject() && data.HasKey(key);
}

Model::Button* LevelBase::findButtonById(int objectId) const
{
    for (Model::Button* button : buttons)
        if (button && button->idObject == objectId)
            return button;
    return nullptr;
}

Lockstep::LockstepRoutine LevelBase::DrawObject()
{
    static const ResourceLevelSource resources;
    const LevelFileSource& source = fileSource_ ? *fileSource_ : resources;
    std::map<std::string, std::shared_ptr<Engine::Template>> templates;
    for (const char* path :
         {"Prefab/Cross", "Prefab/Checkout", "Prefab/Rock", "Prefab/Spike_1", "Prefab/Spike_2", "Prefab/Spike_3"})
        templates[path] = std::const_pointer_cast<Engine::Template>(source.LoadTemplate(path));

    ObjectPlacer placer(*this, source);

    Manager::Dbg::Trace("Buttons tick:" + std::to_string(LockstepManager::Ticks()) + " at time" +
                        LockstepManager::Time().ToString());
    try {
        const Json::JsonValue switches = objectData.At("button");
        for (std::size_t i = 0; i < switches.Size(); ++i)
            placer.PlaceSwitch(switches.At(i));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Level object file: ") + error.what());
        startError = error.what();
        co_return;
    }
    co_yield LockstepManager::DeltaTime();

    Manager::Dbg::Trace("Objects tick:" + std::to_string(LockstepManager::Ticks()) + " at time" +
                        LockstepManager::Time().ToString());
    try {
        const Json::JsonValue objects = objectData.At("object");
        for (std::size_t i = 0; i < objects.Size(); ++i)
            if (!placer.PlacePlatform(objects.At(i)))
                PlaceObject(objects.At(i), templates);
    } catch (const std::exception& error) {
        // A broken element stops the run; what was placed stays, the completion does not run.
        Engine::Log::Error(std::string("Level object file: ") + error.what());
        startError = error.what();
        co_return;
    }
    LockstepManager::SyncedStartRoutine(WaitTicks(10, [this] { OnPlaced(); }));
}

void LevelBase::PlaceObject(const Json::JsonValue& element,
                            const std::map<std::string, std::shared_ptr<Engine::Template>>& templates)
{
    const std::string type = element.GetText("type");
    const char* path = type == "check_out" ? "Prefab/Checkout"
                       : type == "rock"    ? "Prefab/Rock"
                       : type == "spike_1" ? "Prefab/Spike_1"
                       : type == "spike_2" ? "Prefab/Spike_2"
                       : type == "spike_3" ? "Prefab/Spike_3"
                       : type == "cross"   ? "Prefab/Cross"
                                           : nullptr;
    if (!path)
        return; // a type of the later placers, or unknown: skipped

    const FixedNumber L = bottomLeftOfLevel.X, B = bottomLeftOfLevel.Y, W = widthBox, H = heightBox;
    const auto [row, col] = LevelFiles::ReadCell(element.At("position"), groundData.row, groundData.col);
    const FixedNumber c = FixedNumber::FromInt(col);
    const FixedNumber r = FixedNumber::FromInt(groundData.row - 1 - row);
    FixedVector2 point;
    if (type == "rock") {
        point = {L + c * W, B + r * H};
    } else {
        const Json::JsonValue offset = element.At("offset");
        const FixedNumber dx = FixedNumber::FromFloat(offset.At(std::size_t{0}).AsFloat());
        const FixedNumber dy = FixedNumber::FromFloat(offset.At(std::size_t{1}).AsFloat());
        if (type == "check_out" || type == "cross")
            point = {L + (c + dx) * W, B + (r - dy) * H};
        else
            point = {L + (c + dx) * W, B + (r + dy) * H};
    }
    const auto found = templates.find(path);
    if (found == templates.end() || !found->second)
        element.Fail(std::string("template ") + path + " is missing");
    Engine::GameObject* object =
        LockstepManager::SyncedInstantiate(*found->second, ToVector3(point), FixedQuaternion::Identity(), true);
    if (!object)
        element.Fail(std::string("template ") + path + " could not be built");

    Model::BaseObject* piece = nullptr;
    if (type == "check_out") {
        piece = object->GetOrAddComponent<Model::Checkout>();
    } else if (type == "rock") {
        piece = object->GetOrAddComponent<Model::Rock>();
    } else if (type == "cross") {
        auto* cross = object->GetOrAddComponent<Model::Cross>();
        if (Model::PhysicsRevoluteJointComponent* joint = cross->joint.Get())
            joint->ComponentA =
                physicsGround ? Engine::MakeRef(&physicsGround->GetGameObject()) : Engine::Ref<Engine::GameObject>();
        piece = cross;
    } else {
        piece = object->GetOrAddComponent<Model::Spike>();
    }
    piece->idObject = element.GetInt("id");
    if (type == "rock" && JsonDataContainsKey(element, "friction"))
        ObjectPlacer::SetFriction(*piece, FixedNumber::FromFloat(element.GetFloat("friction")));
    piece->Setting();
    listOfObj.push_back(piece);
}

void LevelBase::SetTouchControlsEnabled(bool enabled) { Touch::TouchControls::Main().SetEnabled(enabled); }

void LevelBase::OnPlaced()
{
    isPlaced = true;
    placedTick = LockstepManager::Ticks();
    Touch::TouchControls& controls = Touch::TouchControls::Main();
    controls.EnableAll();
    if (!IsSinglePlay()) {
        controls.Disable("switchButton");
    } else if (auto* toggle = controls.Get<Touch::TouchToggle>("switchButton"); toggle && toggleToken_ < 0) {
        // Hooked once per level scene; a second placer run after a restart keeps the one hook.
        toggleToken_ = toggle->AddChangeHandler([this](Touch::TouchToggle& changed) { HandleToggle(changed.IsOn()); });
    }
    if (Screens::CommonDialog* dialog = Screens::CommonDialog::Instance())
        dialog->HideLoading();
    if (groundData.guide >= 0) {
        controls.DisableAll();
        if (Screens::CameraUI* hud = Hud(cameraUI))
            hud->ShowGuide(true, groundData.guide);
    }
}

// ---------------------------------------------------------------------------- per tick

void LevelBase::OnLockstepUpdate()
{
    std::optional<Model::PlayerInfo> due;
    const std::optional<ReviveQueue::Countdown> countdown = queueDeadPlayers.Step(LockstepManager::Ticks(), due);
    if (countdown) {
        Manager::Dbg::Trace("Revive countdown:" + std::to_string(countdown->seconds) +
                            " tick:" + std::to_string(LockstepManager::Ticks()));
        Manager::Dbg::Trace("Revive of player:" + std::to_string(countdown->player.id));
        const bool mine = countdown->player.id == LockstepManager::LocalPlayer().id;
        Screens::CameraUI* hud = Hud(cameraUI);
        if (hud && mine) {
            hud->ShowHolderRevive(true);
            hud->SetTextRevive(countdown->seconds);
        }
        if (due) {
            LockstepManager::InitPlayer(due->playerInfo, due->isFire, due->position, due->rotation);
            if (hud && mine)
                hud->ShowHolderRevive(false);
        }
    }

    if (fireDoor && waterDoor && fireDoor->isOpen && waterDoor->isOpen && !isFinishLevel) {
        isFinishLevel = true;
        Player* first = PlayerAt(0);
        Player* second = PlayerAt(1);
        Player* fire = first && first->isEmberkid ? first : second;
        Player* water = fire == first ? second : first;
        if (fire && water) {
            auto doorPosition = [](Model::BaseObject* door) {
                return door->physicsBody && door->physicsBody->body ? door->physicsBody->body->Position()
                                                                    : Physics::PhysicsVector2{};
            };
            fire->Finish(doorPosition(fireDoor));
            water->Finish(doorPosition(waterDoor));
        }
        Complete();
    }
}

void LevelBase::Complete()
{
    LockstepManager::SyncedStartRoutine(WaitTicks(FINISH_DELAY_TICKS, [this] {
        if (!IsMasterClient())
            return;
        if (roomClient_ && roomClient_->InRoom())
            roomClient_->SetCustomProperties({{"l", Rooms::Value(static_cast<std::int32_t>(levelId + 1))}});
        LockstepManager::EndSimulation();
    }));
}

void LevelBase::SetCollectedRed(int value)
{
    collectedRedDiamond = value;
    if (value == totalRedDiamond && fireDoor)
        fireDoor->CollectEnough();
    if (Screens::CameraUI* hud = Hud(cameraUI))
        hud->SetRedDiamond(value, totalRedDiamond);
}

void LevelBase::SetCollectedBlue(int value)
{
    collectedBlueDiamond = value;
    if (value == totalBlueDiamond && waterDoor)
        waterDoor->CollectEnough();
    if (Screens::CameraUI* hud = Hud(cameraUI))
        hud->SetBlueDiamond(value, totalBlueDiamond);
}

void LevelBase::SaveStateToRevive(const Lockstep::LockstepPlayerInfo& player, bool isFire)
{
    int& lives = isFire ? liveOfRed : liveOfBlue;
    const bool revives = queueDeadPlayers.SaveStateToRevive(player, isFire, lives, LockstepManager::Ticks(),
                                                            isFire ? lastPositionFire : lastPositionWater);
    if (Screens::CameraUI* hud = Hud(cameraUI))
        isFire ? hud->SetRedHeart(lives) : hud->SetBlueHeart(lives);
    Manager::Dbg::Trace(std::string("SaveStateToRevive isFire:") + (isFire ? "true" : "false") +
                        " lives:" + std::to_string(lives) + " tick:" + std::to_string(LockstepManager::Ticks()));
    if (!revives)
        LockstepManager::EndSimulation();
}

// ---------------------------------------------------------------------------- ends

void LevelBase::OnLockstepEnded()
{
    isEnded = true;
    Manager::Dbg::Trace("OnLockstepEnded");
    if (isOtherPlayerOut)
        return;
    Screens::CameraUI* hud = Hud(cameraUI);
    if (!hud)
        return;
    if (!IsSinglePlay() && (!roomClient_->InRoom() || roomClient_->CurrentRoom()->PlayerCount() != 2))
        return;
    if (!isFinishLevel) {
        Screens::LevelAnalytics::LogLevelEnd(LevelName() + "_Fail");
        Model::PieceSound::PlayOnce(&Manager::SoundPool::gameOver);
        const char* reason = isRequestRestart ? "Player request to restart"
                             : IsSinglePlay() ? "Player has die"
                                              : "Player has died";
        hud->ShowGameOver(true, "Game Over", reason, "");
        return;
    }
    Screens::LevelAnalytics::LogLevelEnd(LevelName() + "_Success");
    if (IsMasterClient())
        SaveWinProgress();
    if (levelId + 1 > 19) {
        if (Screens::CommonDialog* dialog = Screens::CommonDialog::Instance()) {
            dialog->ClearAllAction();
            dialog->SetTitleAndContent("Alert", "You finished all levels. Please wait for new levels coming soon");
            dialog->OnOkAction = [dialog, hud] {
                dialog->ClearAllAction();
                hud->OnBtnLeaveRoomClick();
            };
            dialog->Active(Screens::TypeDialog::Notification);
        }
        return;
    }
    Model::PieceSound::PlayOnce(&Manager::SoundPool::finish1);
    hud->ShowGameOver(true, "Congratulations", "You finish this level", "If you like game, please give us feedback");
}

void LevelBase::SaveWinProgress()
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

void LevelBase::OnLockstepPaused()
{
    Manager::Dbg::Trace("OnLockstepPaused");
    Screens::CameraUI* hud = Hud(cameraUI);
    if (!hud || !hud->holderDesync.Get())
        return;
    Screens::CameraUI::Show(hud->holderDesync, true);
    Screens::CameraUI::Show(hud->btnPause, false);
    hud->SetTextDesync("It's something wrong in game.\n Back to menu");
    Screens::LevelAnalytics::LogLevelEnd("Online_" + std::to_string(levelId + 1) + "_DeSynced");
}

void LevelBase::OnLockstepPlayerLeft(int)
{
    Screens::CameraUI* hud = Hud(cameraUI);
    if (!hud || !hud->holderDesync.Get())
        return;
    Screens::CameraUI::Show(hud->holderDesync, true);
    Screens::CameraUI::Show(hud->btnPause, false);
    hud->SetTextDesync("Other player disconnected.\n Back to menu");
    isOtherPlayerOut = true;
    LockstepManager::EndSimulation();
    Screens::LevelAnalytics::LogLevelEnd("Online_" + std::to_string(levelId + 1) + "_OtherPlayerOut");
}

// ---------------------------------------------------------------------------- restart and view

void LevelBase::HandleActionAtTick(int, uint8_t) { LockstepManager::SyncedStartRoutine(Restart()); }

Lockstep::LockstepRoutine LevelBase::Restart()
{
    co_yield LockstepManager::DeltaTime();
    for (Model::Button* button : buttons)
        if (button)
            LockstepManager::SyncedDestroy(&button->GetGameObject());
    buttons.clear();
    for (Model::BaseObject* piece : listOfObj)
        if (piece)
            LockstepManager::SyncedDestroy(&piece->GetGameObject());
    listOfObj.clear();
    co_yield LockstepManager::DeltaTime() * int64_t{10};
    LockstepManager::SyncedStartRoutine(DrawObject());
}

void LevelBase::SetViewMode(bool follow)
{
    if (cameraController)
        cameraController->SetCameraFollowsPlayer(follow);
}

void LevelBase::startReady()
{
    if (IsSinglePlay()) {
        EmberkidReady();
        TidelassReady();
        return;
    }
    const bool isFire = Manager::RoomVocabulary::LocalPlaysFire(*roomClient_);
    roomClient_->Call(isFire ? "EmberkidReady" : "TidelassReady", Rooms::CallTarget::All);
}

void LevelBase::EmberkidReady()
{
    isReadyFire = true;
    if (Screens::CameraUI* hud = Hud(cameraUI))
        hud->CheckReadyFire(true);
}

void LevelBase::TidelassReady()
{
    isReadyWater = true;
    if (Screens::CameraUI* hud = Hud(cameraUI))
        hud->CheckReadyWater(true);
}

void LevelBase::RequestRestart()
{
    if (roomClient_ && roomClient_->InRoom())
        roomClient_->Call("SetRequestRestart", Rooms::CallTarget::All);
    if (IsSinglePlay())
        isRequestRestart = true;
    LockstepManager::EndSimulation();
}

void LevelBase::SendMsgToOthers(const std::string& text)
{
    const std::string name = roomClient_ ? roomClient_->NickName() : std::string();
    ChatReceived(name, text);
    if (roomClient_ && roomClient_->InRoom() && !IsSinglePlay())
        roomClient_->Call("ChatReceived", Rooms::CallTarget::Others, {Rooms::Value(name), Rooms::Value(text)});
}

void LevelBase::ChatReceived(const std::string& playerName, const std::string& line)
{
    if (Screens::CameraUI* hud = Hud(cameraUI))
        hud->PushLastMessage(playerName + ": " + line + "\n");
}

void LevelBase::Start()
{
    if (!roomClient_)
        return;
    // Calls are taken only from players of this room, and a ready mark only from the player of
    // that role; the chat line shows the sender as the room service knows it, never a name from
    // the payload.
    receivers_.push_back(roomClient_->AddReceiver(
        "EmberkidReady", [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>&) {
            if (SenderPlays(call.sender, true))
                EmberkidReady();
        }));
    receivers_.push_back(roomClient_->AddReceiver(
        "TidelassReady", [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>&) {
            if (SenderPlays(call.sender, false))
                TidelassReady();
        }));
    receivers_.push_back(roomClient_->AddReceiver(
        "SetRequestRestart", [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>&) {
            if (RoomPlayer(call.sender))
                isRequestRestart = true;
        }));
    receivers_.push_back(roomClient_->AddReceiver(
        "ChatReceived", [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>& arguments) {
            const Rooms::Player* sender = RoomPlayer(call.sender);
            if (sender && arguments.size() >= 2 && arguments[1].AsText())
                ChatReceived(sender->nickName, *arguments[1].AsText());
        }));
}

const Rooms::Player* LevelBase::RoomPlayer(std::int32_t number) const
{
    const Rooms::Room* room = roomClient_ ? roomClient_->CurrentRoom() : nullptr;
    return room ? room->FindPlayer(number) : nullptr;
}

bool LevelBase::SenderPlays(std::int32_t number, bool fire) const
{
    const Rooms::Player* player = RoomPlayer(number);
    const Rooms::Properties* properties = RoomProperties();
    if (!player || !properties)
        return false;
    if (Manager::RoomVocabulary::PlaysFire(*player, *properties) == fire)
        return true;
    Engine::Log::Warning(std::string("LevelBase: ") + (fire ? "EmberkidReady" : "TidelassReady") + " from player " +
                         std::to_string(number) + ", who does not play that character, is ignored");
    return false;
}

void LevelBase::HandleToggle(bool isOn)
{
    if (Player* first = PlayerAt(0))
        first->control = isOn;
    if (Player* second = PlayerAt(1))
        second->control = !isOn;
    if (Screens::CameraUI* hud = Hud(cameraUI)) {
        Screens::CameraUI::Show(hud->fireInfo, isOn);
        Screens::CameraUI::Show(hud->waterInfo, !isOn);
    }
    Model::PieceSound::PlayOnce(&Manager::SoundPool::switchPlayer);
}

} // namespace Brenso::Game::Level
