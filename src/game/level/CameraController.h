// CameraController: the main camera's follow. Each frame it centres the view on the characters'
// midpoint inside the level (inside a box around it until the map is laid out) and zooms out as
// they move apart, in as they come together; the whole-level view holds it still. Presentation only: floats, outside the ticks.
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

class LevelBase;

class CameraController : public Engine::Component {
public:
    float zoomMaxFactor = 1.6f;
    float zoomMinFactor = 1.0f;
    static constexpr float distanceBottom = 2.4f;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    Engine::Vector3 lastTargetPosition;

    static void Describe(Engine::FieldSet<CameraController>&) {}

    // The level's size: once its map is laid out the follow never shows past the level's edges and
    // the whole-level view shows all of it.
    struct LevelSize {
        float width = 0, height = 0; // world units, centred on the origin; 0: not laid out yet
        bool Known() const { return width > 0 && height > 0; }
    };

    bool CameraFollowsPlayer() const { return follows_; }
    void SetCameraFollowsPlayer(bool follow);
    void Init();
    Engine::Vector3 calculateNewCamera(float width, float height, Engine::Vector3 centre) const;

    // The smallest zoom at which a view of orgWidth x orgHeight (its size at zoom 1) fits inside
    // the level on both axes.
    static float ZoomToStayInside(LevelSize level, float orgWidth, float orgHeight);
    // The zoom of the whole-level view: the fixed one, or less when the level would not fit in it.
    static float ZoomToShowAll(LevelSize level, float orgWidth, float orgHeight);
    // The centre nearest to c of a width x height view that lies inside the level; a view larger
    // than the level on an axis is centred on it there.
    static Engine::Vector3 KeepInside(LevelSize level, float width, float height, Engine::Vector3 c);

    // Drawing order of the level scene's sorting layers, back to front.
    static const std::vector<std::string>& SortingLayerNames();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static LevelSize SizeOf(const LevelBase& level);

    Toolkit::ToolkitCamera* camera_ = nullptr;
    bool follows_ = true;
};

} // namespace Brenso::Game::Level
