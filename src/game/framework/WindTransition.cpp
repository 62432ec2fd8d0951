// Inputs of the Wind effect.
#include "game/framework/WindTransition.h"

namespace Brenso::Game::Transition {

void WindTransition::SetInputs(Render::Material& material) { material.SetFloat("_Size", size); }

} // namespace Brenso::Game::Transition
