/*
 * Registers the pushable mirror and describes its direction; its behaviour comes from the base
 * classes.
 */
#include "game/model/MirrorMoving.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(MirrorMoving)

void MirrorMoving::Describe(Engine::FieldSet<MirrorMoving>& f)
{
    DescribeBase(f);
    f.Field("direction", &MirrorMoving::direction);
}

} // namespace Brenso::Game::Model
