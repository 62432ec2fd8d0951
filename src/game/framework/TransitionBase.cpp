// Transition shaders by name.
#include "game/framework/TransitionBase.h"

namespace Brenso::Game::Transition {

std::shared_ptr<Render::Shader> TransitionBase::shaderForTransition() { return Render::Shader::Find(ShaderName()); }

} // namespace Brenso::Game::Transition
