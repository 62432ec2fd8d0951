// The older online lobby "Multiplayer": connects to the room service's name server, pings the
// regions and preselects the fastest, lets the player type a name and connect to the chosen
// region, lists the lobby's rooms, makes rooms of three players, shows the players of the joined
// room and lets the master client start a match that loads the level after a three-second
// countdown on every device. The level is for two characters: the match is played by the master
// client and the earliest other player, and a third player in the room stays on this screen.
#pragma once

#include <string>
#include <vector>

#include "game/framework/TextInputField.h"
#include "game/framework/TextMeshObserver.h"
#include "game/rooms/RoomBehaviour.h"
#include "game/screens/PlayerUI.h"
#include "game/screens/RegionUI.h"
#include "game/screens/RoomUI.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class MultiplayerInitialize : public Manager::RoomBehaviour {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    static constexpr const char* SceneName = "Multiplayer";
    static constexpr const char* BackScene = "Main";
    static constexpr const char* LevelScene = "Level";
    static constexpr const char* JoinedText = "hehe1";
    static constexpr int TIME_TO_START_MATCH = 3;
    static constexpr float SpinSeconds = 2.5f;

    ObjectRef refLoadingIndicator;
    ObjectRef refHolderLoading;
    Engine::Ref<Utils::TextInputField> inputPlayerName;
    ObjectRef btnConnectRegion;
    ObjectRef refHolderRegion;
    std::vector<Engine::Ref<RegionUI>> refRegionList;
    std::vector<Engine::Ref<PlayerUI>> refPlayerList;
    Engine::Ref<Manager::TextMeshObserver> selectedRegion;
    Engine::Ref<Manager::TextMeshObserver> noRoom;
    Engine::Ref<Manager::TextMeshObserver> countNumber;
    ObjectRef btnStartGame;
    ObjectRef btnCreateRoom;
    std::vector<Engine::Ref<RoomUI>> refRoomUI;
    std::string namePlayer;
    bool toStart = false;
    int _idDescAnim = 0;
    float countDown = 0.0f;

    static void Describe(Engine::FieldSet<MultiplayerInitialize>& f);

    // ---- buttons
    void OnShowRegionsClick(Toolkit::TouchItem* item = nullptr);
    void OnRegionClick(Toolkit::TouchItem* item);
    void OnCloseRegionsClick(Toolkit::TouchItem* item = nullptr);
    void OnConnectMasterServiceClick(Toolkit::TouchItem* item = nullptr);
    void OnCreateRoomClick(Toolkit::TouchItem* item = nullptr);
    void OnStartGameClick(Toolkit::TouchItem* item = nullptr);
    void OnBackClick(Toolkit::TouchItem* item = nullptr);

    // The fastest region (a tie goes to the later one) stored and shown, the rows filled in list
    // order. Returns the best region's code; empty for no regions.
    std::string ApplyPings(const std::vector<Rooms::Region>& regions);
    // The room rows for the lobby's list: rooms beyond the last row are not shown.
    void ShowRooms(const std::vector<Rooms::RoomInfo>& rooms);
    // The player rows for the room's players: players beyond the last row are not shown.
    void RefreshPlayers();
    void RefreshStartButton();
    // The remote call, from the master client.
    void StartMatch();
    bool IsLoadingShown() const;

    // Tests: talk to this client instead of the game's service.
    void UseRoomClient(Rooms::RoomClient* client) { UseClient(client); }

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnRegionListReceived(const std::vector<Rooms::Region>& regions) override;
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnRoomListUpdate(const std::vector<Rooms::RoomInfo>& rooms) override;
    void OnJoinedRoom() override;
    void OnPlayerEnteredRoom(const Rooms::Player& player) override;
    void OnPlayerLeftRoom(const Rooms::Player& player) override;
    void OnMasterClientSwitched(const Rooms::Player& newMaster) override;

protected:
    void RegisterReceivers() override;

private:
    void ShowLoading();
    void HideLoading();
    void ShowRegion(const std::string& code);
};

} // namespace Brenso::Game::Screens
