/*
 * Fills one row of labels from the values set on it, and Refresh can be called again after they
 * change.
 */
#include "game/screens/RegionUI.h"

#include "game/screens/UpperCase.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(RegionUI)

void RegionUI::Describe(Engine::FieldSet<RegionUI>& f)
{
    f.Field("nameValue", &RegionUI::nameValue)
        .Field("pingValue", &RegionUI::pingValue)
        .Field("nameRegion", &RegionUI::nameRegion)
        .Field("pingRegion", &RegionUI::pingRegion);
}

Engine::Color RegionUI::PingColor(int milliseconds)
{
    // The tests run from low to high, so each needs only its upper bound: 100 fails the first and
    // gives yellow, 300 fails both and gives red.
    if (milliseconds < 100)
        return {0.0f, 1.0f, 0.0f, 1.0f};
    if (milliseconds < 300)
        return {1.0f, 0.92f, 0.016f, 1.0f};
    return {1.0f, 0.0f, 0.0f, 1.0f};
}

void RegionUI::Refresh()
{
    // Each label is looked up by itself, so a row with just one of them set still shows that one.
    if (Manager::TextMeshObserver* name = nameRegion.Get())
        name->SetText(UpperCase(nameValue));
    if (Manager::TextMeshObserver* ping = pingRegion.Get()) {
        ping->SetColor(PingColor(pingValue));
        ping->SetText("Ping: " + std::to_string(pingValue));
    }
}

} // namespace Brenso::Game::Screens
