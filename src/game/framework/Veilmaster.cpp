// Transition director: capture, cover, run the transition, clean up.
#include "game/framework/Veilmaster.h"

#include <limits>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace Brenso::Game::Transition {

BRENSO_REGISTER_COMPONENT(Veilmaster)

void Veilmaster::Describe(Engine::FieldSet<Veilmaster>& f)
{
    f.Field("useUnscaledDeltaTime", &Veilmaster::useUnscaledDeltaTime);
}

namespace {
// The director that instance() hands out. CleanUp does nothing for a director that is not this
// one.
Engine::Ref<Veilmaster> liveDirector;
} // namespace

Veilmaster* Veilmaster::instance()
{
    if (Veilmaster* live = liveDirector.Get())
        return live;
    // A kept director may be hidden, so inactive objects count too.
    if (Veilmaster* found = Engine::FindObjectOfType<Veilmaster>(true)) {
        liveDirector = found;
        return found;
    }
    Engine::GameObject* object = Engine::GameObject::Create("Veilmaster");
    object->SetLayer(_veilmasterLayer);
    // Camera and quad sit on this same object, so the distance from the scene's content does not
    // affect how the quad is framed.
    object->GetTransform().SetPosition({99999.0f, 99999.0f, 99999.0f});
    Veilmaster* director = object->AddComponent<Veilmaster>();
    liveDirector = director;
    // The director's routine has to outlive the scene it started in, since a transition may load
    // the next one midway.
    Engine::SceneManager::DontDestroyOnLoad(object);
    return director;
}

void Veilmaster::OnDestroy()
{
    // A different director being destroyed must not clear the reference to the live one.
    if (liveDirector.Get() == this)
        liveDirector.Reset();
}

std::shared_ptr<Render::Mesh> Veilmaster::BuildFullScreenQuad(int screenWidth, int screenHeight)
{
    // Half the width for a half height of 5, the orthographicSize set in Capture. At 1920 by 1080
    // it is 5 * 1920 / 1080, about 8.89. The height must be above zero.
    const float a = 5.0f * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    auto mesh = std::make_shared<Render::Mesh>();
    mesh->vertices = {{-a, -5.0f, 0.0f}, {-a, 5.0f, 0.0f}, {a, -5.0f, 0.0f}, {a, 5.0f, 0.0f}};
    mesh->uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    // Both triangles run clockwise, so they face the same way.
    mesh->triangles = {0, 1, 2, 3, 2, 1};
    return mesh;
}

void Veilmaster::transitionWithDelegate(std::shared_ptr<VeilmasterDelegate> veilmasterDelegate)
{
    // CleanUp hides a kept director, so it has to be active again before its routine starts.
    GetGameObject().SetActive(true);
    _veilmasterDelegate = std::move(veilmasterDelegate);

    // Holds back waitForLevelToLoad by name until it is set to true during this transition.
    readyToNextScene = false;
    if (useUnscaledDeltaTime)
        Engine::Time::SetTimeScale(0.0f);
    getOrAddComponent<Render::MeshFilter>()->SetMesh(
        BuildFullScreenQuad(Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight()));
    auto* renderer = getOrAddComponent<Render::MeshRenderer>();
    std::shared_ptr<Render::Shader> shader = _veilmasterDelegate ? _veilmasterDelegate->shaderForTransition() : nullptr;
    if (!shader) {
        // The quad then shows the frozen old picture untinted until the transition ends.
        Engine::Log::Warning("Veilmaster: transition shader not found");
        shader = Render::Shader::Find("Brenso/Unlit");
    }
    material = std::make_shared<Render::Material>(shader);
    material->SetColor(Engine::Color::White());
    renderer->SetMaterial(material);
    StartRoutine(Capture());
}

