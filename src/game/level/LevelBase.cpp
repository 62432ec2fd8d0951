/*
 * Carries one level from waking to its end panel: loads the level's files, starts the lockstep
 * routines that draw the map and the pieces, then steps revives and checks the two exit doors on
 * each tick. Control comes in through the scene callbacks, the LockstepManager callbacks and the
 * room calls registered in Start. Awake has to run first, because it publishes the pointers by
 * which pieces, HUD and lockstep manager reach the level and measures the view the camera
 * controller works from. Changes to the simulation go through LockstepManager, while HUD, dialogs
 * and music are presentation and are skipped when their object is absent. The flags isFinishLevel,
 * isRequestRestart and isOtherPlayerOut gather the outcome, and OnLockstepEnded turns them into
 * the right panel.
 */
#include "game/level/LevelBase.h"

#include <chrono>
#include <cmath>
#include <random>

#include "game/level/CameraController.h"
#include "game/level/MapBuilder.h"
#include "game/level/PiecePlacement.h"
#include "game/level/ResourceLevelSource.h"
#include "game/model/ExitDoor.h"
#include "game/model/NodeObject.h"
#include "game/model/PieceSound.h"
#include "game/model/Player.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/rooms/MatchRoom.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CameraUI.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/LevelAnalytics.h"
#include "game/services/Dbg.h"
#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "game/services/SoundPool.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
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
using Manager::GameConfig;
using Manager::MatchRoom;
} // namespace

// ---------------------------------------------------------------------------- waking

void LevelBase::Awake()
{
    instance_ = this;
    Model::PieceLevel::SetInstance(this);
    buttons.clear();
    listOfObj.clear();
    queueDeadPlayers.Clear();
    // Without a tagged camera that carries a ToolkitCamera, the view sizes and the zoom keep the
    // values they already had.
    const std::vector<Engine::GameObject*> cameras = Engine::GameObject::FindWithTag("MainCamera");
    if (Toolkit::ToolkitCamera* camera =
            cameras.empty() ? nullptr : cameras.front()->GetComponent<Toolkit::ToolkitCamera>()) {
        zoomFactor_ = camera->ZoomFactor();
        // World size is pixels divided by pixels per metre, and the width follows the screen's
        // aspect. With a native height of 960, 100 pixels per metre and zoom 1 the view is 9.6
        // high; on a 1920 x 1080 screen it is 960 / 1080 * 1920 / 100, about 17.07 wide.
        const float nativeHeight = static_cast<float>(camera->nativeResolutionHeight);
        const float pixels = camera->orthographicPixelsPerMeter * zoomFactor_;
        orgCameraHeight = nativeHeight / pixels;
        orgCameraWidth = (nativeHeight / static_cast<float>(Engine::Application::ScreenHeight())) *
                         static_cast<float>(Engine::Application::ScreenWidth()) / pixels;
    }
    cameraHeight = orgCameraHeight;
    cameraWidth = orgCameraWidth;
    tileSetTemplates.clear();
    // A material that is already set is kept. When the shader is not found the material stays null
    // instead of being built around a null shader.
    if (!lineMaterial)
        if (std::shared_ptr<Render::Shader> unlit = Render::Shader::Find("Brenso/Unlit"))
            lineMaterial = std::make_shared<Render::Material>(std::move(unlit));
    LockstepManager::SetLevelLink(this);
    Screens::CameraUI::SetLevel(this);
    AwakeEvent();
}

// Picks line widths by screen height, so lines keep a similar weight on denser screens. A height
// of 1080 gives a line of 18 and a rope of 9; at 640 or below lineWidth keeps the value it came
// with.
void LevelBase::AwakeEvent()
{
    const int height = Engine::Application::ScreenHeight();
    if (height > 1500)
        lineWidth = 30;
    else if (height > 1280)
        lineWidth = 24;
    else if (height > 640)
        lineWidth = 18;
    // Dividing by 2.0 and rounding keeps the half that integer division would drop: a lineWidth of
    // 15 gives a rope of 8, not 7.
    ropeWidth = height > 1500 ? 15 : static_cast<int>(std::lround(lineWidth / 2.0));
}

