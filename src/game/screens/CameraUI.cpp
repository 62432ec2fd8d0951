/*
 * Drives the level scene's panels, labels and buttons from two sides: the level runtime pushes
 * values in, and button messages go out to the level and the room. Awake registers the messages,
 * Start hooks the chat entry and the input event, and Update follows the input mode, then runs the
 * restart countdown and the connection marks while a level is registered. The level pointer is
 * static and may be null, so handlers test it before use. Pause, chat, revive, guide and result
 * code share the touch controls and the pause button, so a change to one panel has to keep both in
 * step with the others.
 */
#include "game/screens/CameraUI.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "game/framework/SceneFade.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/rooms/MatchRoom.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/LabelText.h"
#include "game/screens/LevelAnalytics.h"
#include "game/screens/MessageArgument.h"
#include "game/services/AndroidUtils.h"
#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/rooms/RoomClient.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/touch/TouchControls.h"
#include "platform/tween/Tweens.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(CameraUI)

namespace {
// Switches the touch input itself. Whether the on-screen controls are drawn is decided apart from
// this, in FollowInputMode.
void SetTouchControls(bool enabled) { Touch::TouchControls::Main().SetEnabled(enabled); }

// A reference with no object counts as inactive, so a panel the scene lacks never blocks anything.
bool IsActive(const Engine::Ref<Engine::GameObject>& object)
{
    const Engine::GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

constexpr float HintSwing = 0.35f;
constexpr float HintSwingSeconds = 1.0f;
constexpr float LikePulseSeconds = 0.5f;
} // namespace

// Publishes the screen objects under their names. Run state such as isShowRevive, countDown,
// isStop and stackMsg is left out on purpose of this list and starts from its defaults in the
// header.
void CameraUI::Describe(Engine::FieldSet<CameraUI>& f)
{
    f.Field("btnPause", &CameraUI::btnPause)
        .Field("btnChat", &CameraUI::btnChat)
        .Field("btnViewMode", &CameraUI::btnViewMode)
        .Field("waterInfo", &CameraUI::waterInfo)
        .Field("fireInfo", &CameraUI::fireInfo)
        .Field("holderPause", &CameraUI::holderPause)
        .Field("holderRevive", &CameraUI::holderRevive)
        .Field("holderGameOver", &CameraUI::holderGameOver)
        .Field("goConnectionHigh", &CameraUI::goConnectionHigh)
        .Field("goConnectionNormal", &CameraUI::goConnectionNormal)
        .Field("goConnectionSlow", &CameraUI::goConnectionSlow)
        .Field("goConnectionBad", &CameraUI::goConnectionBad)
        .Field("txtTitle", &CameraUI::txtTitle)
        .Field("txtReason", &CameraUI::txtReason)
        .Field("txtTip", &CameraUI::txtTip)
        .Field("txtGameWillRestart", &CameraUI::txtGameWillRestart)
        .Field("txtEmberkidName", &CameraUI::txtEmberkidName)
        .Field("txtTidelassName", &CameraUI::txtTidelassName)
        .Field("goFireChecked", &CameraUI::goFireChecked)
        .Field("goWaterChecked", &CameraUI::goWaterChecked)
        .Field("btnRestartInGameOver", &CameraUI::btnRestartInGameOver)
        .Field("spriteRestart", &CameraUI::spriteRestart)
        .Field("spriteNext", &CameraUI::spriteNext)
        .Field("btnBackInGameOver", &CameraUI::btnBackInGameOver)
        .Field("txtRevive", &CameraUI::txtRevive)
        .Field("txtPauseLevel", &CameraUI::txtPauseLevel)
        .Field("txtRedHeart", &CameraUI::txtRedHeart)
        .Field("txtBlueHeart", &CameraUI::txtBlueHeart)
        .Field("txtRedDiamond", &CameraUI::txtRedDiamond)
        .Field("txtBlueDiamond", &CameraUI::txtBlueDiamond)
        .Field("txtMsg", &CameraUI::txtMsg)
        .Field("holderChat", &CameraUI::holderChat)
        .Field("holderDesync", &CameraUI::holderDesync)
        .Field("txtDesync", &CameraUI::txtDesync)
        .Field("holderGuide", &CameraUI::holderGuide)
        .Field("tabsGuide", &CameraUI::tabsGuide)
        .Field("holderSwitchGuide", &CameraUI::holderSwitchGuide)
        .Field("txtSwitchGuide", &CameraUI::txtSwitchGuide)
        .Field("touchControlViews", &CameraUI::touchControlViews)
        .Field("keyboardGuideTexts", &CameraUI::keyboardGuideTexts)
        .Field("touchGuideTexts", &CameraUI::touchGuideTexts)
        .Field("btnLikeGame", &CameraUI::btnLikeGame);
}

void CameraUI::Show(const ObjectRef& object, bool show)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(show);
}

