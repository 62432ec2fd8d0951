/*
 * Takes the player from the name server through region, lobby and room to the level, driven by
 * service notices and button messages. Pings or a row click store the region under BEST_REGION,
 * and the connect button reads it from there. The start button only sends a remote call; each
 * device that receives it checks the sender and its own place in the match before setting toStart.
 * From then on Update counts down and loads the level. The loading sign has no flag of its own:
 * the tween id in _idDescAnim tells whether it is shown.
 */
#include "game/screens/MultiplayerInitialize.h"

#include <cmath>

#include "game/framework/SceneFade.h"
#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomService.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/MessageArgument.h"
#include "game/screens/RegionPings.h"
#include "game/screens/ShowObject.h"
#include "game/screens/UpperCase.h"
#include "game/services/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/lockstep/LockstepConfig.h"
#include "platform/tween/Tweens.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(MultiplayerInitialize)

namespace {
using Engine::Log;
using Manager::GameConfig;
using Manager::RoomVocabulary;
constexpr const char* LogPrefix = "MultiplayerInitialize ";

void Line(const std::string& text) { Log::Info(std::string(LogPrefix) + text); }

// Switches the whole object that carries the label, not just its text; an unset reference is
// passed over.
void ShowLabel(const Engine::Ref<Manager::TextMeshObserver>& label, bool show)
{
    if (Manager::TextMeshObserver* observer = label.Get())
        observer->GetGameObject().SetActive(show);
}
} // namespace

void MultiplayerInitialize::Describe(Engine::FieldSet<MultiplayerInitialize>& f)
{
    // Leaves out namePlayer, toStart, _idDescAnim and countDown, which are running state that the
    // methods below write themselves.
    f.Field("refLoadingIndicator", &MultiplayerInitialize::refLoadingIndicator)
        .Field("refHolderLoading", &MultiplayerInitialize::refHolderLoading)
        .Field("inputPlayerName", &MultiplayerInitialize::inputPlayerName)
        .Field("btnConnectRegion", &MultiplayerInitialize::btnConnectRegion)
        .Field("refHolderRegion", &MultiplayerInitialize::refHolderRegion)
        .Field("refRegionList", &MultiplayerInitialize::refRegionList)
        .Field("refPlayerList", &MultiplayerInitialize::refPlayerList)
        .Field("selectedRegion", &MultiplayerInitialize::selectedRegion)
        .Field("noRoom", &MultiplayerInitialize::noRoom)
        .Field("countNumber", &MultiplayerInitialize::countNumber)
        .Field("btnStartGame", &MultiplayerInitialize::btnStartGame)
        .Field("btnCreateRoom", &MultiplayerInitialize::btnCreateRoom)
        .Field("refRoomUI", &MultiplayerInitialize::refRoomUI);
}

void MultiplayerInitialize::Awake()
{
    // Turns a member handler into a message callback. A message without a TouchItem arrives as
    // null, which matters for OnRegionClick, the one handler here that reads its item.
    auto item = [this](void (MultiplayerInitialize::*handler)(Toolkit::TouchItem*)) {
        return
            [this, handler](const std::any& argument) { (this->*handler)(ArgumentAs<Toolkit::TouchItem>(argument)); };
    };
    RegisterMessage("OnShowRegionsClick", item(&MultiplayerInitialize::OnShowRegionsClick));
    RegisterMessage("OnRegionClick", item(&MultiplayerInitialize::OnRegionClick));
    RegisterMessage("OnCloseRegionsClick", item(&MultiplayerInitialize::OnCloseRegionsClick));
    RegisterMessage("OnConnectMasterServiceClick", item(&MultiplayerInitialize::OnConnectMasterServiceClick));
    RegisterMessage("OnCreateRoomClick", item(&MultiplayerInitialize::OnCreateRoomClick));
    RegisterMessage("OnStartGameClick", item(&MultiplayerInitialize::OnStartGameClick));
    RegisterMessage("OnBackClick", item(&MultiplayerInitialize::OnBackClick));
}

void MultiplayerInitialize::RegisterReceivers()
{
    // Each device judges the call for itself. The sender is looked up in the current room, so a
    // call that arrives outside a room, or from a player no longer listed, finds no sender and is
    // ignored like one from an ordinary player.
    Receive(Manager::RemoteCallNames::StartMatch,
            [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>&) {
                const Rooms::Room* room = Service().CurrentRoom();
                const Rooms::Player* sender = room ? room->FindPlayer(call.sender) : nullptr;
                if (!sender || !sender->isMaster) {
                    Log::Warning(std::string(LogPrefix) + "StartMatch from player " + std::to_string(call.sender) +
                                 ", who is not the master client, is ignored");
                    return;
                }
                StartMatch();
            });
}

