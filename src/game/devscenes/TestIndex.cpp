/*
 * Only registers the component; its one field is described in the header.
 */
#include "game/devscenes/TestIndex.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::DevScenes {

BRENSO_REGISTER_COMPONENT(TestIndex)

} // namespace Brenso::Game::DevScenes