// Each limit belongs to the slower band: 99 ms is High, 100 is Normal, 240 is Slow and 400 is Bad.
// None is not returned for any ping.
CameraUI::ConnectionMark CameraUI::MarkForPing(int pingMilliseconds)
{
    if (pingMilliseconds < 100)
        return ConnectionMark::High;
    if (pingMilliseconds < 240)
        return ConnectionMark::Normal;
    if (pingMilliseconds < 400)
        return ConnectionMark::Slow;
    return ConnectionMark::Bad;
}

// Wider screens push the hint further left: 4:3 (1.33) gives -18, 16:9 (1.78) gives -20 and 19.5:9
// (2.17) gives -21. A ratio that falls in no band, such as 2.5 or more, keeps the x passed in.
float CameraUI::SwitchHintX(float aspect, float currentX)
{
    if (aspect < 1.51f)
        return -18.0f;
    if (aspect > 1.51f && aspect < 1.8f)
        return -20.0f;
    if (aspect > 1.81f && aspect < 2.5f)
        return -21.0f;
    return currentX;
}

// ---------------------------------------------------------------------------- lifecycle

void CameraUI::Awake()
{
    // From here on Instance() finds this HUD; OnDestroy takes it back.
    instance_ = Engine::MakeRef(this);
    // Wraps a click handler as a message callback that unpacks the pressed item from the untyped
    // argument, so that handlers of the same signature need no lambda of their own.
    const auto item = [this](void (CameraUI::*handler)(Toolkit::TouchItem*)) {
        return
            [this, handler](const std::any& argument) { (this->*handler)(ArgumentAs<Toolkit::TouchItem>(argument)); };
    };
    RegisterMessage("OnBtnPauseClick", item(&CameraUI::OnBtnPauseClick));
    RegisterMessage("OnBtnContinueClick", item(&CameraUI::OnBtnContinueClick));
    RegisterMessage("OnBtnPauseRestartClick", item(&CameraUI::OnBtnPauseRestartClick));
    RegisterMessage("OnBtnLeaveRoomClick", item(&CameraUI::OnBtnLeaveRoomClick));
    RegisterMessage("OnBtnChatClick", item(&CameraUI::OnBtnChatClick));
    RegisterMessage("OnBtnGuideClick", item(&CameraUI::OnBtnGuideClick));
    RegisterMessage("OnBtnRestartClick", item(&CameraUI::OnBtnRestartClick));
    RegisterMessage("OnBtnNextClick", item(&CameraUI::OnBtnNextClick));
    RegisterMessage("OnBtnLikeClick", item(&CameraUI::OnBtnLikeClick));
    // The two toggles carry a ToggleButton instead of a TouchItem, so they cannot go through the
    // item wrapper.
    RegisterMessage("HandleToggleViewMode", [this](const std::any& argument) {
        HandleToggleViewMode(ArgumentAs<Toolkit::ToggleButton>(argument));
    });
    RegisterMessage("btnClickSpeaker",
                    [this](const std::any& argument) { btnClickSpeaker(ArgumentAs<Toolkit::ToggleButton>(argument)); });
}

