/*
 * Drives the room list through the room service's notices. Start either shows the service's
 * current list or connects, after which OnConnectedToMaster joins the lobby and OnJoinedLobby
 * updates the make-room button. A room click leads to a join, directly or by way of the password
 * dialog, and the answer comes in OnJoinedRoom or OnJoinRoomFailed. The isClick flag ties the
 * clicks to OnLeftLobby: it tells a lobby left for a join from one left to go back.
 */
#include "game/screens/ListRoomInitialization.h"

#include "game/screens/CommonDialog.h"
#include "game/screens/LobbyFade.h"
#include "game/screens/MessageArgument.h"
#include "game/screens/ShowObject.h"
#include "game/screens/UpperCase.h"
#include "game/services/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(ListRoomInitialization)

namespace {
using Manager::GameConfig;

void Line(const std::string& text) { Engine::Log::Info("ListRoomInitialization " + text); }

std::string Flag(bool value) { return value ? "True" : "False"; }

void ShowLoading()
{
    if (CommonDialog* dialog = CommonDialog::Instance()) {
        // The dialog is shared between screens, so an action left from an earlier question, such
        // as the one FreeGold::Offer sets, is removed before the loading look appears.
        dialog->OnOkAction = nullptr;
        dialog->Active(TypeDialog::Loading);
        dialog->ShowLoading();
    }
}
} // namespace

void ListRoomInitialization::Describe(Engine::FieldSet<ListRoomInitialization>& f)
{
    f.Field("btnMakeRoom", &ListRoomInitialization::btnMakeRoom)
        .Field("txtBestRegion", &ListRoomInitialization::txtBestRegion)
        .Field("txtNoRoom", &ListRoomInitialization::txtNoRoom)
        .Field("dataSetListRoom", &ListRoomInitialization::dataSetListRoom)
        .Field("dialogPassword", &ListRoomInitialization::dialogPassword)
        .Field("isClick", &ListRoomInitialization::isClick);
}

void ListRoomInitialization::Awake()
{
    // Wraps a handler so that the message's untyped argument reaches it as a touch item.
    auto item = [this](void (ListRoomInitialization::*handler)(Toolkit::TouchItem*)) {
        return
            [this, handler](const std::any& argument) { (this->*handler)(ArgumentAs<Toolkit::TouchItem>(argument)); };
    };
    RegisterMessage("OnRoomClick", item(&ListRoomInitialization::OnRoomClick));
    RegisterMessage("OnMakeRoomClick", item(&ListRoomInitialization::OnMakeRoomClick));
    RegisterMessage("OnLeftLobbyClick", item(&ListRoomInitialization::OnLeftLobbyClick));
    RegisterMessage("OnRefreshLobbyClick", item(&ListRoomInitialization::OnRefreshLobbyClick));
}

void ListRoomInitialization::OnEnable()
{
    RoomBehaviour::OnEnable();
    if (DataSetListRoom* grid = dataSetListRoom.Get()) {
        // Remembers the grid the handler was added to, so OnDisable removes the id from that same
        // grid even if dataSetListRoom has changed since.
        clicksFrom_ = dataSetListRoom;
        itemClickId_ = grid->OnItemClick.Add([this](Toolkit::TouchItem* item) { OnRoomClick(item); });
    }
}

void ListRoomInitialization::OnDisable()
{
    if (DataSetListRoom* grid = clicksFrom_.Get())
        grid->OnItemClick.Remove(itemClickId_);
    clicksFrom_.Reset();
    RoomBehaviour::OnDisable();
}

void ListRoomInitialization::Start()
{
    Rooms::RoomClient& service = Service();
    const std::string region = Engine::Settings::GetString(GameConfig::REGION_CONNECTION);
    if (Manager::TextMeshObserver* label = txtBestRegion.Get())
        label->SetText("Region: " + UpperCase(region));
    if (service.IsConnected()) {
        RoomListUpdate();
    } else {
        Line("connecting to region " + region);
        // Set before the connect call, so that the connection is made with this version.
        service.Settings().gameVersion = GameConfig::GAME_VERSION;
        service.ConnectToRegionMaster(region);
    }
    // Reads the lobby state of this moment; after a fresh connect the lobby is joined later, and
    // OnJoinedLobby repeats this step.
    ShowObject(btnMakeRoom, service.InLobby());
    if (DialogPassword* dialog = dialogPassword.Get()) {
        // The dialog keeps these actions, so they hold a reference they test before use instead of
        // a bare this.
        Engine::Ref<ListRoomInitialization> self(this);
        dialog->actionSendPassword = [self](const std::string& text) {
            if (self)
                self->HandleEnterPassword(text);
        };
        dialog->cancelAction = [self] {
            if (self)
                self->CancelPassword();
        };
    }
}

