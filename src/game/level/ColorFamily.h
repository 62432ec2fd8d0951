// ColorFamily: an element type placed from one of six colour variants of a template, and where
// each variant is found: "Prefab/Lever_" + "0" + colour + "_New" for a lever of colour 1 to 6.
// The placer loads and picks the variants through this table; the level check resolves them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Brenso::Game::Level {

struct ColorFamily {
    static constexpr int FIRST_COLOR = 1;
    static constexpr int LAST_COLOR = 6;

    std::string_view type;   // the element's "type"
    std::string_view prefix; // before the two-digit colour
    std::string_view suffix; // after it

    std::string VariantPath(int color) const;

    // Every family, in the order the placer loads them.
    static std::span<const ColorFamily> All();
    // The family of an element type; null for a type placed from one template.
    static const ColorFamily* Of(std::string_view type);
};

} // namespace Brenso::Game::Level