void CameraUI::Start()
{
    // The chat entry knows nothing of the match: it hands its text to HandleEnterNewMessage, which
    // passes it to the level.
    if (DialogPassword* chat = holderChat.Get())
        chat->actionSendPassword = [this](const std::string& text) { HandleEnterNewMessage(text); };
    // The handler captures this, so its id is kept for OnDestroy to remove it; 0 stands for no
    // handler added.
    if (Toolkit::InputManager* input = Toolkit::InputManager::Instance())
        inputUpdateHandler_ = input->OnInputUpdate.Add([this] {
            FollowInputMode();
            HandleTypedKeys();
        });
}

void CameraUI::OnDestroy()
{
    // The input manager is looked up again because it may be gone by the time the HUD is
    // destroyed.
    if (Toolkit::InputManager* input = Toolkit::InputManager::Instance(); input && inputUpdateHandler_ != 0)
        input->OnInputUpdate.Remove(inputUpdateHandler_);
    inputUpdateHandler_ = 0;
    // Cleared only if it still points here, so that a newer HUD that has already registered itself
    // is not lost.
    if (instance_.Get() == this)
        instance_.Reset();
}

// Runs from the input event and again from Update. The last state shown is remembered, so objects
// are touched only on a change, and the -1 start values force the first pass to set everything.
void CameraUI::FollowInputMode()
{
    const Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    const bool touch = input && input->UsesTouch();
    // On a desktop the on-screen controls would only cover the level; the keys stay live. A panel
    // takes their input and reaches into the screen's corners, so they stand aside while it is up.
    const int shown = touch && !PanelCoversControls() ? 1 : 0;
    // Tested apart from the input mode, since opening or closing a panel changes this value while
    // the mode stays the same. Code that shows or hides these views directly would not be
    // corrected until the value next changes.
    if (shown != shownControls_) {
        shownControls_ = shown;
        for (const ObjectRef& view : touchControlViews)
            Show(view, shown == 1);
    }
    const int mode = touch ? 1 : 0;
    if (mode == shownInputMode_)
        return;
    shownInputMode_ = mode;
    SetLabelText(txtSwitchGuide, SwitchHintText(touch));
    for (const ObjectRef& text : keyboardGuideTexts)
        Show(text, !touch);
    for (const ObjectRef& text : touchGuideTexts)
        Show(text, touch);
}

void CameraUI::HandleTypedKeys()
{
    // On a keyboard the guide closes as its check mark does: Enter, Space or Escape.
    const Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    // Without the test for an open guide, a space typed at any other time would run the guide's
    // closing steps, which show the pause button and enable the controls.
    if (!input || !IsActive(holderGuide))
        return;
    if (input->TypedText().find_first_of("\n\r \x1b") != std::string::npos)
        OnBtnGuideClick();
}

void CameraUI::Update()
{
    // Comes before the level test, so the right controls and guide texts show even while no level
    // is registered.
    FollowInputMode();
    HudLevel* level = level_;
    if (!level)
        return;
    // The checksum callback needs the match's core, which the lockstep manager makes in its
    // start; every object of the scene has started before the first update.
    if (!checksumDelegateSet_) {
        level->SetOnFailChecksumdDelegate([this] { HandleLockstepEventCallback(); });
        checksumDelegateSet_ = true;
    }
    UpdateRestartCountdown();
    UpdateConnectionMarks();
}

// Reads the level at the moment of the call, as it may have been unregistered since the callback
// was set.
void CameraUI::HandleLockstepEventCallback()
{
    if (level_)
        level_->PauseSimulation();
}