void MultiplayerInitialize::Start()
{
    Rooms::RoomClient& service = Service();
    // The sequence starts from no connection: offline mode (single play) has no name server, and
    // a connection kept from an earlier visit would refuse the name server and spin for ever.
    if (service.IsOfflineMode())
        service.SetOfflineMode(false);
    else if (service.State() != Rooms::ClientState::Disconnected)
        service.Disconnect();
    service.Settings().crcCheck = true;
    // The sign stays up through connecting and pinging; the ping callback in OnRegionListReceived
    // takes it down.
    ShowLoading();
    service.Settings().appId = Manager::RoomService::ApplicationId;
    service.Settings().gameVersion = GameConfig::GAME_VERSION;
    service.ConnectToNameServer();
}

void MultiplayerInitialize::Update()
{
    // StartMatch sets toStart, so before an accepted start the frames pass here without counting.
    if (!toStart)
        return;
    countDown += Engine::Time::DeltaTime();
    // Shows whole seconds left: at 0.4 s the floor is 0 and the label reads 3, at 1.2 s it reads
    // 2, at 2.9 s it reads 1.
    if (Manager::TextMeshObserver* label = countNumber.Get())
        label->SetText(std::to_string(TIME_TO_START_MATCH - static_cast<int>(std::floor(countDown))));
    if (countDown < static_cast<float>(TIME_TO_START_MATCH))
        return;
    // Cleared before the load so that frames still running on this screen do not ask for the scene
    // again.
    toStart = false;
    Service().LoadScene(LevelScene);
}

// ---------------------------------------------------------------------------- loading sign

void MultiplayerInitialize::ShowLoading()
{
    ShowObject(refHolderLoading, true);
    Engine::GameObject* indicator = refLoadingIndicator.Get();
    if (!indicator)
        return;
    // Stops the spin of an earlier call first. Otherwise two tweens would turn the same object,
    // and the older id would be overwritten below, leaving HideLoading nothing to cancel it with.
    Tween::Tweens::Cancel(indicator, _idDescAnim);
    // One full turn about the z axis takes 2.5 seconds, or 144 degrees a second, and repeats until
    // it is cancelled. The id is kept because it is the only handle for stopping it.
    _idDescAnim = Tween::Tweens::RotateAround(indicator, {0.0f, 0.0f, 1.0f}, 360.0f, SpinSeconds)
                      .SetRepeat(Tween::TweenAnimation::Forever)
                      .Id();
}

void MultiplayerInitialize::HideLoading()
{
    // Makes a repeated call harmless, as several notices hide the sign without knowing whether it
    // is up.
    if (!IsLoadingShown())
        return;
    Tween::Tweens::Cancel(_idDescAnim);
    ShowObject(refHolderLoading, false);
}

bool MultiplayerInitialize::IsLoadingShown() const
{
    // The id is not reset to 0 when the sign is hidden, so a nonzero id alone proves nothing and
    // the tween system is asked as well. Zero means that no spin was ever started.
    return _idDescAnim != 0 && Tween::Tweens::IsTweening(_idDescAnim);
}

// ---------------------------------------------------------------------------- regions

void MultiplayerInitialize::OnRegionListReceived(const std::vector<Rooms::Region>& regions)
{
    Line("OnRegionListReceived " + std::to_string(regions.size()));
    // The pings can outlast the screen, so the callback holds a Ref and does nothing once the
    // component is gone. The region is stored before the sign goes down, so it is ready when the
    // player can see the screen again.
    StartRoutine(
        RegionPings::Run(Service(), LogPrefix,
                         [self = Engine::Ref<MultiplayerInitialize>(this)](const std::vector<Rooms::Region>& pinged) {
                             if (!self)
                                 return;
                             self->ApplyPings(pinged);
                             self->HideLoading();
                         }));
}

std::string MultiplayerInitialize::ApplyPings(const std::vector<Rooms::Region>& regions)
{
    const std::string best = RegionPings::FillRows(regions, refRegionList);
    // Without a best region the stored code and the label keep their earlier values.
    if (!best.empty())
        ShowRegion(best);
    return best;
}

