/*
 * Marks each character touching the rock every tick; the flag is set here but never cleared here.
 */
#include "game/model/Rock.h"

#include "game/model/Player.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Rock)

void Rock::UpdateEvent()
{
    BaseObject::UpdateEvent();
    for (Player* player : TouchingCharacters())
        player->isTouchRock = true;
}

} // namespace Brenso::Game::Model
