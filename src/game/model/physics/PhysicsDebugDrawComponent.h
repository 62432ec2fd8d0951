// PhysicsDebugDrawComponent: on a camera's object, draws a physics world's shapes and joints over
// what the camera rendered, with contact points and centres of mass, and shows an information
// panel in the immediate-mode interface. isDrawInLockstep picks the lockstep world (drawn once
// it exists) or the standalone world. Nothing is drawn without a camera, nor headless.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Ref.h"
#include "platform/lines/PhysicsDebugView.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace Brenso::Physics {
class World;
}

namespace Brenso::Game::Model {

class PhysicsDebugDrawComponent : public Engine::Component {
public:
    static constexpr const char* MaterialShader = "Brenso/Unlit";

    std::shared_ptr<Render::Material> GLMaterial; // made from MaterialShader when none is set
    bool isDrawInLockstep = true;
    std::unique_ptr<Lines::PhysicsDebugView> debugView;
    Engine::Ref<Render::Camera> cam;
    Engine::Matrix4x4 projection;

    static void Describe(Engine::FieldSet<PhysicsDebugDrawComponent>& f);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The world the view draws now; null while the lockstep world it waits for does not exist.
    Physics::World* DrawnWorld() const;

private:
    void Prepare();
    void AfterCameraRender(Render::Camera& camera);
    void DrawPanel();
    void Hook();
    void Unhook();

    int postRender_ = 0;
    int guiPass_ = 0;
};

} // namespace Brenso::Game::Model
