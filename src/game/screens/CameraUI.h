// The level scene's heads-up display: hearts and diamonds of both characters, the revive
// countdown, the connection marks, the pause menu, chat lines and chat entry, the level guide and
// the single-play switch hint, the desync and disconnect notice, and the result panel with its
// restart countdown. The level runtime calls it; its buttons call back into the match through
// HudLevel and into the match's room (MatchRoom). It lives with the level scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/framework/MaxStack.h"
#include "game/screens/DialogPassword.h"
#include "game/screens/HudLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/Player.h"
#include "platform/toolkit/ToggleButton.h"
#include "platform/toolkit/ToggleButtonGroup.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class CameraUI : public Engine::Component {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    enum class ConnectionMark { None, High, Normal, Slow, Bad };

    static constexpr int CONNECTION_REFRESH_TICKS = 30;
    static constexpr float RESTART_SECONDS = 3.0f;
    static constexpr int MESSAGE_LINES = 3;

    ObjectRef btnPause;
    ObjectRef btnChat;
    Engine::Ref<Toolkit::ToggleButton> btnViewMode;
    ObjectRef waterInfo, fireInfo;
    ObjectRef holderPause;
    ObjectRef holderRevive;
    ObjectRef holderGameOver;
    ObjectRef goConnectionHigh, goConnectionNormal, goConnectionSlow, goConnectionBad;
    ObjectRef txtTitle, txtReason, txtTip;
    ObjectRef txtGameWillRestart;
    ObjectRef txtEmberkidName, txtTidelassName;
    ObjectRef goFireChecked, goWaterChecked;
    ObjectRef btnRestartInGameOver;
    ObjectRef spriteRestart, spriteNext;
    ObjectRef btnBackInGameOver;
    ObjectRef txtRevive;
    ObjectRef txtPauseLevel;
    ObjectRef txtRedHeart, txtBlueHeart;
    ObjectRef txtRedDiamond, txtBlueDiamond;
    // Oldest line at index 0.
    std::vector<ObjectRef> txtMsg;
    Engine::Ref<DialogPassword> holderChat;
    ObjectRef holderDesync;
    ObjectRef txtDesync;
    // Newest line first.
    Utils::MaxStack<std::string> stackMsg{MESSAGE_LINES};
    ObjectRef holderGuide;
    Engine::Ref<Toolkit::ToggleButtonGroup> tabsGuide;
    ObjectRef holderSwitchGuide;
    ObjectRef txtSwitchGuide;
    // The on-screen direction pad, jump and switch: shown while the player touches the screen.
    std::vector<ObjectRef> touchControlViews;
    // Guide texts that name the keys, and their counterparts that name the on-screen buttons: one
    // of each pair shows, by the way the player plays.
    std::vector<ObjectRef> keyboardGuideTexts, touchGuideTexts;
    ObjectRef btnLikeGame;
    bool isShowRevive = false;
    float countDown = 0.0f;
    bool isStop = false;

    static void Describe(Engine::FieldSet<CameraUI>& f);

    // The live HUD of the level scene, or null.
    static CameraUI* Instance() { return instance_.Get(); }
    // The match the HUD serves; the level runtime registers itself while it lives (null: none).
    static void SetLevel(HudLevel* level) { level_ = level; }
    static HudLevel* Level() { return level_; }
    // Hears every chat line any HUD takes, as it takes it (null: nobody). The stack keeps only the
    // last few, so a run that reports the lines cannot learn them from it when several come at once.
    using MessageListener = std::function<void(const std::string& line)>;
    static void SetMessageListener(MessageListener listener) { messageListener_ = std::move(listener); }

    // Shows or hides an object when it exists.
    static void Show(const ObjectRef& object, bool show);
    // The mark a ping time in milliseconds earns.
    static ConnectionMark MarkForPing(int pingMilliseconds);
    // The switch hint's local x on a screen of this aspect ratio (width / height).
    static float SwitchHintX(float aspect, float currentX);
    // The names under the fire and the water character on the result panel: the player of each
    // character by the room's "pl" (the master plays fire when it is set).
    struct ResultNames {
        std::string fire, water;
    };
    static ResultNames NamesOnResult(const std::vector<Rooms::Player>& players, bool masterIsFire, bool singlePlay);
    // The switch hint's words for the way the player plays.
    static const char* SwitchHintText(bool touch)
    {
        return touch ? "Tap to switch character" : "Press Tab to switch character";
    }

    // ---- called by the level runtime
    void SetRedHeart(int value);
    void SetBlueHeart(int value);
    void SetRedDiamond(int collected, int total);
    void SetBlueDiamond(int collected, int total);
    void SetTextRevive(int seconds);
    void ShowHolderRevive(bool show);
    void SetTextDesync(const std::string& text);
    void ShowGameOver(bool isShow, const std::string& title, const std::string& reason, const std::string& tip);
    void CheckReadyFire(bool show);
    void CheckReadyWater(bool show);
    void PushLastMessage(const std::string& line);
    void ShowGuide(bool isShow, int index);
    void ShowGuideSwitchPlayer(bool show);

    // ---- buttons and toggles (the pressed item is ignored)
    void OnBtnPauseClick(Toolkit::TouchItem* item = nullptr);
    void OnBtnContinueClick(Toolkit::TouchItem* item = nullptr);
    void OnBtnPauseRestartClick(Toolkit::TouchItem* item = nullptr);
    void OnBtnLeaveRoomClick(Toolkit::TouchItem* item = nullptr);
    void OnBtnChatClick(Toolkit::TouchItem* item = nullptr);
    void OnBtnGuideClick(Toolkit::TouchItem* item = nullptr);
    void OnBtnRestartClick(Toolkit::TouchItem* item = nullptr);
    void OnBtnNextClick(Toolkit::TouchItem* item = nullptr);
    void OnBtnLikeClick(Toolkit::TouchItem* item = nullptr);
    void HandleToggleViewMode(Toolkit::ToggleButton* toggle);
    void btnClickSpeaker(Toolkit::ToggleButton* toggle);

    // The leave button was pressed: the HUD waits for the scene change and takes no other press.
    bool IsLeaving() const { return isLeaving_; }

    // The chat entry's send action.
    void HandleEnterNewMessage(const std::string& text);
    // The fifth checksum mismatch: pause the match on both devices.
    void HandleLockstepEventCallback();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleTypedKeys();
    void FollowInputMode();
    void UpdateRestartCountdown();
    void UpdateConnectionMarks();
    void SetMusicVolume(float volume, bool onlyWhenPlaying);
    bool IsSinglePlay();
    bool AnyPanelUp() const;
    bool PanelCoversControls() const;

    static inline Engine::Ref<CameraUI> instance_;
    static inline HudLevel* level_ = nullptr;
    static inline MessageListener messageListener_;
    bool checksumDelegateSet_ = false;
    bool isLeaving_ = false;
    int inputUpdateHandler_ = 0;
    int shownInputMode_ = -1; // 1 touch, 0 keyboard and mouse, -1 not yet shown
    int shownControls_ = -1;  // 1 the on-screen controls are shown, 0 hidden, -1 not yet set
};

} // namespace Brenso::Game::Screens
