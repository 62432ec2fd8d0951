// Inputs of the DirectionalWipe effect.
#include "game/framework/DirectionalWipeTransition.h"

namespace Brenso::Game::Transition {

void DirectionalWipeTransition::SetInputs(Render::Material& material)
{
    material.SetFloat("_Smoothness", smoothness);
    material.SetVector("_Direction", direction);
}

} // namespace Brenso::Game::Transition
