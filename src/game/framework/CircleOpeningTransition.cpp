// Inputs of the CircleOpening effect.
#include "game/framework/CircleOpeningTransition.h"

namespace Brenso::Game::Transition {

void CircleOpeningTransition::SetInputs(Render::Material& material)
{
    material.SetFloat("_Smoothstep", smoothstep);
    material.SetInt("_Opening", opening ? 1 : 0);
}

} // namespace Brenso::Game::Transition