// Uses the level without a null test, so it may be called only after Update's check. It counts
// only while both characters are ready and the scene load has not yet been asked for.
void CameraUI::UpdateRestartCountdown()
{
    if (!level_->IsReadyFire() || !level_->IsReadyWater() || isStop)
        return;
    countDown += Engine::Time::DeltaTime();
    // Whole seconds passed are taken from 3: at 0.4 s the label reads 3, at 1.4 s it reads 2, and
    // the frame that reaches 3.0 s writes 0 before the load.
    const int secondsLeft = static_cast<int>(RESTART_SECONDS) - static_cast<int>(std::floor(countDown));
    SetLabelText(txtGameWillRestart, "Game will start in " + std::to_string(secondsLeft) + " ...");
    Show(txtGameWillRestart, true);
    // Both players have agreed by now, so the buttons that could change that are taken away.
    Show(btnBackInGameOver, false);
    Show(btnRestartInGameOver, false);
    if (countDown < RESTART_SECONDS)
        return;
    Rooms::RoomClient& room = Manager::MatchRoom::Client();
    // Only the master writes the lives into the room, so the two devices do not both set them. A
    // count of 0 is stored as 1 and a count of 2 stays 2, so neither character is carried over
    // with no lives.
    if (room.IsMasterClient())
        room.SetCustomProperties({{"rh", std::max(1, level_->LiveOfRed())}, {"bh", std::max(1, level_->LiveOfBlue())}});
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->ShowLoading();
    room.LoadScene("Level");
    // Stops the countdown for good in this HUD; otherwise each later frame would ask for the scene
    // again.
    isStop = true;
}

// Needs a registered level, as the countdown does. Marks change only on ticks 30, 60, 90 and so
// on; tick 0 is excluded by hand because it too divides by 30.
void CameraUI::UpdateConnectionMarks()
{
    const int ticks = level_->Ticks();
    if (ticks <= 0 || ticks % CONNECTION_REFRESH_TICKS != 0)
        return;
    // All four are hidden first, so at most one is left showing, and none in single play, where
    // there is no partner to measure.
    Show(goConnectionHigh, false);
    Show(goConnectionNormal, false);
    Show(goConnectionSlow, false);
    Show(goConnectionBad, false);
    if (IsSinglePlay())
        return;
    switch (MarkForPing(Manager::MatchRoom::Client().RoundTripTime())) {
    case ConnectionMark::High:
        Show(goConnectionHigh, true);
        break;
    case ConnectionMark::Normal:
        Show(goConnectionNormal, true);
        break;
    case ConnectionMark::Slow:
        Show(goConnectionSlow, true);
        break;
    case ConnectionMark::Bad:
        Show(goConnectionBad, true);
        break;
    case ConnectionMark::None:
        break;
    }
}

bool CameraUI::IsSinglePlay() { return Manager::MatchRoom::IsSinglePlay(); }

// The pause menu is not counted here; PanelCoversControls adds it. ShowHolderRevive asks this to
// learn whether it may give the controls back.
bool CameraUI::AnyPanelUp() const
{
    const DialogPassword* chat = holderChat.Get();
    return IsActive(holderGameOver) || IsActive(holderDesync) || IsActive(holderGuide) ||
           (chat && chat->GetGameObject().ActiveSelf());
}

bool CameraUI::PanelCoversControls() const { return AnyPanelUp() || IsActive(holderPause); }

// With onlyWhenPlaying the volume is left alone if no music is loaded; pausing uses that, while
// continuing and the speaker toggle set the volume regardless.
void CameraUI::SetMusicVolume(float volume, bool onlyWhenPlaying)
{
    Audio::SoundPlayer* player = Audio::SoundPlayer::Instance();
    if (!player || (onlyWhenPlaying && !player->HasMusic()))
        return;
    player->SetMusicVolume(volume);
}

// ---------------------------------------------------------------------------- counters

void CameraUI::SetRedHeart(int value) { SetLabelText(txtRedHeart, value < 0 ? "-.-" : std::to_string(value)); }

// A negative count shows as "-.-", while 0 shows as a number.
void CameraUI::SetBlueHeart(int value) { SetLabelText(txtBlueHeart, value < 0 ? "-.-" : std::to_string(value)); }

void CameraUI::SetRedDiamond(int collected, int total)
{
    SetLabelText(txtRedDiamond, std::to_string(collected) + "/" + std::to_string(total));
}

void CameraUI::SetBlueDiamond(int collected, int total)
{
    SetLabelText(txtBlueDiamond, std::to_string(collected) + "/" + std::to_string(total));
}

// ---------------------------------------------------------------------------- revive

