/*
 * Plays a sound when the light first reaches the receiver: isOn is set from outside, and lastState
 * holds the previous value, so steady light and switching off stay silent.
 */
#include "game/model/LightPusher.h"

#include "game/model/PieceSound.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(LightPusher)

void LightPusher::Describe(Engine::FieldSet<LightPusher>& f)
{
    DescribeBase(f);
    f.Field("direction", &LightPusher::direction);
}

void LightPusher::UpdateEvent()
{
    BaseObject::UpdateEvent();
    if (isOn == lastState)
        return;
    if (isOn)
        PieceSound::PlayOnce(&Manager::SoundPool::lightPusher, 1.0f);
    lastState = isOn;
}

} // namespace Brenso::Game::Model
