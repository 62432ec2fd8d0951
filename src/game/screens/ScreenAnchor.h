// Keeps a screen object at an edge, a corner or the centre of its UI camera's view, so the HUD
// and the dialogs stay readable on every aspect ratio: the view's height is fixed and its width
// follows the screen, so only the horizontal place moves.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/ToolkitCamera.h"

namespace Brenso::Game::Screens {

class ScreenAnchor : public Engine::Component {
public:
    Engine::Ref<Toolkit::ToolkitCamera> uiCamera;
    // -1 the left edge, 0 the centre, 1 the right edge.
    float horizontal = 0.0f;
    // -1 the bottom edge, 0 the centre, 1 the top edge.
    float vertical = 0.0f;
    // World units from that point.
    Engine::Vector2 offset;

    static void Describe(Engine::FieldSet<ScreenAnchor>& f);

    // Places the object now.
    void Apply();

    void Start() override { Apply(); }
    // Lays out again only when something the place depends on changed since a lay-out that
    // left the object where it was.
    void LateUpdate() override;

private:
    // Everything Apply reads, bit for bit: equal inputs give the place Apply gave last time.
    struct Inputs {
        const void* camera = nullptr;
        // The object's and the camera's transforms are watched: the count of watched world
        // changes stands for their poses and those of every transform above them.
        std::uint32_t watchedChanges = 0;
        float viewWidth = 0.0f;
        float viewHeight = 0.0f;
        float horizontal = 0.0f;
        float vertical = 0.0f;
        Engine::Vector2 offset;
        Engine::Vector3 localPosition; // to tell whether a lay-out moved the object
    };
    Inputs CurrentInputs(Toolkit::ToolkitCamera& camera) const;
    // Whether the inputs now are settled_, bit for bit (a -0 from the view still counts as a
    // change), read straight from their sources without gathering them first.
    bool StillSettled(Toolkit::ToolkitCamera& camera) const;

    Inputs settled_;
    bool isSettled_ = false;
};

} // namespace Brenso::Game::Screens
