// Glowing rivers: fire (red), water (blue) and toxic (green), each as four running frames that the
// river animation library cycles.
#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

struct RiverLook {
    Rgb deep, base, glow;
};

constexpr RiverLook FireLook{Palette::FireDeep, Palette::Fire, Palette::FireGlow};
constexpr RiverLook WaterLook{Palette::WaterDeep, Palette::Water, Palette::WaterGlow};
constexpr RiverLook ToxicLook{Palette::ToxicDeep, Palette::Toxic, Palette::ToxicGlow};

// The liquid fills the lower half of the cell, the part the river's sensor covers.
void RiverFrame(cairo_t* cr, double w, double h, const RiverLook& look, int frame)
{
    LiquidBody(cr, w, h, h * 0.5, frame / 4.0, look.deep, look.base, look.glow);
}

} // namespace

BRENSO_ART_SPRITE(FireRiver_0) { RiverFrame(cr, width, height, FireLook, 0); }
BRENSO_ART_SPRITE(FireRiver_1) { RiverFrame(cr, width, height, FireLook, 1); }
BRENSO_ART_SPRITE(FireRiver_2) { RiverFrame(cr, width, height, FireLook, 2); }
BRENSO_ART_SPRITE(FireRiver_3) { RiverFrame(cr, width, height, FireLook, 3); }

BRENSO_ART_SPRITE(WaterRiver_0) { RiverFrame(cr, width, height, WaterLook, 0); }
BRENSO_ART_SPRITE(WaterRiver_1) { RiverFrame(cr, width, height, WaterLook, 1); }
BRENSO_ART_SPRITE(WaterRiver_2) { RiverFrame(cr, width, height, WaterLook, 2); }
BRENSO_ART_SPRITE(WaterRiver_3) { RiverFrame(cr, width, height, WaterLook, 3); }

BRENSO_ART_SPRITE(ToxicRiver_0) { RiverFrame(cr, width, height, ToxicLook, 0); }
BRENSO_ART_SPRITE(ToxicRiver_1) { RiverFrame(cr, width, height, ToxicLook, 1); }
BRENSO_ART_SPRITE(ToxicRiver_2) { RiverFrame(cr, width, height, ToxicLook, 2); }
BRENSO_ART_SPRITE(ToxicRiver_3) { RiverFrame(cr, width, height, ToxicLook, 3); }

} // namespace Brenso::Art
