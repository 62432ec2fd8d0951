// CameraUI: the level's heads-up display as the level runtime drives it: hearts, diamonds, the
// revive countdown, the desync/disconnect panel, the result panel, ready marks, chat lines and the
// guide. Panels are scene objects; labels keep their texts here until text meshes are attached.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Screens {

class CameraUI : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> btnPause, waterInfo, fireInfo, holderPause, holderRevive, holderGameOver;
    Engine::Ref<Engine::GameObject> goFireChecked, goWaterChecked, holderDesync, holderGuide;
    bool isShowRevive = false;

    // Texts of the labels.
    std::string txtRedHeart, txtBlueHeart, txtRedDiamond, txtBlueDiamond, txtRevive, txtDesync;
    std::string txtTitle, txtReason, txtTip;
    std::array<std::string, 3> txtMsg;
    int guidePage = -1;
    bool gameOverShown = false;
    // Leaving the room (the HUD's leave button); the application sets what leaving does.
    std::function<void()> onLeaveRoom;

    static void Describe(Engine::FieldSet<CameraUI>& f);
    static CameraUI* Instance() { return instance_; }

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
    void OnBtnLeaveRoomClick();

    void Awake() override { instance_ = this; }
    void OnDestroy() override
    {
        if (instance_ == this)
            instance_ = nullptr;
    }

    static void Show(const Engine::Ref<Engine::GameObject>& object, bool show);

private:
    static inline CameraUI* instance_ = nullptr;
    std::deque<std::string> stackMsg_;
};

} // namespace Brenso::Game::Screens
