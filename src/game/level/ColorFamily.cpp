#include "game/level/ColorFamily.h"

namespace Brenso::Game::Level {

namespace {
constexpr ColorFamily Families[] = {
    {"lever", "Prefab/Lever_", "_New"},
    {"pusher", "Prefab/Pusher_", "_New"},
    {"light_pusher", "Prefab/LightPusher_", ""},
    {"mirror_infinite", "Prefab/MirrorInfinite_", ""},
    {"platform", "Prefab/UpDownPlatform_", "_New"},
    {"wind_maker", "Prefab/WindMaker_", "_New"},
};
} // namespace

std::string ColorFamily::VariantPath(int color) const
{
    return std::string(prefix) + "0" + std::to_string(color) + std::string(suffix);
}

std::span<const ColorFamily> ColorFamily::All() { return Families; }

const ColorFamily* ColorFamily::Of(std::string_view type)
{
    for (const ColorFamily& family : Families)
        if (family.type == type)
            return &family;
    return nullptr;
}

} // namespace Brenso::Game::Level
