// What a scene transition gives the director: the quad's shader, an optional mesh, and the
// routine run once the old screen is frozen on the display.
#pragma once

#include <memory>

#include "platform/engine/Routine.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"

namespace Brenso::Game::Transition {

class Veilmaster;

class VeilmasterDelegate {
public:
    virtual ~VeilmasterDelegate() = default;
    virtual std::shared_ptr<Render::Shader> shaderForTransition() = 0;
    virtual std::shared_ptr<Render::Mesh> meshForDisplay() = 0;
    virtual Engine::Routine onScreenObscured(Veilmaster& director) = 0;
};

} // namespace Brenso::Game::Transition
