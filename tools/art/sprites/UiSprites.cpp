// Menu and HUD frames: button faces, panels, toggles, page dots, bars and the spinner. Frames
// keep their corners inside 16 pixels so they can be drawn nine-sliced at any size.
#include <cmath>

#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

// Draws interface frames with cairo, using mainly fixed pixel insets, corner radii and line
// widths, so borders keep their thickness when the canvas size changes. Sprites that differ only
// in colour or state share a painter and pass it a colour or a flag. Others are drawn in place,
// with paired states repeating the same outline. Shapes are laid from back to front, and a path
// that gets both a fill and an outline has to outlive the fill.
constexpr double Pi = 3.14159265358979323846;

void ButtonFace(cairo_t* cr, double w, double h, Rgb base)
{
    // The dark slab goes down first and reaches lower than the face, leaving a lip along the
    // bottom. At h = 64 the slab spans y 3 to 63 and the face 1 to 60.
    RoundedRect(cr, 1, 3, w - 2, h - 4, 14);
    SetColor(cr, Mix(base, Palette::Ink, 0.55));
    cairo_fill(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 5, 14);
    FillVertical(cr, Mix(base, Palette::White, 0.35), base, 0, h, true);
    Stroke(cr, Mix(base, Palette::Ink, 0.45), 2);
    // The gloss is translucent white over the upper part of the face, so it has to come after the
    // face and its outline.
    RoundedRect(cr, 6, 4, w - 12, (h - 5) * 0.4, 10);
    SetColor(cr, Palette::White, 0.25);
    cairo_fill(cr);
}

void Toggle(cairo_t* cr, double w, double h, bool on)
{
    // The radius is half of the inset height h - 4, which turns the track into a pill.
    RoundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    SetColor(cr, on ? Palette::Green : Palette::GrayDark);
    // Keeps the path for the stroke that follows; a plain cairo_fill would leave nothing to
    // outline.
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Ink, 2, 0.6);
    // The knob's centre sits h / 2 from its end of the track, concentric with the rounded end. At
    // h = 40 the radius is 14 and the off knob spans x 6 to 34, 4 pixels inside the track. The
    // height must exceed 12 for the radius to stay positive.
    const double r = h / 2 - 6;
    const double cx = on ? w - h / 2 : h / 2;
    cairo_arc(cr, cx, h / 2, r, 0, 2 * Pi);
    FillVertical(cr, Palette::White, Palette::Paper, 0, h, true);
    Stroke(cr, Palette::Ink, 1.5, 0.5);
}

// The character switch: the steered character's colour, its knob on that character's side.
void CharacterSwitch(cairo_t* cr, double w, double h, bool fire)
{
    RoundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    FillVertical(cr, fire ? Palette::FireBright : Palette::WaterGlow, fire ? Palette::Fire : Palette::Water, 0, h,
                 true);
    Stroke(cr, Palette::Ink, 2, 0.6);
    // Fire puts the knob on the left, the opposite of Toggle, where true puts it on the right.
    const double cx = fire ? h / 2 : w - h / 2;
    cairo_arc(cr, cx, h / 2, h / 2 - 6, 0, 2 * Pi);
    FillVertical(cr, Palette::White, Palette::Paper, 0, h, true);
    Stroke(cr, Palette::Ink, 1.5, 0.5);
}

// The locked flag changes only the fill colours; both frames are the same for either state.
void LevelTile(cairo_t* cr, double w, double h, bool locked)
{
    RoundedRect(cr, 2, 2, w - 4, h - 4, 14);
    FillVertical(cr, locked ? Palette::Gray : Palette::WoodLight, locked ? Palette::GrayDark : Palette::Wood, 0, h,
                 true);
    Stroke(cr, Palette::Ink, 3, 0.7);
    RoundedRect(cr, 10, 10, w - 20, h - 20, 10);
    Stroke(cr, Palette::Paper, 2, 0.35);
}

} // namespace

BRENSO_ART_SPRITE(White)
{
    cairo_rectangle(cr, 0, 0, width, height);
    SetColor(cr, Palette::White);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(ButtonGreen) { ButtonFace(cr, width, height, Palette::Green); }
BRENSO_ART_SPRITE(ButtonBlue) { ButtonFace(cr, width, height, Palette::Water); }
BRENSO_ART_SPRITE(ButtonRed) { ButtonFace(cr, width, height, Palette::Fire); }
BRENSO_ART_SPRITE(ButtonGold) { ButtonFace(cr, width, height, Palette::Gold); }
BRENSO_ART_SPRITE(ButtonGray) { ButtonFace(cr, width, height, Palette::Gray); }

BRENSO_ART_SPRITE(Panel)
{
    RoundedRect(cr, 2, 2, width - 4, height - 4, 16);
    FillVertical(cr, Palette::Paper, Mix(Palette::Paper, Palette::WoodLight, 0.35), 0, height, true);
    Stroke(cr, Palette::Wood, 4);
    RoundedRect(cr, 9, 9, width - 18, height - 18, 10);
    Stroke(cr, Palette::WoodLight, 2, 0.6);
}

BRENSO_ART_SPRITE(PanelDark)
{
    RoundedRect(cr, 2, 2, width - 4, height - 4, 16);
    SetColor(cr, Palette::Ink, 0.78);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Gray, 2, 0.8);
}

