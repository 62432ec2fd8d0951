/*
 * Registers the pushable box and describes its direction along with the base fields.
 */
#include "game/model/MovingBox.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(MovingBox)

void MovingBox::Describe(Engine::FieldSet<MovingBox>& f)
{
    DescribeBase(f);
    f.Field("direction", &MovingBox::direction);
}

} // namespace Brenso::Game::Model
