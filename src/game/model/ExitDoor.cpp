#include "game/model/ExitDoor.h"

#include "game/level/LevelBase.h"
#include "game/model/Player.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(FireDoor)
BRENSO_REGISTER_COMPONENT(WaterDoor)

void ExitDoor::ShowError(bool show)
{
    if (Engine::GameObject* marker = errorRef.Get())
        marker->SetActive(show);
}

void ExitDoor::Init()
{
    BaseObject::Init();
    isOpen = false;
    ShowError(false);
}

void ExitDoor::UpdateEvent()
{
    BaseObject::UpdateEvent();
    if (!physicsBody || !physicsBody->body)
        return;
    ShowError(false);
    bool open = false;
    for (Player* player : TouchingCharacters()) {
        if (!IsOwnCharacter(player->isEmberkid))
            continue;
        if (AllCollected())
            open = true;
        else
            ShowError(true);
    }
    isOpen = open;
}

bool FireDoor::AllCollected() const
{
    const Level::LevelBase* level = Level::LevelBase::Instance();
    return level && level->totalRedDiamond == level->collectedRedDiamond;
}

bool WaterDoor::AllCollected() const
{
    const Level::LevelBase* level = Level::LevelBase::Instance();
    return level && level->totalBlueDiamond == level->collectedBlueDiamond;
}

} // namespace Brenso::Game::Model
