// One room of the room list: the service's name of the room (to join it), its display name and
// level, whether it asks for a password, which character its creator plays, and its joinable or
// full look. It never holds the password itself: the lock comes from the room's "has a password"
// mark and the server checks what the joiner types.
#pragma once

#include <string>

#include "game/framework/TextMeshObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/RoomInfo.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class RoomUI : public Engine::Component {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    // The room's index in the list, -1 while the pooled item shows nothing.
    int position = -1;
    std::string IdRoom;
    std::string nameRoom;
    int levelId = 0;
    bool isLocked = false;
    bool isFireMakeRoom = false;
    Engine::Ref<Manager::TextMeshObserver> txtRoomName;
    Engine::Ref<Manager::TextMeshObserver> txtLevel;
    ObjectRef spriteFire;
    ObjectRef spriteWater;
    ObjectRef spriteLock;
    ObjectRef spriteActive;
    ObjectRef spriteDeactive;

    static void Describe(Engine::FieldSet<RoomUI>& f);

    // Shows a room of the lobby's list.
    void Show(const Rooms::RoomInfo& room);
    // Joins the room through the game's room service when it names one.
    void OnJoinClick(Toolkit::TouchItem* item = nullptr);

    void Awake() override;
    void OnEnable() override;
};

} // namespace Brenso::Game::Screens