BRENSO_ART_SPRITE(TitleBanner)
{
    // Six x, y pairs in order around the ribbon; the count given to Polygon must match them. The
    // notches lie at 0.55, midway between 0.2 and 0.9, and at a width of 200 they cut in to x 12
    // and 188.
    const double ribbon[] = {0,     height * 0.2, width, height * 0.2, width * 0.94, height * 0.55,
                             width, height * 0.9, 0,     height * 0.9, width * 0.06, height * 0.55};
    Polygon(cr, ribbon, 6);
    FillVertical(cr, Palette::FireBright, Palette::Fire, 0, height, true);
    Stroke(cr, Palette::FireDeep, 3);
}

BRENSO_ART_SPRITE(ToggleOn) { Toggle(cr, width, height, true); }
BRENSO_ART_SPRITE(ToggleOff) { Toggle(cr, width, height, false); }
BRENSO_ART_SPRITE(SwitchFire) { CharacterSwitch(cr, width, height, true); }
BRENSO_ART_SPRITE(SwitchWater) { CharacterSwitch(cr, width, height, false); }

BRENSO_ART_SPRITE(TabOn)
{
    RoundedRect(cr, 2, 2, width - 4, height - 4, 12);
    SetColor(cr, Palette::Gold);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::GoldDark, 2);
}
BRENSO_ART_SPRITE(TabOff)
{
    RoundedRect(cr, 2, 2, width - 4, height - 4, 12);
    SetColor(cr, Palette::GrayDark);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Ink, 2, 0.6);
}

BRENSO_ART_SPRITE(Dot)
{
    cairo_arc(cr, width / 2, height / 2, width / 2 - 2, 0, 2 * Pi);
    SetColor(cr, Palette::Gray, 0.8);
    cairo_fill(cr);
}
BRENSO_ART_SPRITE(DotActive)
{
    // The glow is painted first so that the disc covers its middle. The disc is 4 pixels smaller
    // in radius than the glow, which leaves a halo: 8 against 12 at a width of 24.
    Glow(cr, Palette::FireGlow, width / 2, height / 2, width / 2, 0.6);
    cairo_arc(cr, width / 2, height / 2, width / 2 - 4, 0, 2 * Pi);
    SetColor(cr, Palette::Gold);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(ProgressBack)
{
    RoundedRect(cr, 1, 1, width - 2, height - 2, height / 2 - 1);
    SetColor(cr, Palette::Ink, 0.7);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Gray, 2);
}
BRENSO_ART_SPRITE(ProgressFill)
{
    // Inset 3 against ProgressBack's 1, so at equal size and position the back's border, covering
    // pixels 0 to 2, stays visible around the fill.
    RoundedRect(cr, 3, 3, width - 6, height - 6, height / 2 - 3);
    FillVertical(cr, Palette::FireGlow, Palette::FireBright, 0, height);
}

BRENSO_ART_SPRITE(ScrollTrack)
{
    // Half of the inset width as radius gives round ends on an upright bar. ScrollThumb uses the
    // same outline.
    RoundedRect(cr, 2, 2, width - 4, height - 4, width / 2 - 2);
    SetColor(cr, Palette::Ink, 0.4);
    cairo_fill(cr);
}
BRENSO_ART_SPRITE(ScrollThumb)
{
    RoundedRect(cr, 2, 2, width - 4, height - 4, width / 2 - 2);
    SetColor(cr, Palette::Paper);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(Spinner)
{
    for (int i = 0; i < 12; ++i) {
        // Twelve spokes 30 degrees apart, starting at the right and running clockwise because y
        // points down.
        const double a = 2 * Pi * i / 12;
        cairo_move_to(cr, width / 2 + std::cos(a) * width * 0.22, height / 2 + std::sin(a) * height * 0.22);
        cairo_line_to(cr, width / 2 + std::cos(a) * width * 0.42, height / 2 + std::sin(a) * height * 0.42);
        // Each spoke is stroked on its own since each has its own opacity. Dividing by 11, the
        // last index, takes it from 0.25 at i = 0 to exactly 1 at i = 11. The brightest spoke
        // therefore leads when the sprite is turned clockwise.
        Stroke(cr, Palette::White, width / 12, 0.25 + 0.75 * i / 11.0);
    }
}

BRENSO_ART_SPRITE(LevelButton) { LevelTile(cr, width, height, false); }
BRENSO_ART_SPRITE(LevelButtonLocked) { LevelTile(cr, width, height, true); }

BRENSO_ART_SPRITE(TextCursor)
{
    cairo_rectangle(cr, width * 0.25, 0, width * 0.5, height);
    SetColor(cr, Palette::White);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(InputField)
{
    RoundedRect(cr, 2, 2, width - 4, height - 4, 12);
    SetColor(cr, Palette::White, 0.95);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::GrayDark, 3);
}

BRENSO_ART_SPRITE(InputFieldSelected)
{
    RoundedRect(cr, 2, 2, width - 4, height - 4, 12);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    // A stroke of 4 on an outline inset by 2 reaches exactly to the canvas edge, so a wider one
    // would need a larger inset.
    Stroke(cr, Palette::Water, 4);
}

} // namespace Brenso::Art
