// Fade out to a colour, load, fade back in.
#include "game/framework/FadeColorTransition.h"

#include "game/framework/ResourceManager.h"
#include "game/framework/Veilmaster.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Transition {

Engine::Routine FadeColorTransition::onScreenObscured(Veilmaster& director)
{
    director.veilmasterCamera->clearFlags = Render::CameraClearFlags::Nothing;
    director.material->SetColor(fadeToColor);
    if (Manager::ResourceManager* manager = Manager::ResourceManager::Instance())
        manager->Deactive();
    if (!nextScene.empty())
        Engine::SceneManager::LoadScene(nextScene);
    co_await director.tickProgressPropertyInMaterial(duration, false);
    director.makeTextureTransparent();
    if (fadedDelay > 0.0f)
        co_await Engine::WaitSeconds{fadedDelay};
    co_await director.waitForLevelToLoad(nextScene);
    co_await director.tickProgressPropertyInMaterial(duration, true);
}

} // namespace Brenso::Game::Transition
