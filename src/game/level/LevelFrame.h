// LevelFrame: the level's size and coordinate frame in fixed point. One tile is 4 x SCALE_BOX wide
// and high, the level is centred on the origin, cells are [row, col] from the top-left. Every
// formula groups its terms as written so both devices compute the same bits.
#pragma once

#include "platform/fixed/FixedNumber.h"
#include "platform/fixed/FixedVector2.h"

namespace Brenso::Game::Level {

struct LevelFrame {
    static FixedNumber ScaleBox() { return FixedNumber::FromFloat(0.174f); }

    int rows = 0;
    int cols = 0;
    FixedNumber widthBox, heightBox;
    FixedNumber widthOfLevel, heightOfLevel;
    FixedVector2 bottomLeftOfLevel;

    static LevelFrame Of(int rows, int cols);

    // Whether [row, col] is a cell of a grid of that size. Cells from a file are checked with it
    // before any of the arithmetic below, which assumes them inside.
    static bool Contains(int rows, int cols, int row, int col)
    {
        return row >= 0 && col >= 0 && row < rows && col < cols;
    }

    // A point (X, Y) in cell units, Y counted downward from the level's top edge.
    FixedVector2 Point(FixedNumber x, FixedNumber y) const;
    FixedVector2 CellCentre(int row, int col) const;
    // A door: the cell's left edge, 0.65 of a tile above its floor.
    FixedVector2 DoorPosition(int row, int col) const;

    // The river sensor's world point for clipped point (X, Y) of a run closed at [r, c] with k
    // cells to its right.
    FixedVector2 RiverSensorPoint(long long x, long long y, int r, int c, int k) const;
    // The bed strip's floor points (Y = r) lie 0.02 tile above the row's floor.
    FixedVector2 RiverBedPoint(long long x, long long y, int r) const;
};

} // namespace Brenso::Game::Level