void LevelBase::OnDisable()
{
    // A token of -1 means no handler is hooked. The handler captures this level, while the toggle
    // belongs to the shared touch controls, so it must be taken off before the level goes;
    // resetting the token lets OnPlaced hook it again.
    if (toggleToken_ >= 0)
        if (auto* toggle = Touch::TouchControls::Main().Get<Touch::TouchToggle>("switchButton"))
            toggle->RemoveChangeHandler(toggleToken_);
    toggleToken_ = -1;
}

void LevelBase::OnDestroy()
{
    tileSetTemplates.clear();
    // Another level may have woken and put itself here before this one is destroyed, so the
    // pointer is cleared only while it still names this object.
    if (instance_ == this)
        instance_ = nullptr;
    if (Model::PieceLevel::Instance() == this)
        Model::PieceLevel::SetInstance(nullptr);
    LockstepManager::SetLevelLink(nullptr);
    if (Screens::CameraUI::Level() == this)
        Screens::CameraUI::SetLevel(nullptr);
    // The receivers added in Start capture this level, so none may stay registered after it is
    // gone.
    for (Rooms::Subscription& subscription : receivers_)
        subscription.Cancel();
    roomExit_.Stop();
}

Engine::Color LevelBase::PieceColor(Model::TypeColor color) const
{
    switch (color) {
    case Model::TypeColor::Purple:
        return color1;
    case Model::TypeColor::Green:
        return color2;
    case Model::TypeColor::White:
        return color3;
    case Model::TypeColor::Red:
        return color4;
    case Model::TypeColor::Blue:
        return color5;
    case Model::TypeColor::Yellow:
        return color6;
    }
    // Reached only by a value outside the cases above. TypeColor::White does not come here: it
    // returns color3, which need not be plain white.
    return Engine::Color::White();
}

// Updates the level's idea of the visible size only; the camera's own zoom is set separately by
// CameraController, and the two must be given the same value. A larger zoom shows less: a view 16
// wide at zoom 1 is 10 wide at 1.6. The value is a divisor and must not be zero.
void LevelBase::SetZoomFactor(float value)
{
    zoomFactor_ = value;
    cameraWidth = orgCameraWidth / value;
    cameraHeight = orgCameraHeight / value;
}

// While either character is missing this returns the last midpoint computed, so a caller still
// gets a usable place to look at.
Engine::Vector3 LevelBase::MidOfPlayer()
{
    Engine::GameObject* a = refPlayerList[0].Get();
    Engine::GameObject* b = refPlayerList[1].Get();
    if (a && b)
        return MidOfPlayer(a->GetTransform().Position(), b->GetTransform().Position());
    return midOfPlayer_;
}

// Also stores the result, which the overload without arguments falls back on. The z is 0, so a
// camera has to supply its own depth.
Engine::Vector3 LevelBase::MidOfPlayer(Engine::Vector3 a, Engine::Vector3 b)
{
    midOfPlayer_ = {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, 0.0f};
    return midOfPlayer_;
}

// The HUD assigned in the scene wins over the global one. The result can be null, which is why
// callers test it each time.
Screens::CameraUI* LevelBase::Hud() const { return cameraUI.Get() ? cameraUI.Get() : Screens::CameraUI::Instance(); }

// ---------------------------------------------------------------------------- the manager's link

void LevelBase::ResetPlayerList() { refPlayerList = {}; }

// An index other than 0 or 1 is ignored.
void LevelBase::SetPlayerEntry(int index, Engine::GameObject* character)
{
    if (index >= 0 && index < 2)
        refPlayerList[static_cast<std::size_t>(index)] = Engine::MakeRef(character);
}

// An empty control leaves the player's present control flag as it was; only the role is written.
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