void CameraUI::ShowHolderRevive(bool show)
{
    // While this flag is set, presses on pause and chat are ignored, so neither panel can open
    // over the countdown.
    isShowRevive = show;
    Show(holderPause, false);
    Show(holderRevive, show);
    // The countdown closes the pause menu; once the character is back the player gets the pause
    // button and the controls again, unless another panel has taken the screen meanwhile.
    if (!show && !AnyPanelUp()) {
        Show(btnPause, true);
        SetTouchControls(true);
    }
}

// Brings up the revive panel and clears the pause and result panels, but does not set
// isShowRevive; in this class only ShowHolderRevive does.
void CameraUI::SetTextRevive(int seconds)
{
    SetLabelText(txtRevive, "Player will revive in " + std::to_string(seconds) + " ...");
    Show(holderPause, false);
    Show(holderGameOver, false);
    Show(holderRevive, true);
}

void CameraUI::SetTextDesync(const std::string& text) { SetLabelText(txtDesync, text); }

void CameraUI::CheckReadyFire(bool show) { Show(goFireChecked, show); }

void CameraUI::CheckReadyWater(bool show) { Show(goWaterChecked, show); }

// ---------------------------------------------------------------------------- chat

void CameraUI::OnBtnChatClick(Toolkit::TouchItem*)
{
    if (isShowRevive)
        return;
    // The controls are turned off before the entry opens, so that touches meant for the chat do
    // not steer the character.
    SetTouchControls(false);
    if (DialogPassword* chat = holderChat.Get())
        chat->GetGameObject().SetActive(true);
}

void CameraUI::HandleEnterNewMessage(const std::string& text)
{
    if (level_)
        level_->SendMsgToOthers(text);
}

void CameraUI::PushLastMessage(const std::string& line)
{
    stackMsg.Push(line);
    // The listener gets the line before the labels are redrawn, and gets it even if the scene has
    // no labels.
    if (messageListener_)
        messageListener_(line);
    // Every label is blanked first, so that with fewer than three messages the upper ones stay
    // empty.
    for (const ObjectRef& label : txtMsg)
        SetLabelText(label, "");
    // Newest into the last label, older lines above it.
    int index = MESSAGE_LINES - 1;
    // The stack runs from newest to oldest while the index falls: after lines a, b, c the labels
    // 2, 1, 0 take c, b, a. With only a, label 2 takes it. An index beyond the label list is
    // skipped.
    for (const std::string& message : stackMsg) {
        if (index < 0)
            break;
        if (static_cast<std::size_t>(index) < txtMsg.size())
            SetLabelText(txtMsg[static_cast<std::size_t>(index)], message);
        --index;
    }
}

// ---------------------------------------------------------------------------- pause menu

void CameraUI::OnBtnPauseClick(Toolkit::TouchItem*)
{
    // A press during the revive countdown or after leaving would put a menu back on the screen
    // that those states have just cleared.
    if (isShowRevive || isLeaving_)
        return;
    SetMusicVolume(0.0f, true);
    SetTouchControls(false);
    Show(btnPause, false);
    Show(holderPause, true);
    Show(holderRevive, false);
    // Level ids count from 0 and players see them from 1: id 4 reads "Level 5". With no level
    // registered it reads "Level 1".
    SetLabelText(txtPauseLevel, "Level " + std::to_string((level_ ? level_->LevelId() : 0) + 1));
}

void CameraUI::OnBtnContinueClick(Toolkit::TouchItem*)
{
    if (isLeaving_)
        return;
    SetTouchControls(true);
    Show(btnPause, true);
    Show(holderPause, false);
    // Pausing set the volume to 0, so it is restored from the saved music setting, which counts as
    // on when nothing is saved. A player who switched music off stays without it.
    SetMusicVolume(Manager::SavoroX::GetBool(Manager::GameConfig::ON_MUSIC_KEY, true)
                       ? Manager::GameConfig::MAX_VALUE_MUSIC
                       : 0.0f,
                   false);
}

void CameraUI::OnBtnPauseRestartClick(Toolkit::TouchItem*)
{
    if (level_ && !isLeaving_)
        level_->RequestRestart();
}

