// The room list "NewListRoom": the rooms of the default lobby in the chosen region as a paged
// grid. A click joins a room, asking first for the password of a locked one (the server checks
// it); the make-room button leads on, and leaving the lobby goes back to the hub.
#pragma once

#include <string>

#include "game/framework/TextMeshObserver.h"
#include "game/rooms/RoomBehaviour.h"
#include "game/screens/DataSetListRoom.h"
#include "game/screens/DialogPassword.h"
#include "game/screens/RoomUI.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class ListRoomInitialization : public Manager::RoomBehaviour {
public:
    static constexpr const char* SceneName = "NewListRoom";

    Engine::Ref<Engine::GameObject> btnMakeRoom;
    Engine::Ref<Manager::TextMeshObserver> txtBestRegion;
    Engine::Ref<Manager::TextMeshObserver> txtNoRoom;
    Engine::Ref<DataSetListRoom> dataSetListRoom;
    Engine::Ref<DialogPassword> dialogPassword;
    Engine::Ref<RoomUI> lastRoomUI;
    // A room was clicked: the next left-lobby notice belongs to joining, not to leaving.
    bool isClick = false;

    static void Describe(Engine::FieldSet<ListRoomInitialization>& f);

    void OnRoomClick(Toolkit::TouchItem* item);
    void OnMakeRoomClick(Toolkit::TouchItem* item = nullptr);
    void OnLeftLobbyClick(Toolkit::TouchItem* item = nullptr);
    void OnRefreshLobbyClick(Toolkit::TouchItem* item = nullptr);
    // The password dialog's actions: join the asked room with the typed text, or forget the click.
    void HandleEnterPassword(const std::string& text);
    void CancelPassword();
    void RoomListUpdate();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnRoomListUpdate(const std::vector<Rooms::RoomInfo>& rooms) override;
    void OnJoinedRoom() override;
    void OnLeftLobby() override;
    void OnPlayerEnteredRoom(const Rooms::Player& player) override;
    void OnJoinRoomFailed(std::int32_t code, const std::string& message) override;
    void OnFailedToConnect(Rooms::DisconnectCause cause) override;
    void OnConnectionFailed(Rooms::DisconnectCause cause) override;

private:
    void BackToHub();

    int itemClickId_ = 0;
    Engine::Ref<DataSetListRoom> clicksFrom_;
};

} // namespace Brenso::Game::Screens
