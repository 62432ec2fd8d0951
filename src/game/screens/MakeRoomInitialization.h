// The make-room screen "NewMakeRoom": a room name (the alias and "'s room" a second after the
// screen opens), an optional password, the creator's character and a level from the picker make
// an online two-player room; once the service has joined the creator to it the ready room follows.
#pragma once

#include "game/framework/TextMeshObserver.h"
#include "game/rooms/RoomBehaviour.h"
#include "game/screens/DataSetMakeRoom.h"
#include "game/framework/TextInputField.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/ToggleButton.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class MakeRoomInitialization : public Manager::RoomBehaviour {
public:
    static constexpr const char* SceneName = "NewMakeRoom";
    static constexpr float NameDelaySeconds = 1.0f;
    static constexpr const char* CreateFailedTitle = "Create room failed";

    Engine::Ref<Manager::TextMeshObserver> txtBestRegion;
    Engine::Ref<Utils::TextInputField> inputNameRoom;
    Engine::Ref<Utils::TextInputField> inputPassword;
    Engine::Ref<Toolkit::ToggleButton> toggleCharacter; // on: the creator plays fire
    Engine::Ref<DataSetMakeRoom> dataSetMakeRoom;

    static void Describe(Engine::FieldSet<MakeRoomInitialization>& f);

    void OnMakeRoomClick(Toolkit::TouchItem* item = nullptr);
    void OnCloseMakeRoomClick(Toolkit::TouchItem* item = nullptr);

    void Awake() override;
    void Start() override;

    void OnJoinedRoom() override;
    void OnCreateRoomFailed(std::int32_t code, const std::string& message) override;
    void OnConnectionFailed(Rooms::DisconnectCause cause) override;
};

} // namespace Brenso::Game::Screens