// Saves the choice as well as applying it, since OnBtnContinueClick reads the saved value when the
// pause menu closes.
void CameraUI::btnClickSpeaker(Toolkit::ToggleButton* toggle)
{
    if (!toggle)
        return;
    Manager::SavoroX::SetBool(Manager::GameConfig::ON_MUSIC_KEY, toggle->IsOn());
    SetMusicVolume(toggle->IsOn() ? Manager::GameConfig::MAX_VALUE_MUSIC : 0.0f, false);
}

void CameraUI::HandleToggleViewMode(Toolkit::ToggleButton* toggle)
{
    // The level takes the opposite of the toggle: a toggle that is on sends false.
    if (toggle && level_)
        level_->SetViewMode(!toggle->IsOn());
}

void CameraUI::OnBtnLeaveRoomClick(Toolkit::TouchItem*)
{
    Engine::Log::Info("OnBtnLeaveRoomClick");
    // One leave a level: a second press, or a restart or continue pressed while the fade runs,
    // would end the match in a room that is already gone, with no panel left to go on from.
    if (isLeaving_)
        return;
    Rooms::RoomClient& room = Manager::MatchRoom::Client();
    const std::string level = std::to_string((level_ ? level_->LevelId() : 0) + 1);
    // Read once before leaving, because LeaveRoom may change the answer and the branches below
    // must agree with the first test.
    const bool inRoom = room.InRoom();
    // Connected but in no room, there is nothing to leave, so the press is dropped. The leaving
    // flag is not yet set at this point, so a later press still counts.
    if (!inRoom && room.IsConnected())
        return;
    isLeaving_ = true;
    SetTouchControls(false);
    Show(btnPause, false);
    Show(holderPause, false);
    if (inRoom) {
        // The left-room notice moves the scene on.
        room.LeaveRoom();
        LevelAnalytics::LogLevelEnd("Online_" + level + "_Back");
    } else if (!room.IsConnected()) {
        // With no connection no left-room notice can come, so the scene is changed from here. Id 4
        // is logged as "Offline_5_Back".
        LevelAnalytics::LogLevelEnd("Offline_" + level + "_Back");
        Transition::SceneFade::To("NewMain");
    }
}

// ---------------------------------------------------------------------------- guide

void CameraUI::ShowGuide(bool isShow, int index)
{
    if (Toolkit::ToggleButtonGroup* tabs = tabsGuide.Get())
        tabs->SetSelectedIndex(index);
    Show(holderGuide, isShow);
    Show(btnPause, !isShow);
    SetTouchControls(!isShow);
}

// Reached by the check mark and by the keys in HandleTypedKeys. The switch hint follows only on
// the first level in single play, where one player steers both characters; in other cases it is
// hidden.
void CameraUI::OnBtnGuideClick(Toolkit::TouchItem*)
{
    ShowGuide(false, -1);
    if (level_)
        ShowGuideSwitchPlayer(level_->LevelId() == 0 && IsSinglePlay());
}

void CameraUI::ShowGuideSwitchPlayer(bool show)
{
    Engine::GameObject* hint = holderSwitchGuide.Get();
    if (!hint)
        return;
    hint->SetActive(show);
    if (!show)
        return;
    // Both sizes are converted before dividing, or 1920 by 1080 as integers would give 1 and pick
    // the wrong band.
    const float aspect = static_cast<float>(Engine::Application::ScreenWidth()) /
                         static_cast<float>(Engine::Application::ScreenHeight());
    Engine::Vector3 position = hint->GetTransform().LocalPosition();
    position.x = SwitchHintX(aspect, position.x);
    // An earlier swing is cancelled before the position is set; left running, it would go on
    // moving the hint beside the new one. At 16:9 the hint then swings between -20 and -19.65.
    Tween::Tweens::Cancel(hint);
    hint->GetTransform().SetLocalPosition(position);
    Tween::Tweens::MoveLocalX(hint, position.x + HintSwing, HintSwingSeconds)
        .SetEase(Tween::Ease::Linear)
        .SetLoopPingPong();
}

// ---------------------------------------------------------------------------- result panel

