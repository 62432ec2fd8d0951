// Load, wait, capture, sweep.
#include "game/framework/CapturingTransition.h"

#include "game/framework/ResourceManager.h"
#include "game/framework/Veilmaster.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

namespace Brenso::Game::Transition {

// Runs as a coroutine in a fixed order: effect inputs, scene change, capture, sweep. The picture
// must be taken after the load has been awaited, or it would not show the new scene.
Engine::Routine CapturingTransition::onScreenObscured(Veilmaster& director)
{
    SetInputs(*director.material);
    director.veilmasterCamera->clearFlags = Render::CameraClearFlags::Nothing;
    if (Manager::ResourceManager* manager = Manager::ResourceManager::Instance())
        manager->Deactive();
    // An empty nextScene skips the load, and the capture then shows the scene already running.
    if (!nextScene.empty()) {
        Engine::SceneManager::LoadScene(nextScene);
        Engine::Routine loaded = director.waitForLevelToLoad(nextScene);
        co_await loaded;
    }
    std::shared_ptr<Render::Texture> next = captureScreen();
    next->SetName("screen2");
    director.material->SetTexture("_NextTex", next);
    Engine::Routine sweep = director.tickProgressPropertyInMaterial(duration, false);
    co_await sweep;
}

std::shared_ptr<Render::Texture> CapturingTransition::captureScreen()
{
    const int width = Engine::Application::ScreenWidth();
    const int height = Engine::Application::ScreenHeight();
    auto target = std::make_unique<Render::RenderTexture>(width, height, 24);
    auto texture = std::make_shared<Render::Texture>(width, height, Render::TextureFormat::RGB24);
    for (Render::Camera* camera : Render::Camera::CameraList()) {
        // The director's camera is left out, so the transition's own drawing does not end up in
        // the captured picture.
        if (camera->GetGameObject().CompareTag(Veilmaster::CameraTag))
            continue;
        camera->SetTargetTexture(target.get());
        camera->Render();
        // The target is destroyed when this function returns, so no camera may keep a pointer to
        // it.
        camera->SetTargetTexture(nullptr);
    }
    // ReadPixels takes its pixels from the active target, so this one is bound before the read and
    // released after it.
    Render::RenderTexture::SetActive(target.get());
    Render::RenderTexture::BindActive();
    texture->ReadPixels({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    texture->Apply();
    if (Render::Camera* main = Render::Camera::Main())
        main->SetTargetTexture(nullptr);
    Render::RenderTexture::SetActive(nullptr);
    Render::RenderTexture::BindActive();
    return texture;
}

} // namespace Brenso::Game::Transition
