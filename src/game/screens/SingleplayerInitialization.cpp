/*
 * Plays a level offline through the same room calls and notices that a networked match uses. Start
 * switches the client to offline mode and connects it, and a click on a level view creates a room
 * with that level's options. OnJoinedRoom then sends the start call, whose receiver, StartLevel,
 * loads the scene. The grid's click handler is held only between OnEnable and OnDisable.
 */
#include "game/screens/SingleplayerInitialization.h"

#include "game/framework/SceneFade.h"
#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/IndexUI.h"
#include "game/screens/LevelAnalytics.h"
#include "game/screens/MessageArgument.h"
#include "game/services/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(SingleplayerInitialization)

namespace {
using Engine::Log;
constexpr const char* LogPrefix = "SingleplayerInitialization ";

std::string Flag(bool value) { return value ? "True" : "False"; }
} // namespace

void SingleplayerInitialization::Describe(Engine::FieldSet<SingleplayerInitialization>& f)
{
    f.Field("labelUserAlias", &SingleplayerInitialization::labelUserAlias)
        .Field("dataSetListLevel", &SingleplayerInitialization::dataSetListLevel);
}

void SingleplayerInitialization::Awake()
{
    RegisterMessage("OnLevelClick",
                    [this](const std::any& argument) { OnLevelClick(ArgumentAs<Toolkit::TouchItem>(argument)); });
    RegisterMessage("OnBackClick",
                    [this](const std::any& argument) { OnBackClick(ArgumentAs<Toolkit::TouchItem>(argument)); });
}

void SingleplayerInitialization::OnEnable()
{
    // The base class goes first here and last in OnDisable, so the click handler exists only while
    // the base is enabled.
    RoomBehaviour::OnEnable();
    if (DataSetListLevel* grid = dataSetListLevel.Get()) {
        // Remembers which grid issued the id, so OnDisable removes the handler from that one even
        // if dataSetListLevel has been changed meanwhile.
        clicksFrom_ = dataSetListLevel;
        itemClickId_ = grid->OnItemClick.Add([this](Toolkit::TouchItem* item) { OnItemClick(item); });
    }
}

void SingleplayerInitialization::OnDisable()
{
    // Null when no grid was set on enabling or the grid is gone; the id is then not used.
    if (DataSetListLevel* grid = clicksFrom_.Get())
        grid->OnItemClick.Remove(itemClickId_);
    clicksFrom_.Reset();
    RoomBehaviour::OnDisable();
}

void SingleplayerInitialization::RegisterReceivers()
{
    // Both OnJoinedRoom and OnLevelClick send this call. It carries no arguments, because the
    // level travels in the room's properties.
    Receive(Manager::RemoteCallNames::StartLevel,
            [this](const Rooms::CallContext&, const std::vector<Rooms::Value>&) { StartLevel(); });
}

void SingleplayerInitialization::Start()
{
    const std::string alias = Engine::Settings::GetString(Manager::GameConfig::USER_ALIAS);
    if (Manager::TextMeshObserver* label = labelUserAlias.Get())
        label->SetText("Hello, " + alias);
    Rooms::RoomClient& service = Service();
    // Offline mode is set before the connection is tested and opened, so the scene does not start
    // out by connecting online.
    service.SetOfflineMode(true);
    const std::string region = Engine::Settings::GetString(Manager::GameConfig::REGION_CONNECTION, DefaultRegion);
    service.SetNickName(alias);
    // The fallback passed to GetString covers a missing setting; the test here covers one stored
    // as an empty string.
    if (!service.IsConnected())
        service.ConnectToRegionMaster(region.empty() ? DefaultRegion : region);
}

void SingleplayerInitialization::OnItemClick(Toolkit::TouchItem* item)
{
    IndexUI* view = item ? item->GetGameObject().GetComponent<IndexUI>() : nullptr;
    const DataSetListLevel* grid = dataSetListLevel.Get();
    // currentPosition is the last position that may be played: at 3, views 0 to 3 pass and 4 is
    // ignored. A negative position is ignored too, as is an item without an IndexUI.
    if (!view || !grid || view->position < 0 || view->position > grid->currentPosition)
        return;
    const Rooms::RoomOptions options = Manager::RoomVocabulary::SinglePlayOptions(view->position);
    // Positions count from 0 and the logged names from 1, so position 3 is logged as "Offline_4".
    LevelAnalytics::LogLevelStart("Offline_" + std::to_string(view->position + 1));
    // Offline the room is joined at once; the joined-room notice starts the level.
    Service().CreateRoom(options);
}

void SingleplayerInitialization::OnLevelClick(Toolkit::TouchItem*)
{
    Service().Call(Manager::RemoteCallNames::StartLevel, Rooms::CallTarget::All);
}

void SingleplayerInitialization::OnBackClick(Toolkit::TouchItem*)
{
    // The client is disconnected before the fade to the menu begins.
    Service().Disconnect();
    Transition::SceneFade::To("NewMain");
}

void SingleplayerInitialization::StartLevel()
{
    // The loading dialog is optional; without one the level is loaded all the same.
    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->typeDialog = TypeDialog::LoadingGame;
        dialog->ShowLoading();
    }
    Service().LoadScene("Level");
}

void SingleplayerInitialization::OnConnectedToMaster()
{
    const Rooms::RoomClient& service = Service();
    Log::Info(std::string(LogPrefix) + "OnConnectedToMaster connected: " + Flag(service.IsConnected()) +
              " offline: " + Flag(service.IsOfflineMode()));
}

void SingleplayerInitialization::OnJoinedLobby()
{
    Log::Info(std::string(LogPrefix) + "OnJoinedLobby");
    // If this succeeds, OnJoinedRoom starts a level without a click. A failure is just logged, and
    // the scene goes on waiting for a level to be picked.
    Service().JoinRandomRoom();
}

void SingleplayerInitialization::OnJoinRandomFailed(std::int32_t code, const std::string& message)
{
    Log::Info(std::string(LogPrefix) + "OnJoinRandomFailed " + std::to_string(code) + " " + message);
}

void SingleplayerInitialization::OnFailedToConnect(Rooms::DisconnectCause cause)
{
    Log::Error(std::string("Cause: ") + Rooms::CauseName(cause));
}

void SingleplayerInitialization::OnJoinedRoom()
{
    const Rooms::RoomClient& service = Service();
    // Room and local player may both be null; the log lines allow for that, with 0 standing for
    // the player count.
    const Rooms::Room* room = service.CurrentRoom();
    const Rooms::Player* local = service.LocalPlayer();
    Log::Info(std::string(LogPrefix) + "OnJoinedRoom players: " + std::to_string(room ? room->players.size() : 0));
    if (local)
        Log::Info(std::string(LogPrefix) + "local player master: " + Flag(local->isMaster) +
                  " number: " + std::to_string(local->number));
    if (room) {
        // A missing key logs nothing, while a level that is present but not an integer is logged
        // as -1.
        if (auto level = room->properties.find(Manager::RoomKeys::Level); level != room->properties.end())
            Log::Info(std::string(LogPrefix) + "l: " + std::to_string(level->second.AsInt().value_or(-1)));
        if (auto fire = room->properties.find(Manager::RoomKeys::MasterIsFire); fire != room->properties.end())
            Log::Info(std::string(LogPrefix) + "pl: " + Flag(fire->second.AsBool().value_or(false)));
    }
    // Does not depend on the checks above, which only serve the log.
    Service().Call(Manager::RemoteCallNames::StartLevel, Rooms::CallTarget::All);
}

} // namespace Brenso::Game::Screens
