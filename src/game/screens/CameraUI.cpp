#include "game/screens/CameraUI.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(CameraUI)

void CameraUI::Describe(Engine::FieldSet<CameraUI>& f)
{
    f.Field("btnPause", &CameraUI::btnPause)
        .Field("waterInfo", &CameraUI::waterInfo)
        .Field("fireInfo", &CameraUI::fireInfo)
        .Field("holderPause", &CameraUI::holderPause)
        .Field("holderRevive", &CameraUI::holderRevive)
        .Field("holderGameOver", &CameraUI::holderGameOver)
        .Field("goFireChecked", &CameraUI::goFireChecked)
        .Field("goWaterChecked", &CameraUI::goWaterChecked)
        .Field("holderDesync", &CameraUI::holderDesync)
        .Field("holderGuide", &CameraUI::holderGuide);
}

void CameraUI::Show(const Engine::Ref<Engine::GameObject>& object, bool show)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(show);
}

void CameraUI::SetRedHeart(int value) { txtRedHeart = value < 0 ? "-.-" : std::to_string(value); }
void CameraUI::SetBlueHeart(int value) { txtBlueHeart = value < 0 ? "-.-" : std::to_string(value); }
void CameraUI::SetRedDiamond(int collected, int total) { txtRedDiamond = std::to_string(collected) + "/" + std::to_string(total); }
void CameraUI::SetBlueDiamond(int collected, int total) { txtBlueDiamond = std::to_string(collected) + "/" + std::to_string(total); }

void CameraUI::SetTextRevive(int seconds)
{
    txtRevive = "Player will revive in " + std::to_string(seconds) + " ...";
    Show(holderPause, false);
    Show(holderGameOver, false);
    Show(holderRevive, true);
}

void CameraUI::ShowHolderRevive(bool show)
{
    isShowRevive = show;
    Show(holderPause, false);
    Show(holderRevive, show);
}

void CameraUI::SetTextDesync(const std::string& text) { txtDesync = text; }

void CameraUI::ShowGameOver(bool isShow, const std::string& title, const std::string& reason, const std::string& tip)
{
    gameOverShown = isShow;
    Show(holderGameOver, isShow);
    Show(btnPause, false);
    Show(holderPause, false);
    Show(holderDesync, false);
    Show(goFireChecked, false);
    Show(goWaterChecked, false);
    txtTitle = title;
    txtReason = reason;
    txtTip = tip;
    Show(holderRevive, false);
}

void CameraUI::CheckReadyFire(bool show) { Show(goFireChecked, show); }
void CameraUI::CheckReadyWater(bool show) { Show(goWaterChecked, show); }

void CameraUI::PushLastMessage(const std::string& line)
{
    stackMsg_.push_front(line);
    if (stackMsg_.size() > 3)
        stackMsg_.pop_back();
    txtMsg = {"", "", ""};
    for (std::size_t i = 0; i < stackMsg_.size(); ++i)
        txtMsg[2 - i] = stackMsg_[i];
}

void CameraUI::ShowGuide(bool isShow, int index)
{
    guidePage = index;
    Show(holderGuide, isShow);
    Show(btnPause, !isShow);
}

void CameraUI::OnBtnLeaveRoomClick()
{
    if (onLeaveRoom)
        onLeaveRoom();
    Engine::Log::Info("OnBtnLeaveRoomClick");
}

} // namespace Brenso::Game::Screens
