// The scene-transition director: freezes the old screen on a full-screen quad seen by its own
// camera (layer 31, drawn after every other camera), lets the transition load the next scene
// underneath, then blends to the new picture and removes itself. It lives on a kept object of its
// own so its routines survive the scene load they start.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/framework/VeilmasterDelegate.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Routine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Brenso::Game::Transition {

class Veilmaster : public Engine::Component {
public:
    static constexpr int _veilmasterLayer = 31;
    static constexpr const char* CameraTag = "LoadingCamera";

    std::function<void()> onScreenObscured;
    std::function<void()> onTransitionComplete;
    static inline bool keepVeilmasterInstance = false;
    std::shared_ptr<VeilmasterDelegate> _veilmasterDelegate;
    Render::Camera* veilmasterCamera = nullptr;
    std::shared_ptr<Render::Material> material;
    bool useUnscaledDeltaTime = false;
    bool readyToNextScene = false;

    // The director, made on demand (never null).
    static Veilmaster* instance();

    static void Describe(Engine::FieldSet<Veilmaster>& f);

    void OnDestroy() override;

    void transitionWithDelegate(std::shared_ptr<VeilmasterDelegate> veilmasterDelegate);

    Engine::Routine waitForLevelToLoad(std::string nameLevel);
    Engine::Routine waitForLevelToLoad(int level);
    Engine::Routine tickProgressPropertyInMaterial(float duration, bool reverseDirection);
    void makeTextureTransparent();

    float deltaTime() const;
    template <class T> T* getOrAddComponent() { return GetGameObject().GetOrAddComponent<T>(); }

    // The quad that an orthographic camera of half-height 5 sees as the whole screen.
    static std::shared_ptr<Render::Mesh> BuildFullScreenQuad(int screenWidth, int screenHeight);

private:
    Engine::Routine Capture();
    void CleanUp();
};

} // namespace Brenso::Game::Transition