Engine::Routine Veilmaster::Capture()
{
    // The frame must be completely drawn before its pixels are read.
    co_await Engine::WaitEndOfFrame{};

    const int width = Engine::Application::ScreenWidth();
    const int height = Engine::Application::ScreenHeight();
    // With no render texture active, the read below takes the screen itself.
    Render::RenderTexture::SetActive(nullptr);
    Render::RenderTexture::BindActive();
    auto screen = std::make_shared<Render::Texture>(width, height, Render::TextureFormat::RGB24, "screen1");
    screen->ReadPixels({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    screen->Apply();
    material->SetMainTexture(screen);

    veilmasterCamera = getOrAddComponent<Render::Camera>();
    veilmasterCamera->orthographicSize = 5.0f;
    // The quad lies at the camera's own depth, so the clip range has to span zero.
    veilmasterCamera->nearClipPlane = -1.0f;
    veilmasterCamera->farClipPlane = 1.0f;
    GetGameObject().SetTag(CameraTag);
    // Draws after the other cameras, limited to the director's layer and without clearing, so the
    // quad lies over their finished picture.
    veilmasterCamera->depth = std::numeric_limits<float>::max();
    veilmasterCamera->cullingMask = static_cast<int>(1u << _veilmasterLayer);
    veilmasterCamera->clearFlags = Render::CameraClearFlags::Nothing;
    veilmasterCamera->SetEnabled(true);

    // Called once the old picture covers the screen, so changes made to the scene from here on are
    // hidden behind it.
    if (onScreenObscured)
        onScreenObscured();
    if (_veilmasterDelegate) {
        Engine::Routine transition = _veilmasterDelegate->onScreenObscured(*this);
        co_await transition;
    }
    CleanUp();
}

void Veilmaster::CleanUp()
{
    // Stops a director that is no longer the live one from ending someone else's transition.
    if (liveDirector.Get() != this)
        return;
    if (onTransitionComplete)
        onTransitionComplete();
    _veilmasterDelegate.reset();
    if (keepVeilmasterInstance) {
        // A kept director lets go of the quad and the captured picture; transitionWithDelegate
        // builds both anew next time.
        getOrAddComponent<Render::MeshFilter>()->SetMesh(nullptr);
        if (material)
            material->SetMainTexture(nullptr);
        GetGameObject().SetActive(false);
        if (veilmasterCamera)
            veilmasterCamera->SetEnabled(false);
    } else {
        Engine::Destroy(&GetGameObject());
        liveDirector.Reset();
    }
    if (useUnscaledDeltaTime)
        Engine::Time::SetTimeScale(1.0f);
    // Comes after the references above are dropped, so that what they held can count as unused.
    Engine::Resources::UnloadUnused();
}

Engine::Routine Veilmaster::waitForLevelToLoad(std::string nameLevel)
{
    // Awaiters and nested routines are named locals throughout: a temporary with a destructor
    // inside co_await is destroyed twice when the frame is destroyed while suspended (GCC).
    Engine::WaitUntil loaded{[this, nameLevel] {
        // An empty name waits for readyToNextScene alone; otherwise both the active scene and the
        // flag must match.
        return (nameLevel.empty() || Engine::SceneManager::ActiveSceneName() == nameLevel) && readyToNextScene;
    }};
    co_await loaded;
}

Engine::Routine Veilmaster::waitForLevelToLoad(int level)
{
    // Waiting by index looks at the active scene only and ignores readyToNextScene.
    Engine::WaitUntil loaded{[level] { return Engine::SceneManager::ActiveSceneBuildIndex() == level; }};
    co_await loaded;
}

Engine::Routine Veilmaster::tickProgressPropertyInMaterial(float duration, bool reverseDirection)
{
    const float start = reverseDirection ? 1.0f : 0.0f;
    const float end = reverseDirection ? 0.0f : 1.0f;
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop and leaves _Progress as it was.
    while (elapsed < duration) {
        elapsed += deltaTime();
        const float t = elapsed / duration;
        // Squaring makes the sweep start slowly: halfway through, t is 0.5 and _Progress is 0.25,
        // or 0.75 in reverse. The last step usually overshoots, and the cap then lands it exactly
        // on the end value.
        material->SetFloat("_Progress", start + (end - start) * std::min(t * t, 1.0f));
        co_await Engine::WaitFrame{};
    }
}

void Veilmaster::makeTextureTransparent()
{
    // Takes the captured picture's place in the material with a single pixel of zero alpha.
    auto texture = Render::Texture::FromPixels(1, 1, Render::TextureFormat::RGBA32, {0, 0, 0, 0});
    material->SetMainTexture(std::move(texture));
}

float Veilmaster::deltaTime() const
{
    // The unscaled setting also puts the time scale at 0, where the scaled delta would stay zero
    // and the progress loop would never end.
    return useUnscaledDeltaTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
}

} // namespace Brenso::Game::Transition
