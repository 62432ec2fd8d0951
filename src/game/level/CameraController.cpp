// The level camera's follow and zoom.
#include "game/level/CameraController.h"

#include <algorithm>
#include <cmath>

#include "game/level/LevelBase.h"
#include "game/model/Player.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SortingLayers.h"
#include "platform/toolkit/ToolkitCamera.h"

namespace Brenso::Game::Level {

BRENSO_REGISTER_COMPONENT(CameraController)

const std::vector<std::string>& CameraController::SortingLayerNames()
{
    static const std::vector<std::string> names = {"Background", "Default", "Game"};
    return names;
}

// The camera wakes with the level scene, before anything of the level is drawn.
void CameraController::Awake() { Render::SortingLayers::Define(SortingLayerNames()); }

void CameraController::Start() { camera_ = GetGameObject().GetComponent<Toolkit::ToolkitCamera>(); }

void CameraController::Init()
{
    // The view size and the box limits come from the level, so without one the controller keeps
    // its current values.
    LevelBase* level = LevelBase::Instance();
    if (!level)
        return;
    follows_ = true;
    zoomMaxFactor = 1.6f;
    level->SetZoomFactor(1.6f);
    // Zooming out stops where the view is 3.6 units taller than the unzoomed one: with
    // orgCameraHeight 7.2 the factor is 7.2 / 10.8, about 0.667. The x limits below divide by it,
    // so the box is exactly as wide as that widest view.
    zoomMinFactor = level->orgCameraHeight / (level->orgCameraHeight + 3.6f);
    yMin = -(level->orgCameraHeight + distanceBottom) * 0.5f;
    yMax = level->orgCameraHeight * 0.5f;
    xMin = -level->orgCameraWidth * 0.5f / zoomMinFactor;
    xMax = level->orgCameraWidth * 0.5f / zoomMinFactor;
    const Engine::Vector3 mid = level->MidOfPlayer();
    lastTargetPosition = {mid.x, mid.y, GetTransform().Position().z};
    if (!camera_)
        camera_ = GetGameObject().GetComponent<Toolkit::ToolkitCamera>();
    if (camera_) {
        camera_->SetZoomFactor(zoomMaxFactor);
        // The level's zoom was set above, so cameraWidth and cameraHeight already hold the view
        // size at factor 1.6.
        GetTransform().SetPosition(calculateNewCamera(level->cameraWidth, level->cameraHeight, lastTargetPosition));
    }
}

// Clips the wished view rectangle to the box and returns the middle of what is left. With width 8,
// c.x 5 and x limits of -6 and 6 the edges become 1 and 6, which gives 3.5. A view that sticks out
// on both sides lands on the middle of the box.
Engine::Vector3 CameraController::calculateNewCamera(float width, float height, Engine::Vector3 c) const
{
    const float left = std::max(c.x - width / 2.0f, xMin);
    const float right = std::min(c.x + width / 2.0f, xMax);
    const float bottom = std::max(c.y - height / 2.0f, yMin);
    const float top = std::min(c.y + height / 2.0f, yMax);
    return {(left + right) / 2.0f, (bottom + top) / 2.0f, c.z};
}

CameraController::LevelSize CameraController::SizeOf(const LevelBase& level)
{
    return {level.widthOfLevel.ToFloat(), level.heightOfLevel.ToFloat()};
}

float CameraController::ZoomToStayInside(LevelSize level, float orgWidth, float orgHeight)
{
    if (!level.Known())
        return 0.0f;
    return std::max(orgWidth / level.width, orgHeight / level.height);
}

float CameraController::ZoomToShowAll(LevelSize level, float orgWidth, float orgHeight)
{
    constexpr float wholeLevelZoom = 0.9f;
    if (!level.Known())
        return wholeLevelZoom;
    return std::min({wholeLevelZoom, orgWidth / level.width, orgHeight / level.height});
}

Engine::Vector3 CameraController::KeepInside(LevelSize level, float width, float height, Engine::Vector3 c)
{
    const auto axis = [](float centre, float view, float size) {
        const float room = (size - view) / 2.0f;
        return room <= 0.0f ? 0.0f : std::clamp(centre, -room, room);
    };
    return {axis(c.x, width, level.width), axis(c.y, height, level.height), c.z};
}

void CameraController::SetCameraFollowsPlayer(bool follow)
{
    follows_ = follow;
    LevelBase* level = LevelBase::Instance();
    if (follow || !camera_ || !level)
        return;
    const float zoom = ZoomToShowAll(SizeOf(*level), level->orgCameraWidth, level->orgCameraHeight);
    level->SetZoomFactor(zoom);
    camera_->SetZoomFactor(zoom);
    GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
}

void CameraController::Update()
{
    LevelBase* level = LevelBase::Instance();
    if (!follows_ || !camera_ || !level)
        return;
    Engine::GameObject* a = level->refPlayerList[0].Get();
    Engine::GameObject* b = level->refPlayerList[1].Get();
    if (!a || !b)
        return;
    Engine::Transform& own = GetTransform();
    const Engine::Vector3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
    const Engine::Vector3 mid = level->MidOfPlayer(pa, pb);
    // A camera at the top of the scene, as the level's is, has its local position for its world one.
    const float depth = own.Parent() ? own.Position().z : own.LocalPosition().z;
    const Engine::Vector3 target{mid.x, mid.y, depth};
    const LevelSize size = SizeOf(*level);
    if (!size.Known()) {
        const Engine::Vector3 position = calculateNewCamera(level->cameraWidth, level->cameraHeight, target);
        own.SetPosition(position);
        lastTargetPosition = position;
    }

    const float d = std::sqrt((pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y));
    const float diag = std::sqrt(level->cameraWidth * level->cameraWidth + level->cameraHeight * level->cameraHeight);
    float zoom = level->ZoomFactor();
    if (d > 0.45f * diag)
        zoom -= 0.006f;
    else if (d < 0.2f * diag)
        zoom += 0.006f;
    // Zoomed out past the level, the view would show the empty space around it (black below
    // the wall); a screen wider than the level at the closest zoom moves the closest zoom too.
    const float inside = ZoomToStayInside(size, level->orgCameraWidth, level->orgCameraHeight);
    zoom = std::clamp(zoom, std::max(zoomMinFactor, inside), std::max(zoomMaxFactor, inside));
    level->SetZoomFactor(zoom);
    // An unchanged zoom leaves the view to the camera's own late update, which applies it anyway.
    if (camera_->ZoomFactor() != zoom)
        camera_->SetZoomFactor(zoom);
    if (size.Known()) {
        // Placed after the zoom, so the frame drawn shows the view that was kept inside.
        const Engine::Vector3 position = KeepInside(size, level->cameraWidth, level->cameraHeight, target);
        own.SetPosition(position);
        lastTargetPosition = position;
    }
}

} // namespace Brenso::Game::Level
