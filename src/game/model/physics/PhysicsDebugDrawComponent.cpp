/*
 * Draws a physics world over a camera's picture through two callbacks: one after the camera has
 * rendered, one in the immediate-mode interface. Start looks up the camera, readies the material
 * and registers both; disabling removes them and a later enable puts them back. The view itself is
 * made as soon as a world exists, so the render callback retries Prepare until then.
 */
#include "game/model/physics/PhysicsDebugDrawComponent.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/physics/StandaloneWorld.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/Shader.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(PhysicsDebugDrawComponent)

void PhysicsDebugDrawComponent::Describe(Engine::FieldSet<PhysicsDebugDrawComponent>& f)
{
    f.Field("isDrawInLockstep", &PhysicsDebugDrawComponent::isDrawInLockstep);
}

Physics::World* PhysicsDebugDrawComponent::DrawnWorld() const
{
    if (!isDrawInLockstep)
        return &Physics::StandaloneWorld::Get();
    Lockstep::LockstepPhysicsManager* manager = Lockstep::LockstepPhysicsManager::Current();
    return manager ? &manager->World() : nullptr;
}

void PhysicsDebugDrawComponent::Start()
{
    cam = Engine::MakeRef(GetGameObject().GetComponent<Render::Camera>());
    if (!cam)
        return;
    projection = cam->ProjectionMatrix();
    if (!GLMaterial) {
        GLMaterial = std::make_shared<Render::Material>(Render::Shader::Find(MaterialShader));
        GLMaterial->SetColor(Engine::Color::White());
    }
    Prepare();
    Hook();
}

void PhysicsDebugDrawComponent::OnEnable()
{
    // An enable before Start finds cam not yet looked up, so the first hooking is left to Start.
    if (HasStarted())
        Hook();
}

void PhysicsDebugDrawComponent::OnDisable() { Unhook(); }

void PhysicsDebugDrawComponent::Hook()
{
    Render::Camera* camera = cam.Get();
    // A nonzero postRender_ means the callbacks are already registered; a second registration
    // would draw everything twice.
    if (!camera || postRender_ != 0)
        return;
    postRender_ = camera->AddPostRender([this](Render::Camera& rendered) { AfterCameraRender(rendered); });
    guiPass_ = Render::ImmediateGui::AddPass([this] { DrawPanel(); });
}

void PhysicsDebugDrawComponent::Unhook()
{
    if (Render::Camera* camera = cam.Get(); camera && postRender_ != 0)
        camera->RemovePostRender(postRender_);
    Render::ImmediateGui::RemovePass(guiPass_);
    // Zeroed ids let the next Hook register again.
    postRender_ = guiPass_ = 0;
}

void PhysicsDebugDrawComponent::Prepare()
{
    // The lockstep world may come later (the match starts after the scene): no view until then.
    if (!debugView && DrawnWorld())
        debugView = std::make_unique<Lines::PhysicsDebugView>();
    if (debugView)
        debugView->SetFlags(debugView->Flags() | Physics::DebugDraw::ContactPoints | Physics::DebugDraw::CentersOfMass);
}

void PhysicsDebugDrawComponent::AfterCameraRender(Render::Camera& camera)
{
    projection = camera.ProjectionMatrix();
    // The render that makes the view draws nothing; drawing begins with the next one.
    if (!debugView) {
        Prepare();
        return;
    }
    Physics::World* world = DrawnWorld();
    if (!world)
        return;
    const int pixels = camera.PixelHeight();
    // orthographicSize is half the visible height: size 5 on 1000 pixels gives 2 * 5 / 1000 = 0.01
    // world units per pixel. A height of zero gives 0 instead of a division by zero.
    const float worldPerPixel = pixels > 0 ? 2.0f * camera.orthographicSize / static_cast<float>(pixels) : 0.0f;
    debugView->Draw(*world, projection * camera.WorldToCameraMatrix(), GLMaterial.get(), worldPerPixel);
}

} // namespace Brenso::Game::Model
