// The online hub "NewMultiplayer": connects to the room service's name server, pings every region
// and keeps the fastest as the player's region, lets the player pick another from the region
// rows, shows a one-time guide to that list, and offers quick play (a random two-player room
// without a password), the room list and the way back to the main menu.
#pragma once

#include <string>
#include <vector>

#include "game/framework/TextMeshObserver.h"
#include "game/rooms/RoomBehaviour.h"
#include "game/screens/RegionUI.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/rooms/Region.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class MultipayerInitialization : public Manager::RoomBehaviour {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    static constexpr const char* SceneName = "NewMultiplayer";

    Engine::Ref<Manager::TextMeshObserver> labelUserAlias;
    Engine::Ref<Manager::TextMeshObserver> txtBestRegion;
    ObjectRef regionHolder;
    std::vector<Engine::Ref<RegionUI>> regionList;
    ObjectRef gObjMaskCover;
    ObjectRef btnRegionSwitch;
    ObjectRef gObjGuideNote;
    ObjectRef gObjHand;
    // Where the guide's hand points from, relative to the region button.
    Engine::Vector2 handOffset{0.5f, -3.0f};

    static void Describe(Engine::FieldSet<MultipayerInitialization>& f);

    // ---- buttons
    void OnQuickPlayClick(Toolkit::TouchItem* item = nullptr);
    void OnVsWorldClick(Toolkit::TouchItem* item = nullptr);
    void OnDisconnectClick(Toolkit::TouchItem* item = nullptr);
    void OnRegionChoiceClick(Toolkit::TouchItem* item = nullptr);
    void OnRegionClick(Toolkit::TouchItem* item);
    void OnCloseRegionClick(Toolkit::TouchItem* item = nullptr);
    void OnReloadPingRegions(Toolkit::TouchItem* item = nullptr);

    // The connection and, when not connected, the way to the name server.
    void StartSequence();
    Engine::Routine PingAvailableRegionsRoutine();
    // The fastest region (a tie goes to the later one), the rows filled in list order, the best
    // region stored and shown. Returns the best region's code; empty for no regions.
    std::string ApplyPings(const std::vector<Rooms::Region>& regions);
    void GuideAction();

    // Tests: talk to this client instead of the game's service.
    void UseRoomClient(Rooms::RoomClient* client) { UseClient(client); }

    void Awake() override;
    void Start() override;

    void OnRegionListReceived(const std::vector<Rooms::Region>& regions) override;
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnJoinedRoom() override;
    void OnFailedToConnect(Rooms::DisconnectCause cause) override;
    void OnConnectionFailed(Rooms::DisconnectCause cause) override;
    void OnJoinRandomFailed(std::int32_t code, const std::string& message) override;

private:
    void PlaceRegionButton(float z, const std::string& sortingLayer);
};

} // namespace Brenso::Game::Screens
