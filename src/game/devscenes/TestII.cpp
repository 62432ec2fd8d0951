/*
 * Applies the header's FrameRate to the engine's frame-rate target once, when the component
 * starts.
 */
#include "game/devscenes/TestII.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace Brenso::Game::DevScenes {

BRENSO_REGISTER_COMPONENT(TestII)

void TestII::Start() { Engine::Time::SetTargetFrameRate(FrameRate); }

} // namespace Brenso::Game::DevScenes