void ListRoomInitialization::RoomListUpdate()
{
    // Reads the list the service holds, not one passed in, so Start, the refresh button and the
    // list notice can share this method.
    const std::vector<Rooms::RoomInfo>& rooms = Service().RoomList();
    Line("room list: " + std::to_string(rooms.size()));
    if (Manager::TextMeshObserver* noRoom = txtNoRoom.Get())
        noRoom->GetGameObject().SetActive(rooms.empty());
    if (DataSetListRoom* grid = dataSetListRoom.Get())
        grid->SetListRoom(rooms);
}

void ListRoomInitialization::OnRoomClick(Toolkit::TouchItem* item)
{
    RoomUI* room = item ? item->GetGameObject().GetComponent<RoomUI>() : nullptr;
    // A click that carries no room item, or an item with an empty room id, has nothing to join and
    // leaves isClick untouched.
    if (!room || room->IdRoom.empty())
        return;
    // Set before either kind of join: a left-lobby notice on the way into the room must not start
    // the way back to the hub.
    isClick = true;
    if (room->isLocked) {
        lastRoomUI = Engine::MakeRef(room);
        if (DialogPassword* dialog = dialogPassword.Get())
            dialog->GetGameObject().SetActive(true);
        return;
    }
    ShowLoading();
    Service().JoinRoom(room->IdRoom);
}

// The isClick mark is still set from OnRoomClick here; a refused join comes back through
// OnJoinRoomFailed, which clears it.
void ListRoomInitialization::HandleEnterPassword(const std::string& text)
{
    RoomUI* room = lastRoomUI.Get();
    if (!room)
        return;
    // The server compares the text with the room's password and refuses a wrong one.
    ShowLoading();
    Service().JoinRoom(room->IdRoom, text);
}

void ListRoomInitialization::CancelPassword() { isClick = false; }

void ListRoomInitialization::OnMakeRoomClick(Toolkit::TouchItem*) { LobbyFade::To(Service(), "NewMakeRoom"); }

void ListRoomInitialization::OnLeftLobbyClick(Toolkit::TouchItem*)
{
    Line("OnLeftLobbyClick");
    // Cleared first, otherwise OnLeftLobby would take the notice this leave causes for part of a
    // join and stay here. When LeaveLobby succeeds, that notice does the rest.
    isClick = false;
    // Outside a lobby (the connection never came) no left-lobby notice will finish the way back.
    if (!Service().InLobby() || !Service().LeaveLobby())
        BackToHub();
}

void ListRoomInitialization::OnRefreshLobbyClick(Toolkit::TouchItem*) { RoomListUpdate(); }

void ListRoomInitialization::BackToHub()
{
    Service().Disconnect();
    LobbyFade::To(Service(), "NewMultiplayer");
}

void ListRoomInitialization::OnConnectedToMaster()
{
    Rooms::RoomClient& service = Service();
    Line("OnConnectedToMaster userId: " + service.UserId());
    service.SetNickName(Engine::Settings::GetString(GameConfig::USER_ALIAS));
    service.JoinLobby();
}

void ListRoomInitialization::OnJoinedLobby()
{
    Line("OnJoinedLobby");
    ShowObject(btnMakeRoom, Service().InLobby());
}

void ListRoomInitialization::OnRoomListUpdate(const std::vector<Rooms::RoomInfo>&) { RoomListUpdate(); }

void ListRoomInitialization::OnJoinedRoom()
{
    Line("OnJoinedRoom");
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->HideLoading();
    LobbyFade::To(Service(), "NewReadyRoom");
}

void ListRoomInitialization::OnLeftLobby()
{
    Line("OnLeftLobby isClick: " + Flag(isClick));
    // Uses up the mark: one notice after a click is swallowed, and the next without a new click
    // goes back to the hub.
    if (isClick) {
        isClick = false;
        return;
    }
    BackToHub();
}

void ListRoomInitialization::OnPlayerEnteredRoom(const Rooms::Player& player)
{
    Line("OnPlayerEnteredRoom " + player.nickName);
}

void ListRoomInitialization::OnJoinRoomFailed(std::int32_t code, const std::string& message)
{
    // The join is over, so a later left-lobby notice must count as leaving again.
    isClick = false;
    Line("OnJoinRoomFailed " + std::to_string(code) + " " + message);
    if (CommonDialog* dialog = CommonDialog::Instance()) {
        dialog->HideLoading();
        dialog->OnOkAction = nullptr;
        dialog->Notify("Alert", message);
    }
}

void ListRoomInitialization::OnFailedToConnect(Rooms::DisconnectCause cause)
{
    Line(std::string("OnFailedToConnect ") + Rooms::CauseName(cause));
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->Notify("Alert", Rooms::CauseName(cause));
}

void ListRoomInitialization::OnConnectionFailed(Rooms::DisconnectCause cause)
{
    Line(std::string("OnConnectionFailed ") + Rooms::CauseName(cause));
    if (CommonDialog* dialog = CommonDialog::Instance())
        dialog->Notify("Connection Fail", Rooms::CauseName(cause));
}

} // namespace Brenso::Game::Screens
