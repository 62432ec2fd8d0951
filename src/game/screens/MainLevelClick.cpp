/*
 * Turns a press on a level button into a running offline level. While enabled, the component
 * listens to the TouchItem on its own object; a press reads the level from the button's label,
 * stores it zero-based in GameConfig::currentLevelId and creates an offline room for it. The
 * loading dialog then goes up and a fade to the level scene begins, which a scene-loaded handler
 * releases once that scene is there.
 */
#include "game/screens/MainLevelClick.h"

#include <charconv>
#include <memory>

#include "game/framework/FadeColorTransition.h"
#include "game/framework/TextMeshObserver.h"
#include "game/framework/Veilmaster.h"
#include "game/rooms/RoomService.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/LevelAnalytics.h"
#include "game/screens/SingleplayerInitialization.h"
#include "game/services/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(MainLevelClick)

void MainLevelClick::OnEnable()
{
    if (Toolkit::TouchItem* item = GetGameObject().GetComponent<Toolkit::TouchItem>()) {
        item_ = item;
        // The handler captures this, so OnDisable has to take it off again; clickId_ means
        // something only together with the item kept in item_.
        clickId_ = item->OnClick.Add([this](Toolkit::TouchItem* clicked) { OnClick(clicked); });
    }
}

void MainLevelClick::OnDisable()
{
    if (Toolkit::TouchItem* item = item_.Get())
        item->OnClick.Remove(clickId_);
    item_.Reset();
}

std::optional<int> MainLevelClick::ShownLevel() const
{
    const auto* label = GetGameObject().GetComponentInChildren<Manager::TextMeshObserver>(true);
    if (!label)
        return std::nullopt;
    int level = 0;
    const std::string& text = label->text;
    // The whole label must be a number from 1 to MAX_LEVEL. "7" gives 7, while "7a", " 7", "" and
    // "0" give nothing: from_chars skips no blanks, and it has to stop exactly at the end of the
    // text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc() || end != text.data() + text.size() || level < 1 || level > Manager::GameConfig::MAX_LEVEL)
        return std::nullopt;
    return level;
}

void MainLevelClick::OnClick(Toolkit::TouchItem*)
{
    const std::optional<int> level = ShownLevel();
    if (!level) {
        Engine::Log::Error("MainLevelClick: the button shows no level number");
        return;
    }
    // Labels count from 1, stored ids and room options from 0: a button showing 5 stores 4, while
    // the analytics entry keeps 5.
    Manager::GameConfig::currentLevelId = *level - 1;
    // The level starts from a room: the offline two-player room that single play makes.
    Rooms::RoomClient& service = Manager::RoomService::Client();
    service.SetOfflineMode(true);
    if (service.InRoom())
        service.LeaveRoom();
    if (!service.IsConnected())
        service.ConnectToRegionMaster(SingleplayerInitialization::DefaultRegion);
    service.Pump();
    LevelAnalytics::LogLevelStart("Offline_" + std::to_string(*level));
    service.CreateRoom(Manager::RoomVocabulary::SinglePlayOptions(*level - 1));
    service.Pump();

    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->typeDialog = TypeDialog::LoadingGame;
        dialog->ShowLoading();
    }
    auto fade = std::make_shared<Transition::FadeColorTransition>();
    fade->duration = FadeSeconds;
    fade->nextScene = LevelScene;
    Transition::Veilmaster* director = Transition::Veilmaster::instance();
    // Registered before the transition starts, so the scene load cannot come before its handler.
    RevealWhenLevelLoads(director);
    director->transitionWithDelegate(fade);
}

void MainLevelClick::RevealWhenLevelLoads(Transition::Veilmaster* director)
{
    // The level scene has no render check of its own (its loading dialog covers the placing of
    // the pieces), so the fade reveals it as soon as it is there.
    static int handler = 0;
    // The id is static and shared by all level buttons, so a second press before the level loads
    // replaces the earlier handler instead of adding another.
    Engine::SceneManager::RemoveSceneLoaded(handler);
    handler = Engine::SceneManager::AddSceneLoaded(
        [live = Engine::Ref<Transition::Veilmaster>(director)](const std::string& scene) {
            // Other scenes leave the handler waiting; the level scene uses it up, even if the
            // director is gone by then.
            if (scene != LevelScene)
                return;
            if (Transition::Veilmaster* fading = live.Get())
                fading->readyToNextScene = true;
            Engine::SceneManager::RemoveSceneLoaded(handler);
        });
}

} // namespace Brenso::Game::Screens
