/*
 * Fills in duration, colour and target scene before the director receives the shared fade, so it
 * is handed over with its settings complete.
 */
#include "game/framework/SceneFade.h"

#include <memory>

#include "game/framework/FadeTextureColorTransition.h"
#include "game/framework/Veilmaster.h"

namespace Brenso::Game::Transition {

void SceneFade::To(const std::string& sceneName)
{
    auto fade = std::make_shared<FadeTextureColorTransition>();
    fade->duration = Seconds;
    fade->color = Engine::Color::Black();
    fade->nextScene = sceneName;
    Veilmaster::instance()->transitionWithDelegate(fade);
}

} // namespace Brenso::Game::Transition
