/*
 * Reports the checkpoint's current position to the level for each touching character contact, on
 * every tick the touch lasts; without a level instance only the base update runs.
 */
#include "game/model/Checkout.h"

#include "game/model/PieceLevel.h"
#include "game/model/Player.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Checkout)

void Checkout::UpdateEvent()
{
    BaseObject::UpdateEvent();
    PieceLevel* level = PieceLevel::Instance();
    if (!level)
        return;
    const Engine::Vector3 p = GetTransform().Position();
    const FixedVector3 position = FixedVector3::FromFloat(p.x, p.y, p.z);
    for (Player* player : TouchingCharacters())
        level->SetLastPosition(player->isEmberkid, position);
}

} // namespace Brenso::Game::Model