void MultiplayerInitialize::ShowRegion(const std::string& code)
{
    // Pings and row clicks both come through here, so the setting and the label cannot drift
    // apart. The code is stored unchanged for ConnectToRegionMaster; the capitals are for display.
    Engine::Settings::SetString(GameConfig::BEST_REGION, code);
    if (Manager::TextMeshObserver* label = selectedRegion.Get())
        label->SetText(UpperCase(code));
}

void MultiplayerInitialize::OnShowRegionsClick(Toolkit::TouchItem*)
{
    // The master client of a room cannot open the list, so the region is not changed from under a
    // room it leads.
    if (!Service().IsMasterClient())
        ShowObject(refHolderRegion, true);
}

void MultiplayerInitialize::OnRegionClick(Toolkit::TouchItem* item)
{
    const RegionUI* row = item ? item->GetGameObject().GetComponent<RegionUI>() : nullptr;
    // A missing item, an object without RegionUI or a row without a code leaves the list open and
    // the region as it was.
    if (!row || row->nameValue.empty())
        return;
    ShowRegion(row->nameValue);
    ShowObject(refHolderRegion, false);
}

void MultiplayerInitialize::OnCloseRegionsClick(Toolkit::TouchItem*) { ShowObject(refHolderRegion, false); }

// ---------------------------------------------------------------------------- lobby

void MultiplayerInitialize::OnConnectMasterServiceClick(Toolkit::TouchItem*)
{
    Rooms::RoomClient& service = Service();
    // Without an input field the name is empty, and the connection goes ahead all the same.
    namePlayer = inputPlayerName ? inputPlayerName->Text() : std::string();
    service.SetNickName(namePlayer);
    service.ConnectToRegionMaster(Engine::Settings::GetString(GameConfig::BEST_REGION));
    // Taken down again in OnJoinedLobby, two notices later: connected to master, then lobby
    // joined.
    ShowLoading();
}

void MultiplayerInitialize::OnConnectedToMaster()
{
    Log::Info("OnConnectedToMaster");
    Service().JoinLobby();
}

void MultiplayerInitialize::OnJoinedLobby()
{
    HideLoading();
    // The name and the region were used for the connection just made, so their controls leave the
    // screen.
    if (Utils::TextInputField* input = inputPlayerName.Get())
        input->GetGameObject().SetActive(false);
    ShowObject(btnConnectRegion, false);
}

void MultiplayerInitialize::OnRoomListUpdate(const std::vector<Rooms::RoomInfo>& rooms)
{
    Log::Info("OnReceivedRoomListUpdate: " + std::to_string(rooms.size()));
    ShowRooms(rooms);
}

void MultiplayerInitialize::ShowRooms(const std::vector<Rooms::RoomInfo>& rooms)
{
    // Hidden first, so the sign from an earlier empty list does not stay above the rows.
    ShowLabel(noRoom, false);
    if (rooms.empty()) {
        ShowLabel(noRoom, true);
        return;
    }
    // Clears the rows of the previous list. If five rooms were shown and two arrive now, rows 0
    // and 1 come back and the other three stay hidden.
    for (const auto& row : refRoomUI)
        if (RoomUI* room = row.Get())
            room->GetGameObject().SetActive(false);
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        const Rooms::RoomInfo& info = rooms[k];
        const Rooms::Properties& properties = info.properties;
        // The properties serve only the log here. Each value is tested for its type before it is
        // read, since a room may lack a key or hold another kind of value under it.
        if (!properties.empty()) {
            if (auto n = properties.find(Manager::RoomKeys::Name); n != properties.end() && n->second.AsText())
                Log::Info("n:" + *n->second.AsText());
            if (auto p = properties.find(Manager::RoomKeys::OlderNumber); p != properties.end() && p->second.AsInt())
                Log::Info("p:" + std::to_string(*p->second.AsInt()));
            if (auto v = properties.find(Manager::RoomKeys::OlderText); v != properties.end() && v->second.AsText())
                Log::Info("v:" + *v->second.AsText());
        }
        // Continues instead of breaking off, so rooms without a row still reach the log. With
        // three rows and four rooms, room 3 is logged but not shown.
        if (k >= refRoomUI.size())
            continue;
        if (RoomUI* row = refRoomUI[k].Get()) {
            row->IdRoom = info.name;
            row->GetGameObject().SetActive(true);
        }
    }
}

// ---------------------------------------------------------------------------- room

