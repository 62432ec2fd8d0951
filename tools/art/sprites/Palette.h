// The colours every generated sprite draws with: warm fire, cool water, stone, toxic green and the
// neutral UI tones.
#pragma once

namespace Brenso::Art {

struct Rgb {
    double r, g, b;
};

namespace Palette {
// Fire: ember red to flame yellow.
inline constexpr Rgb FireDeep{0.55, 0.08, 0.04};
inline constexpr Rgb Fire{0.90, 0.24, 0.08};
inline constexpr Rgb FireBright{1.00, 0.55, 0.12};
inline constexpr Rgb FireGlow{1.00, 0.85, 0.35};
// Water: deep sea to foam.
inline constexpr Rgb WaterDeep{0.04, 0.16, 0.48};
inline constexpr Rgb Water{0.10, 0.42, 0.90};
inline constexpr Rgb WaterBright{0.35, 0.75, 1.00};
inline constexpr Rgb WaterGlow{0.80, 0.95, 1.00};
// Toxic: swamp to neon.
inline constexpr Rgb ToxicDeep{0.10, 0.32, 0.06};
inline constexpr Rgb Toxic{0.30, 0.75, 0.12};
inline constexpr Rgb ToxicGlow{0.75, 1.00, 0.35};
// Stone ground.
inline constexpr Rgb StoneDark{0.22, 0.20, 0.18};
inline constexpr Rgb Stone{0.42, 0.39, 0.34};
inline constexpr Rgb StoneLight{0.60, 0.56, 0.48};
inline constexpr Rgb Moss{0.36, 0.48, 0.22};
// UI neutrals.
inline constexpr Rgb Ink{0.10, 0.09, 0.12};
inline constexpr Rgb Paper{0.96, 0.93, 0.86};
inline constexpr Rgb Wood{0.45, 0.30, 0.17};
inline constexpr Rgb WoodLight{0.66, 0.47, 0.27};
inline constexpr Rgb Gold{0.98, 0.78, 0.20};
inline constexpr Rgb GoldDark{0.72, 0.50, 0.08};
inline constexpr Rgb Green{0.30, 0.72, 0.32};
inline constexpr Rgb GreenDark{0.14, 0.45, 0.18};
inline constexpr Rgb Gray{0.55, 0.56, 0.60};
inline constexpr Rgb GrayDark{0.30, 0.31, 0.35};
inline constexpr Rgb White{1.0, 1.0, 1.0};
// Purple, green, white, red, blue, yellow: the level's piece colours, numbered 1 to 6 as the
// level files number them.
inline constexpr Rgb PieceColors[6] = {{0.62, 0.0, 0.82}, {0.0, 1.0, 0.0},   {1.0, 1.0, 1.0},
                                       {1.0, 0.0, 0.0},   {0.12, 0.53, 1.0}, {1.0, 0.92, 0.02}};
} // namespace Palette

inline constexpr Rgb PieceColor(int color) { return Palette::PieceColors[color - 1]; }

} // namespace Brenso::Art
