/*
 * Opens the first scene of the whole game. The name server is set first, whichever way the run
 * goes on. Without a level the scene to follow is handed over before the entry scene opens; with
 * one, the offline room exists before the Level scene loads. A failure comes back as text for the
 * caller to report.
 */
#include "game/runner/GameStart.h"

#include <sstream>

#include "game/level/EntryScene.h"
#include "game/rooms/RoomService.h"
#include "game/runner/LevelRunner.h"
#include "game/runner/RunSetup.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/LoadingInitialize.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Runner {

namespace {

// The main menu closes the entry scene's loading dialog; a scene opened in its place does not know
// of it, so the dialog closes when that scene first loads.
void CloseLoadingDialogOn(const std::string& scene)
{
    // Static, because the callback runs after this function has returned and needs the id to
    // remove itself; a second call replaces the handler of the first.
    static int handler = 0;
    Engine::SceneManager::RemoveSceneLoaded(handler);
    handler = Engine::SceneManager::AddSceneLoaded([scene](const std::string& loaded) {
        if (loaded != scene)
            return;
        if (Screens::CommonDialog* dialog = Screens::CommonDialog::Instance())
            dialog->Deactive();
        Engine::SceneManager::RemoveSceneLoaded(handler);
    });
}

} // namespace

std::optional<std::string> GameStart::Begin(const GameOptions& options)
{
    Rooms::RoomClient& client = Manager::RoomService::Client();
    if (options.server)
        RunSetup::UseNameServer(client, *options.server);
    if (!options.playLevel) {
        const std::string after = options.scene.value_or("");
        // A wrong scene name is reported here, before the entry scene opens, not after the loading
        // has run.
        if (!after.empty() && !Engine::Resources::Exists("scenes/" + after))
            return "there is no scene \"" + after + "\"";
        Screens::LoadingInitialize::OpenAfterLoading(after);
        if (!after.empty())
            CloseLoadingDialogOn(after);
        if (!Level::EntryScene::Open())
            return std::string("the entry scene \"") + Level::EntryScene::Name + "\" cannot be loaded";
        return std::nullopt;
    }
    Manager::RoomService::Install();
    // The checks write their reason to a stream, while this function returns text. A check that
    // fails must have written its line, since the last character is cut off below.
    std::ostringstream errors;
    if (!RunSetup::IsLevel(*options.playLevel, errors) || !RunSetup::ReadLevel(*options.playLevel, errors)) {
        std::string why = errors.str();
        why.pop_back(); // the line's end
        return why;
    }
    LevelRunner::OpenOfflineRoom(client, options.LevelRun());
    Engine::SceneManager::LoadSceneNow("Level");
    return std::nullopt;
}

} // namespace Brenso::Game::Runner