// The index is used unchecked, so it must be 0 or 1. Null means that the entry is empty or that
// its object has no Player.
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
    // Started as an ordinary routine rather than a synced one, so reading the record takes no part
    // in the simulation.
    StartRoutine(progress.ReadRecord());

    if (Engine::GameObject* cameraObject = Engine::GameObject::FindWithTag("MainCamera").empty()
                                               ? nullptr
                                               : Engine::GameObject::FindWithTag("MainCamera").front()) {
        // Init reads the view sizes measured in Awake and sets the starting zoom and position.
        cameraController = cameraObject->GetComponent<CameraController>();
        if (cameraController)
            cameraController->Init();
    }

    // Without room properties there is no level to choose, so the start ends here quietly: no
    // files are read, no map is drawn and no error is shown.
    const Rooms::Properties* properties = MatchRoom::Properties();
    if (!properties || properties->empty())
        return;
    const std::optional<int> l = MatchRoom::IntProperty("l");
    // "l" comes from a peer: only a level that exists is started.
    if (!l || *l < 0 || *l >= GameConfig::MAX_LEVEL) {
        FailStart("room property \"l\" is not a level index 0.." + std::to_string(GameConfig::MAX_LEVEL - 1));
        return;
    }
    levelId = *l;
    try {
        // The room counts levels from 0 and the files from 1, so an "l" of 0 loads the files of
        // level "1". Loading reports trouble by throwing, which becomes a notice to the player
        // here.
        LoadData(std::to_string(levelId + 1));
    } catch (const std::exception& error) {
        FailStart(error.what());
        return;
    }
    // Set before the map routine starts. HandleActionAtTick looks at neither the tick nor the
    // code, so whatever action arrives restarts the pieces.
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
    // Of the 100 possible draws, 34 give track 0 (0, 3, up to 99) and 33 give each of the other
    // two.
    const int index = std::uniform_int_distribution<int>(0, 99)(random) % 3;
    Engine::Log::Info("index:" + std::to_string(index));
    const Audio::ClipPtr tracks[] = {pool->musicInGameAdventure, pool->musicInGameAdventure2,
                                     pool->musicInGameAdventure3};
    // With music switched off the track is still started, at volume 0, rather than left out.
    player->PlayMusic(tracks[index], musicOn ? GameConfig::MAX_VALUE_MUSIC : 0.0f, true);
}

// Made on first use and then shared, so a change to the returned material shows on everything
// drawn with it.
std::shared_ptr<Render::Material> LevelBase::RopeMaterial()
{
    if (!ropeMaterial)
        ropeMaterial = std::make_shared<Render::Material>(Render::Shader::Find("Brenso/Unlit"));
    return ropeMaterial;
}

// Labels the level for analytics, counted from 1: levelId 0 in single play gives "Offline_1".
std::string LevelBase::LevelName() const
{
    return std::string(MatchRoom::IsSinglePlay() ? "Offline_" : "Online_") + std::to_string(levelId + 1);
}

void LevelBase::FailStart(const std::string& problem)
{
    // Recorded and logged before the dialog is looked up, so the problem is kept even where no
    // dialog exists.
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
        if (Screens::CameraUI* hud = Hud())
            hud->OnBtnLeaveRoomClick();
    };
    dialog->Active(Screens::TypeDialog::Notification);
}

// A source set on the level takes precedence; otherwise one resource source, built on the first
// call, serves every level.
const LevelFileSource& LevelBase::FileSource()
{
    static const ResourceLevelSource resources;
    return fileSource_ ? *fileSource_ : resources;
}

void LevelBase::LoadData(const std::string& id)
{
    // Everything is loaded into a local first. If loading throws, the members still hold their
    // earlier data instead of a mixture of two levels.
    LevelFiles files = LevelFiles::Load(id, FileSource());
    groundData = std::move(files.groundData);
    objectData = std::move(files.objectData);
    tileSetData = std::move(files.tileSetData);
    tileSetTemplates = std::move(files.tileSetTemplates);
}

// ---------------------------------------------------------------------------- map and pieces

Lockstep::LockstepRoutine LevelBase::DrawMap() { return MapBuilder::DrawMap(*this); }

// Kept apart from DrawMap so that Restart can place the pieces again while the map stays.
Lockstep::LockstepRoutine LevelBase::DrawObject() { return PiecePlacement::DrawObject(*this); }

// A value that is not an object answers false and is never asked for a key.
bool LevelBase::JsonDataContainsKey(const Json::JsonValue& data, const std::string& key)
{
    return data.IsObject() && data.HasKey(key);
}

