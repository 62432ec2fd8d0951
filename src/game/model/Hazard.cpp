/*
 * Applies contact deaths: each tick the subclass's Kills test is asked about every touching
 * character, so one piece can spare one character and kill the other.
 */
#include "game/model/Hazard.h"

#include "game/model/Player.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(FireRiver)
BRENSO_REGISTER_COMPONENT(WaterRiver)
BRENSO_REGISTER_COMPONENT(ToxicRiver)
BRENSO_REGISTER_COMPONENT(Spike)

void Hazard::UpdateEvent()
{
    BaseObject::UpdateEvent();
    for (Player* player : TouchingCharacters())
        if (Kills(player->isEmberkid))
            player->Kill();
}

} // namespace Brenso::Game::Model
