// How the stand-in video panel looks and where it sits: its texts, sprites, font, and the render
// layer and camera depth it draws with.
#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace Brenso::AdsView {

struct VideoPanelStyle {
    std::string title = "Rewarded video";
    std::string closeLabel = "Close";

    std::string collection = "MainCollection";
    std::string dimSprite = "White";
    std::string panelSprite = "Panel";
    std::string buttonSprite = "ButtonGreen";
    std::string font = "DejaVuSans";

    Engine::Color dimColor{0.0f, 0.0f, 0.0f, 0.85f};
    Engine::Color panelColor{0.12f, 0.14f, 0.22f, 0.97f};

    // Layer 31 is the scene-transition director's and the screens' UI uses low layers (5, 6);
    // 30 is left to this panel. Its camera sees only this layer and draws after every screen
    // camera (the HUD's depth is 10, the common dialog's 20).
    int layer = 30;
    float cameraDepth = 100.0f;
    // Far from every scene and from the other UI roots, so cameras that see all layers never
    // show the panel.
    Engine::Vector3 position{5000.0f, -5000.0f, 0.0f};
};

} // namespace Brenso::AdsView