// Searches in list order and skips null entries. With duplicate ids the first button wins; null
// means no button has the id.
Model::Button* LevelBase::findButtonById(int objectId) const
{
    for (Model::Button* button : buttons)
        if (button && button->idObject == objectId)
            return button;
    return nullptr;
}

void LevelBase::SetTouchControlsEnabled(bool enabled) { Touch::TouchControls::Main().SetEnabled(enabled); }

void LevelBase::OnPlaced()
{
    isPlaced = true;
    placedTick = LockstepManager::Ticks();
    Touch::TouchControls& controls = Touch::TouchControls::Main();
    // Everything is enabled first and the exceptions are taken away afterwards; the reverse order
    // would bring the switch button back in an online match, where each player steers one
    // character.
    controls.EnableAll();
    if (!MatchRoom::IsSinglePlay()) {
        controls.Disable("switchButton");
    } else if (auto* toggle = controls.Get<Touch::TouchToggle>("switchButton"); toggle && toggleToken_ < 0) {
        // Hooked once per level scene; a second placer run after a restart keeps the one hook.
        toggleToken_ = toggle->AddChangeHandler([this](Touch::TouchToggle& changed) { HandleToggle(changed.IsOn()); });
    }
    if (Screens::CommonDialog* dialog = Screens::CommonDialog::Instance())
        dialog->HideLoading();
    // A negative guide means the level has none. This has to follow EnableAll above, so that the
    // controls are off while the guide is showing.
    if (groundData.guide >= 0) {
        controls.DisableAll();
        if (Screens::CameraUI* hud = Hud())
            hud->ShowGuide(true, groundData.guide);
    }
}

// ---------------------------------------------------------------------------- per tick