void CameraUI::ShowGameOver(bool isShow, const std::string& title, const std::string& reason, const std::string& tip)
{
    Rooms::RoomClient& room = Manager::MatchRoom::Client();
    // Everything below relies on a current room for its players and properties, so outside one the
    // panel is left as it is.
    if (!room.InRoom())
        return;
    Show(holderGameOver, isShow);
    SetTouchControls(!isShow);
    // The pause button stays hidden even when isShow is false, unlike the touch controls, which
    // follow isShow.
    Show(btnPause, false);
    Show(holderPause, false);
    Show(holderDesync, false);
    // The match can end while this player still reads the guide (the other character died): the
    // result takes the screen, or the guide's page would be drawn across it.
    if (isShow) {
        Show(holderGuide, false);
        Show(holderSwitchGuide, false);
    }
    // Ready marks from an earlier showing are cleared, so both players start unconfirmed.
    CheckReadyFire(false);
    CheckReadyWater(false);

    const bool next = level_ && level_->IsFinishLevel();
    // The countdown may have hidden this button. The same button carries either sprite: next after
    // a finished level, restart otherwise.
    Show(btnRestartInGameOver, true);
    Show(spriteRestart, !next);
    Show(spriteNext, next);

    SetLabelText(txtTitle, title);
    SetLabelText(txtReason, reason);

    // The like button appears only together with a tip. It is hidden first so that one left from
    // an earlier result does not stay under an empty tip.
    Show(btnLikeGame, false);
    SetLabelText(txtTip, tip);
    if (!tip.empty()) {
        if (Engine::GameObject* like = btnLikeGame.Get()) {
            like->SetActive(true);
            // Cancels the pulse of an earlier showing, so that two scale tweens do not run on the
            // button at once.
            Tween::Tweens::Cancel(like);
            Tween::Tweens::Scale(like, {1.1f, 1.1f, 1.0f}, LikePulseSeconds)
                .SetEase(Tween::Ease::InOutBack)
                .SetLoopPingPong();
        }
    }
    Show(holderPause, false);
    Show(holderRevive, false);

    const Rooms::Room* current = room.CurrentRoom();
    // A "pl" that is absent or not a boolean counts as false, which gives the master the water
    // character.
    bool pl = false;
    if (auto found = current->properties.find("pl"); found != current->properties.end())
        pl = found->second.AsBool().value_or(false);
    // A third player of a larger room played no character.
    std::vector<Rooms::Player> match;
    for (const Rooms::Player& player : current->players)
        if (Manager::RoomVocabulary::InMatch(*current, player.number))
            match.push_back(player);
    const ResultNames names = NamesOnResult(match, pl, IsSinglePlay());
    SetLabelText(txtEmberkidName, names.fire);
    SetLabelText(txtTidelassName, names.water);
}

// A player has the fire character when being master equals masterIsFire. With masterIsFire false,
// the master compares true to false and goes under water, and the other player compares false to
// false and goes under fire. A character without a player keeps an empty name.
CameraUI::ResultNames CameraUI::NamesOnResult(const std::vector<Rooms::Player>& players, bool masterIsFire,
                                              bool singlePlay)
{
    ResultNames names;
    for (const Rooms::Player& player : players) {
        // In single play the one player steers both characters and is named under both.
        const bool playsFire = player.isMaster == masterIsFire;
        if (singlePlay || playsFire)
            names.fire = player.nickName;
        if (singlePlay || !playsFire)
            names.water = player.nickName;
    }
    return names;
}

void CameraUI::OnBtnLikeClick(Toolkit::TouchItem*)
{
    LevelAnalytics::LogSelectContent("OpenLikeID");
    Manager::AndroidUtils::RateGame();
}

// Only reports this player as ready to the level; the scene reloads from UpdateRestartCountdown
// once the level says both characters are.
void CameraUI::OnBtnRestartClick(Toolkit::TouchItem*)
{
    if (level_)
        level_->startReady();
}

void CameraUI::OnBtnNextClick(Toolkit::TouchItem*)
{
    // The action is sent for a tick ten ahead of the current one: pressed at tick 120, it is meant
    // for tick 130.
    if (level_)
        level_->SendActionAtTick(level_->Ticks() + 10, 2);
}

} // namespace Brenso::Game::Screens
