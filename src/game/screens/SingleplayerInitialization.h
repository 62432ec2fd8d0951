// The single-play scene "Singleplayer": puts the room service into its offline mode, shows the
// level pages and, on a click on an unlocked level, makes the offline two-player room with the
// level's properties; once it is joined the remote call "StartLevel" loads "Level" through the
// service, as an online match would.
#pragma once

#include "game/framework/TextMeshObserver.h"
#include "game/rooms/RoomBehaviour.h"
#include "game/screens/DataSetListLevel.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class SingleplayerInitialization : public Manager::RoomBehaviour {
public:
    static constexpr const char* SceneName = "Singleplayer";
    static constexpr const char* DefaultRegion = "asia";

    Engine::Ref<Manager::TextMeshObserver> labelUserAlias;
    Engine::Ref<DataSetListLevel> dataSetListLevel;

    static void Describe(Engine::FieldSet<SingleplayerInitialization>& f);

    void OnItemClick(Toolkit::TouchItem* item);
    void OnLevelClick(Toolkit::TouchItem* item = nullptr);
    void OnBackClick(Toolkit::TouchItem* item = nullptr);
    void StartLevel();

    // Tests: talk to this client instead of the game's service.
    void UseRoomClient(Rooms::RoomClient* client) { UseClient(client); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnJoinRandomFailed(std::int32_t code, const std::string& message) override;
    void OnFailedToConnect(Rooms::DisconnectCause cause) override;
    void OnJoinedRoom() override;

protected:
    void RegisterReceivers() override;

private:
    int itemClickId_ = 0;
    Engine::Ref<DataSetListLevel> clicksFrom_;
};

} // namespace Brenso::Game::Screens
