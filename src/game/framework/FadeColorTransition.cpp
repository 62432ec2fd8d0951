// Fade out to a colour, load, fade back in.
#include "game/framework/FadeColorTransition.h"

#include "game/framework/ResourceManager.h"
#include "game/framework/Veilmaster.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Transition {

// Runs the fade as a coroutine: it starts any scene load, fades to the colour, holds it, waits for
// the level, then runs the progress the other way to uncover the new scene.
Engine::Routine FadeColorTransition::onScreenObscured(Veilmaster& director)
{
    director.veilmasterCamera->clearFlags = Render::CameraClearFlags::Nothing;
    director.material->SetColor(fadeToColor);
    if (Manager::ResourceManager* manager = Manager::ResourceManager::Instance())
        manager->Deactive();
    if (!nextScene.empty())
        Engine::SceneManager::LoadScene(nextScene);
    Engine::Routine fadeIn = director.tickProgressPropertyInMaterial(duration, false);
    co_await fadeIn;
    // This waits until the colour is full; any earlier, the old picture would vanish in plain
    // view.
    director.makeTextureTransparent();
    if (fadedDelay > 0.0f)
        co_await Engine::WaitSeconds{fadedDelay};
    Engine::Routine loaded = director.waitForLevelToLoad(nextScene);
    co_await loaded;
    Engine::Routine fadeOut = director.tickProgressPropertyInMaterial(duration, true);
    co_await fadeOut;
}

} // namespace Brenso::Game::Transition