void LevelBase::OnLockstepUpdate()
{
    std::optional<Model::PlayerInfo> due;
    // Step returns a countdown while a revive is pending and hands back through due the player to
    // bring back, which is acted on only together with a countdown.
    const std::optional<ReviveQueue::Countdown> countdown = queueDeadPlayers.Step(LockstepManager::Ticks(), due);
    if (countdown) {
        Manager::Dbg::Trace("Revive countdown:" + std::to_string(countdown->seconds) +
                            " tick:" + std::to_string(LockstepManager::Ticks()));
        Manager::Dbg::Trace("Revive of player:" + std::to_string(countdown->player.id));
        // Decides only what this player's HUD shows. InitPlayer below must not depend on it, since
        // every machine has to bring the character back in its own simulation.
        const bool mine = countdown->player.id == LockstepManager::LocalPlayer().id;
        Screens::CameraUI* hud = Hud();
        if (hud && mine) {
            hud->ShowHolderRevive(true);
            hud->SetTextRevive(countdown->seconds);
        }
        if (due) {
            LockstepManager::InitPlayer(due->playerInfo, due->isFire, due->position, due->rotation);
            // On the tick of the revive the holder was just shown again above, so hiding it has to
            // come after.
            if (hud && mine)
                hud->ShowHolderRevive(false);
        }
    }

    // Both doors must be open on the same tick. Setting isFinishLevel at once keeps later ticks,
    // with the doors still open, from finishing the level again.
    if (fireDoor && waterDoor && fireDoor->isOpen && waterDoor->isOpen && !isFinishLevel) {
        isFinishLevel = true;
        Player* first = PlayerAt(0);
        Player* second = PlayerAt(1);
        // Entries may be in either order: when the first character is not the Emberkid, the second
        // is taken as fire and the first as water. If either is missing, the finishing moves are
        // skipped but the level still completes.
        Player* fire = first && first->isEmberkid ? first : second;
        Player* water = fire == first ? second : first;
        if (fire && water) {
            // A door without a physics body yields a default vector instead of a null access.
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
    // The delay is counted in ticks, leaving the characters time to finish before the end panel.
    // Only the master client goes on to store the next level and end the simulation, so the room
    // property has a single writer.
    LockstepManager::SyncedStartRoutine(waitTime(FINISH_DELAY_TICKS, [this] {
        if (!MatchRoom::IsMasterClient())
            return;
        // The stored index is already the next level: finishing levelId 4 stores 5, which
        // OnLockstepStart turns into the files of level "6".
        if (Rooms::RoomClient& room = MatchRoom::Client(); room.InRoom())
            room.SetCustomProperties({{"l", Rooms::Value(static_cast<std::int32_t>(levelId + 1))}});
        LockstepManager::EndSimulation();
    }));
}

void LevelBase::SetCollectedRed(int value)
{
    collectedRedDiamond = value;
    // Equality makes the door react on the step that reaches the total: with five diamonds the
    // call with 5 notifies it, while 4 does not.
    if (value == totalRedDiamond && fireDoor)
        fireDoor->CollectEnough();
    if (Screens::CameraUI* hud = Hud())
        hud->SetRedDiamond(value, totalRedDiamond);
}

void LevelBase::SetCollectedBlue(int value)
{
    collectedBlueDiamond = value;
    // The same rule as for red, with the blue total and the water door.
    if (value == totalBlueDiamond && waterDoor)
        waterDoor->CollectEnough();
    if (Screens::CameraUI* hud = Hud())
        hud->SetBlueDiamond(value, totalBlueDiamond);
}

void LevelBase::SaveStateToRevive(const Lockstep::LockstepPlayerInfo& player, bool isFire)
{
    // Refers to the level's own counter, not a copy, so the hearts drawn below show the count as
    // it stands after the queue has handled the death.
    int& lives = isFire ? liveOfRed : liveOfBlue;
    const bool revives = queueDeadPlayers.SaveStateToRevive(player, isFire, lives, LockstepManager::Ticks(),
                                                            isFire ? lastPositionFire : lastPositionWater);
    if (Screens::CameraUI* hud = Hud())
        isFire ? hud->SetRedHeart(lives) : hud->SetBlueHeart(lives);
    Manager::Dbg::Trace(std::string("SaveStateToRevive isFire:") + (isFire ? "true" : "false") +
                        " lives:" + std::to_string(lives) + " tick:" + std::to_string(LockstepManager::Ticks()));
    // When the queue refuses a revive the run is over. Unless the doors had already finished the
    // level, OnLockstepEnded then shows the game over panel.
    if (!revives)
        LockstepManager::EndSimulation();
}

// ---------------------------------------------------------------------------- ends

void LevelBase::OnLockstepEnded()
{
    isEnded = true;
    Manager::Dbg::Trace("OnLockstepEnded");
    // OnLockstepPlayerLeft has already put up its own message, which an end panel would cover.
    if (isOtherPlayerOut)
        return;
    Screens::CameraUI* hud = Hud();
    if (!hud)
        return;
    Rooms::RoomClient& room = MatchRoom::Client();
    // The end panel shows while both players of the match are in the room; a third player of a
    // larger room does not count.
    if (!MatchRoom::IsSinglePlay() &&
        (!room.InRoom() || Manager::RoomVocabulary::MatchPlayers(*room.CurrentRoom()).size() != 2))
        return;
    if (!isFinishLevel) {
        Screens::LevelAnalytics::LogLevelEnd(LevelName() + "_Fail");
        Model::PieceSound::PlayOnce(&Manager::SoundPool::gameOver);
        // A restart request is tested first, so it names the reason even if a character has also
        // died.
        const char* reason = isRequestRestart            ? "Player request to restart"
                             : MatchRoom::IsSinglePlay() ? "Player has die"
                                                         : "Player has died";
        hud->ShowGameOver(true, "Game Over", reason, "");
        return;
    }
    Screens::LevelAnalytics::LogLevelEnd(LevelName() + "_Success");
    // Progress is saved by the master client alone, and only on the success path.
    if (MatchRoom::IsMasterClient())
        progress.SaveWinProgress(levelId);
    // levelId counts from 0, so with a MAX_LEVEL of 30 the last level is 29. There is no next
    // level to offer, so a notice leading back out replaces the success panel.
    if (levelId + 1 >= GameConfig::MAX_LEVEL) {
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

void LevelBase::OnLockstepPaused()
{
    Manager::Dbg::Trace("OnLockstepPaused");
    Screens::CameraUI* hud = Hud();
    // Without the holder there is nowhere to show the message, and the analytics entry is skipped
    // as well.
    if (!hud || !hud->holderDesync.Get())
        return;
    Screens::CameraUI::Show(hud->holderDesync, true);
    Screens::CameraUI::Show(hud->btnPause, false);
    hud->SetTextDesync("It's something wrong in game.\n Back to menu");
    Screens::LevelAnalytics::LogLevelEnd("Online_" + std::to_string(levelId + 1) + "_DeSynced");
}

void LevelBase::OnLockstepPlayerLeft(int)
{
    Screens::CameraUI* hud = Hud();
    if (!hud || !hud->holderDesync.Get())
        return;
    Screens::CameraUI::Show(hud->holderDesync, true);
    Screens::CameraUI::Show(hud->btnPause, false);
    hud->SetTextDesync("Other player disconnected.\n Back to menu");
    // Must be set before EndSimulation, because OnLockstepEnded reads it to leave this message in
    // place.
    isOtherPlayerOut = true;
    LockstepManager::EndSimulation();
    Screens::LevelAnalytics::LogLevelEnd("Online_" + std::to_string(levelId + 1) + "_OtherPlayerOut");
}

// ---------------------------------------------------------------------------- restart and view

void LevelBase::HandleActionAtTick(int, uint8_t) { LockstepManager::SyncedStartRoutine(Restart()); }

// Replaces the pieces and leaves the map alone. As a lockstep routine it waits by yielding
// simulation time, so its steps fall on the same ticks on every machine.
Lockstep::LockstepRoutine LevelBase::Restart()
{
    co_yield LockstepManager::DeltaTime();
    for (Model::Button* button : buttons)
        if (button)
            LockstepManager::SyncedDestroy(&button->GetGameObject());
    // Cleared together with the destruction, so that findButtonById and a later restart never meet
    // pointers to destroyed pieces.
    buttons.clear();
    for (Model::BaseObject* piece : listOfObj)
        if (piece)
            LockstepManager::SyncedDestroy(&piece->GetGameObject());
    listOfObj.clear();
    // Ten ticks separate the removal from the new placement, which keeps old and new pieces from
    // overlapping.
    co_yield LockstepManager::DeltaTime() * int64_t{10};
    LockstepManager::SyncedStartRoutine(DrawObject());
}

// Does nothing until OnLockstepStart has found a camera controller.
void LevelBase::SetViewMode(bool follow)
{
    if (cameraController)
        cameraController->SetCameraFollowsPlayer(follow);
}

void LevelBase::startReady()
{
    // In single play one person steers both characters, so both are marked ready at once.
    if (MatchRoom::IsSinglePlay()) {
        EmberkidReady();
        TidelassReady();
        return;
    }
    Rooms::RoomClient& room = MatchRoom::Client();
    const bool isFire = Manager::RoomVocabulary::LocalPlaysFire(room);
    // Nothing is marked directly here. The mark is made by the receiver registered in Start, which
    // first checks that the sender plays that role.
    room.Call(isFire ? "EmberkidReady" : "TidelassReady", Rooms::CallTarget::All);
}

void LevelBase::EmberkidReady()
{
    isReadyFire = true;
    if (Screens::CameraUI* hud = Hud())
        hud->CheckReadyFire(true);
}

void LevelBase::TidelassReady()
{
    isReadyWater = true;
    if (Screens::CameraUI* hud = Hud())
        hud->CheckReadyWater(true);
}

void LevelBase::RequestRestart()
{
    if (Rooms::RoomClient& room = MatchRoom::Client(); room.InRoom())
        room.Call("SetRequestRestart", Rooms::CallTarget::All);
    // Single play sets the flag itself instead of relying on the room call. Both ways come before
    // EndSimulation, since OnLockstepEnded uses the flag to choose the reason it shows.
    if (MatchRoom::IsSinglePlay())
        isRequestRestart = true;
    LockstepManager::EndSimulation();
}

void LevelBase::SendMsgToOthers(const std::string& text)
{
    Rooms::RoomClient& room = MatchRoom::Client();
    std::string name = room.NickName();
    // A player without an alias still gets a name on the line: the character they steer.
    if (name.empty()) {
        // The first character being steered, or absent, gives "Emberkid"; otherwise the local
        // player must be steering the second.
        const Player* first = PlayerAt(0);
        name = !first || first->control ? "Emberkid" : "Tidelass";
    }
    // The line is shown locally first and then sent to the others only, so the sender does not see
    // it twice.
    ChatReceived(name, text);
    if (room.InRoom() && !MatchRoom::IsSinglePlay())
        room.Call("ChatReceived", Rooms::CallTarget::Others, {Rooms::Value(name), Rooms::Value(text)});
}

void LevelBase::ChatReceived(const std::string& playerName, const std::string& line)
{
    if (Screens::CameraUI* hud = Hud())
        hud->PushLastMessage(playerName + ": " + line + "\n");
}

void LevelBase::Start()
{
    Rooms::RoomClient& room = MatchRoom::Client();
    // Paired with roomExit_.Stop in OnDestroy.
    roomExit_.Listen(room);
    // Calls are taken only from players of this room, and a ready mark only from the player of
    // that role; the chat line shows the sender as the room service knows it, never a name from
    // the payload.
    receivers_.push_back(
        room.AddReceiver("EmberkidReady", [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>&) {
            if (SenderPlays(call.sender, true))
                EmberkidReady();
        }));
    receivers_.push_back(
        room.AddReceiver("TidelassReady", [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>&) {
            if (SenderPlays(call.sender, false))
                TidelassReady();
        }));
    receivers_.push_back(
        room.AddReceiver("SetRequestRestart", [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>&) {
            // The room is looked up when the call arrives, not when the receiver is registered, so
            // a call that comes after leaving is dropped.
            if (const Rooms::Room* current = MatchRoom::Client().CurrentRoom();
                current && Manager::RoomVocabulary::InMatch(*current, call.sender))
                isRequestRestart = true;
        }));
    receivers_.push_back(room.AddReceiver(
        "ChatReceived", [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>& arguments) {
            const Rooms::Player* sender = RoomPlayer(call.sender);
            // The text is the second argument, after the name that SendMsgToOthers puts first. A
            // call with fewer arguments, or with something other than text there, is ignored.
            if (sender && arguments.size() >= 2 && arguments[1].AsText())
                ChatReceived(sender->nickName, *arguments[1].AsText());
        }));
}

// Null both outside a room and for a number nobody in the room has.
const Rooms::Player* LevelBase::RoomPlayer(std::int32_t number) const
{
    const Rooms::Room* room = MatchRoom::Client().CurrentRoom();
    return room ? room->FindPlayer(number) : nullptr;
}

// Outside a room the answer is a quiet false; a sender in the wrong role is also logged, which
// helps to trace a ready mark that never appears.
bool LevelBase::SenderPlays(std::int32_t number, bool fire) const
{
    const Rooms::Room* room = MatchRoom::Client().CurrentRoom();
    if (!room)
        return false;
    if (Manager::RoomVocabulary::PlayerPlays(*room, number, fire))
        return true;
    Engine::Log::Warning(std::string("LevelBase: ") + (fire ? "EmberkidReady" : "TidelassReady") + " from player " +
                         std::to_string(number) + ", who does not play that character, is ignored");
    return false;
}

// Keeps exactly one of the two characters under control: on steers entry 0 and shows the fire
// panel, off steers entry 1 and shows the water panel. A missing character is passed over, and the
// panels still switch.
void LevelBase::HandleToggle(bool isOn)
{
    if (Player* first = PlayerAt(0))
        first->control = isOn;
    if (Player* second = PlayerAt(1))
        second->control = !isOn;
    if (Screens::CameraUI* hud = Hud()) {
        Screens::CameraUI::Show(hud->fireInfo, isOn);
        Screens::CameraUI::Show(hud->waterInfo, !isOn);
    }
    Model::PieceSound::PlayOnce(&Manager::SoundPool::switchPlayer);
}

} // namespace Brenso::Game::Level
