/*
 * Turns one lobby entry into a row's texts and sprites, and a click on the row into a join
 * request. Show copies the room's name and properties into the fields and updates the row from
 * them. The join message registered in Awake leads to OnJoinClick, which needs just the IdRoom
 * that Show stored.
 */
#include "game/screens/RoomUI.h"

#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomService.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/ShowObject.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(RoomUI)

void RoomUI::Describe(Engine::FieldSet<RoomUI>& f)
{
    f.Field("position", &RoomUI::position)
        .Field("IdRoom", &RoomUI::IdRoom)
        .Field("nameRoom", &RoomUI::nameRoom)
        .Field("levelId", &RoomUI::levelId)
        .Field("isLocked", &RoomUI::isLocked)
        .Field("isFireMakeRoom", &RoomUI::isFireMakeRoom)
        .Field("txtRoomName", &RoomUI::txtRoomName)
        .Field("txtLevel", &RoomUI::txtLevel)
        .Field("spriteFire", &RoomUI::spriteFire)
        .Field("spriteWater", &RoomUI::spriteWater)
        .Field("spriteLock", &RoomUI::spriteLock)
        .Field("spriteActive", &RoomUI::spriteActive)
        .Field("spriteDeactive", &RoomUI::spriteDeactive);
}

void RoomUI::Awake()
{
    RegisterMessage("OnJoinClick", [this](const std::any&) { OnJoinClick(); });
}

void RoomUI::OnEnable()
{
    if (Manager::TextMeshObserver* label = txtRoomName.Get())
        label->SetText(IdRoom);
}

void RoomUI::Show(const Rooms::RoomInfo& room)
{
    // Stored before the test for empty properties, so a room without any can still be joined; its
    // other fields and sprites then stay as they were.
    IdRoom = room.name;
    const Rooms::Properties& properties = room.properties;
    if (properties.empty())
        return;
    // The name must be present and be text; otherwise nameRoom and its label keep their values.
    if (auto name = properties.find(Manager::RoomKeys::Name); name != properties.end() && name->second.AsText()) {
        nameRoom = *name->second.AsText();
        if (Manager::TextMeshObserver* label = txtRoomName.Get())
            label->SetText(nameRoom);
    }
    isLocked = Manager::RoomVocabulary::HasLock(room);
    ShowObject(spriteLock, isLocked);
    // A value that is not a boolean counts as false, while a missing key leaves the field
    // unchanged.
    if (auto fire = properties.find(Manager::RoomKeys::MasterIsFire); fire != properties.end())
        isFireMakeRoom = fire->second.AsBool().value_or(false);
    ShowObject(spriteFire, isFireMakeRoom);
    ShowObject(spriteWater, !isFireMakeRoom);
    ShowObject(spriteDeactive, false);
    ShowObject(spriteActive, true);
    // Must come after the sprites above, as it overrides them: a fire creator alone shows fire and
    // the active look, but once the room is full both characters and the inactive look are shown.
    if (room.IsFull()) {
        ShowObject(spriteFire, true);
        ShowObject(spriteWater, true);
        ShowObject(spriteDeactive, true);
        ShowObject(spriteActive, false);
    }
    if (auto level = Manager::RoomVocabulary::ReadLevel(properties)) {
        // Levels count from 0 and are shown from 1, so a stored 0 reads "Level 1".
        levelId = *level;
        if (Manager::TextMeshObserver* label = txtLevel.Get())
            label->SetText("Level " + std::to_string(levelId + 1));
    }
}

void RoomUI::OnJoinClick(Toolkit::TouchItem*)
{
    if (!IdRoom.empty())
        Manager::RoomService::Client().JoinRoom(IdRoom);
}

} // namespace Brenso::Game::Screens
