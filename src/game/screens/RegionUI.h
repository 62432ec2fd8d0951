// One row of the region list: the region's code as the service lists it and its ping, shown as
// the code in upper case and "Ping: N" coloured green below 100 ms, yellow up to 299, red above.
// It redraws when enabled and on Refresh; the row's touch item reports clicks to its screen.
#pragma once

#include <string>

#include "game/framework/TextMeshObserver.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Screens {

class RegionUI : public Engine::Component {
public:
    std::string nameValue;
    int pingValue = 0; // milliseconds
    Engine::Ref<Manager::TextMeshObserver> nameRegion;
    Engine::Ref<Manager::TextMeshObserver> pingRegion;

    static void Describe(Engine::FieldSet<RegionUI>& f);

    static Engine::Color PingColor(int milliseconds);

    void Refresh();

    void OnEnable() override { Refresh(); }
};

} // namespace Brenso::Game::Screens