void MultiplayerInitialize::OnCreateRoomClick(Toolkit::TouchItem*)
{
    Service().CreateRoom(RoomVocabulary::OlderScreenOptions(GameConfig::currentLevelId));
    // Stays up until OnJoinedRoom, which the creator gets too on entering the new room.
    ShowLoading();
}

void MultiplayerInitialize::OnJoinedRoom()
{
    Log::Info("OnJoinedRoom");
    Service().SetCustomProperties({{Manager::RoomKeys::OlderText, Rooms::Value(JoinedText)}});
    // Inside a room there is nothing left to create or pick, so the button, the empty-list sign
    // and the room rows are hidden before the player rows are filled.
    ShowObject(btnCreateRoom, false);
    ShowLabel(noRoom, false);
    for (const auto& row : refRoomUI)
        if (RoomUI* room = row.Get())
            room->GetGameObject().SetActive(false);
    HideLoading();
    RefreshPlayers();
    RefreshStartButton();
}

void MultiplayerInitialize::OnPlayerEnteredRoom(const Rooms::Player& player)
{
    Log::Info("OnPlayerEnteredRoom " + player.nickName);
    // The rows are rebuilt from the room instead of being patched for this one player, so entering
    // and leaving need no bookkeeping of which row belongs to whom.
    RefreshPlayers();
}

void MultiplayerInitialize::OnPlayerLeftRoom(const Rooms::Player& player)
{
    Log::Info("OnPlayerLeftRoom " + player.nickName);
    RefreshPlayers();
}

void MultiplayerInitialize::OnMasterClientSwitched(const Rooms::Player&)
{
    Log::Info("OnMasterClientSwitched");
    // The new master is the one who can start the match now.
    RefreshStartButton();
}

void MultiplayerInitialize::RefreshPlayers()
{
    // Hiding comes before the room test, so without a room the list ends up blank, and after a
    // departure the freed last row does not linger.
    for (const auto& row : refPlayerList)
        if (PlayerUI* player = row.Get())
            player->GetGameObject().SetActive(false);
    const Rooms::Room* room = Service().CurrentRoom();
    if (!room)
        return;
    // Stops at the shorter of the two lists, so neither index can run past its end.
    for (std::size_t k = 0; k < room->players.size() && k < refPlayerList.size(); ++k)
        if (PlayerUI* row = refPlayerList[k].Get()) {
            row->namePlayer = room->players[k].nickName;
            row->GetGameObject().SetActive(true);
        }
}

void MultiplayerInitialize::RefreshStartButton() { ShowObject(btnStartGame, Service().IsMasterClient()); }

void MultiplayerInitialize::OnStartGameClick(Toolkit::TouchItem*)
{
    // Nothing is started here. The sender is among the targets, so its own countdown also begins
    // in the receiver, by the same checks as on the other devices.
    Service().Call(Manager::RemoteCallNames::StartMatch, Rooms::CallTarget::All);
}

void MultiplayerInitialize::StartMatch()
{
    const Rooms::Room* room = Service().CurrentRoom();
    // A second call during the countdown is dropped, so the running count is not disturbed.
    if (!room || toStart)
        return;
    // The level is for two characters: without a second player nobody steers one of them, and a
    // third player would steer a character someone else already has.
    if (RoomVocabulary::MatchPlayers(*room).size() < 2) {
        Log::Warning(std::string(LogPrefix) + "StartMatch: the match needs a second player; ignored");
        return;
    }
    // If player 1 is master and 2 and 3 joined in that order, devices 1 and 2 pass and device 3
    // returns here with toStart still false, so its Update never loads the level.
    if (!RoomVocabulary::InMatch(*room, room->localNumber)) {
        Log::Warning(std::string(LogPrefix) + "StartMatch: the match is for the master client and the earliest " +
                     "other player; this device stays in the room");
        return;
    }
    // These settings are static and outlive a screen, so custom values or a replay mode from an
    // earlier game would otherwise carry over into this match.
    Lockstep::LockstepConfig::ClearCustom();
    Lockstep::LockstepConfig::SetReplay(Lockstep::ReplayMode::NO_REPLAY);
    toStart = true;
    // Hidden so that the master client does not send the call again while the count is running.
    ShowObject(btnStartGame, false);
    ShowLabel(countNumber, true);
}

void MultiplayerInitialize::OnBackClick(Toolkit::TouchItem*)
{
    Transition::SceneFade::To(BackScene);
    // Back also works before any room has been joined, hence the test.
    if (Service().InRoom())
        Service().LeaveRoom();
}

} // namespace Brenso::Game::Screens
