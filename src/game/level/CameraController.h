// CameraController: the main camera's follow. Each frame it centres the view on the characters'
// midpoint inside a box around the level and zooms out as they move apart, in as they come
// together; the whole-level view holds it still. Presentation only: floats, outside the ticks.
// It also sets the level scene's drawing order: the background, the map, then the characters and
// doors.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Vector3.h"

namespace Brenso::Toolkit {
class ToolkitCamera;
}

namespace Brenso::Game::Level {

class CameraController : public Engine::Component {
public:
    float zoomMaxFactor = 1.6f;
    float zoomMinFactor = 1.0f;
    static constexpr float distanceBottom = 2.4f;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    Engine::Vector3 lastTargetPosition;

    static void Describe(Engine::FieldSet<CameraController>&) {}

    bool CameraFollowsPlayer() const { return follows_; }
    void SetCameraFollowsPlayer(bool follow);
    void Init();
    Engine::Vector3 calculateNewCamera(float width, float height, Engine::Vector3 centre) const;

    // Drawing order of the level scene's sorting layers, back to front.
    static const std::vector<std::string>& SortingLayerNames();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Toolkit::ToolkitCamera* camera_ = nullptr;
    bool follows_ = true;
};

} // namespace Brenso::Game::Level
