/*
 * Keeps the constant table that leads from an element type and a colour to a template path. Of
 * picks the row and VariantPath builds the path from it; callers get pointers and spans into the
 * static table, so there is nothing to free.
 */
#include "game/level/ColorFamily.h"

namespace Brenso::Game::Level {

namespace {
// One family a line, so each kind's row stands alone.
// clang-format off
constexpr ColorFamily Families[] = {
    {"lever", "Prefab/Lever_", "_New"},
    {"pusher", "Prefab/Pusher_", "_New"},
    {"light_pusher", "Prefab/LightPusher_", ""},
    {"mirror_infinite", "Prefab/MirrorInfinite_", ""},
    {"beamer", "Prefab/LightBeamer_", ""},
    {"platform", "Prefab/UpDownPlatform_", "_New"},
    {"wind_maker", "Prefab/WindMaker_", "_New"},
    {"mirror_slider", "Prefab/Slider_", ""},
    {"mirror_rot", "Prefab/RotMirror_", ""},
};
// clang-format on
} // namespace

std::string ColorFamily::VariantPath(int color) const
{
    // The fixed zero makes two digits of a one-digit colour only; the range is not checked here.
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
