/*
 * Converts grid coordinates to fixed-point world positions. Of derives the tile size and
 * bottom-left corner that the other methods use, so a frame has to come from it first. Rows count
 * downward while world Y rises, so each conversion subtracts the row from the row count.
 */
#include "game/level/LevelFrame.h"

namespace Brenso::Game::Level {

// A tile measures 4 x 0.174 = 0.696, so 10 rows by 20 columns give about 13.92 x 6.96 with the
// corner near (-6.96, -3.48).
LevelFrame LevelFrame::Of(int rows, int cols)
{
    LevelFrame frame;
    frame.rows = rows;
    frame.cols = cols;
    const FixedNumber sizeBox = FixedNumber::FromInt(4);
    const FixedNumber half = FixedNumber::FromFloat(0.5f);
    frame.widthOfLevel = (sizeBox * ScaleBox()) * FixedNumber::FromInt(cols);
    frame.heightOfLevel = (sizeBox * ScaleBox()) * FixedNumber::FromInt(rows);
    frame.bottomLeftOfLevel = {-frame.widthOfLevel * half, -frame.heightOfLevel * half};
    frame.widthBox = sizeBox * ScaleBox();
    frame.heightBox = sizeBox * ScaleBox();
    return frame;
}

FixedVector2 LevelFrame::Point(FixedNumber x, FixedNumber y) const
{
    return {bottomLeftOfLevel.X + x * widthBox, bottomLeftOfLevel.Y + (FixedNumber::FromInt(rows) - y) * heightBox};
}

// The extra -1 selects the row's floor: of 10 rows, row 9 is centred 0.5 tile above the bottom and
// row 0 9.5 tiles.
FixedVector2 LevelFrame::CellCentre(int row, int col) const
{
    return {bottomLeftOfLevel.X + FixedNumber::FromFloat(static_cast<float>(col) + 0.5f) * widthBox,
            bottomLeftOfLevel.Y + FixedNumber::FromFloat(static_cast<float>(rows - row - 1) + 0.5f) * heightBox};
}

FixedVector2 LevelFrame::DoorPosition(int row, int col) const
{
    return {bottomLeftOfLevel.X + FixedNumber::FromInt(col) * widthBox,
            bottomLeftOfLevel.Y + (FixedNumber::FromInt(rows - row - 1) + FixedNumber::FromFloat(0.65f)) * heightBox};
}

// Both ends move half a tile inward: with c = 3 and k = 2, x = 3 becomes 3.5 and x = 6 becomes
// 5.5.
FixedVector2 LevelFrame::RiverSensorPoint(long long x, long long y, int r, int c, int k) const
{
    FixedNumber worldX;
    if (x == c)
        worldX = bottomLeftOfLevel.X + FixedNumber::FromFloat(static_cast<float>(c) + 0.5f) * widthBox;
    else if (x == c + 1 + k)
        worldX = bottomLeftOfLevel.X + FixedNumber::FromFloat(static_cast<float>(x) + -0.5f) * widthBox;
    else
        worldX = bottomLeftOfLevel.X + FixedNumber::FromInt(x) * widthBox;
    FixedNumber worldY;
    // With 10 rows and r = 8, y = 8 lands 1.5 tiles above the bottom and y = 9 lands 1.2.
    if (y == r)
        worldY = bottomLeftOfLevel.Y + FixedNumber::FromFloat(static_cast<float>(rows - r) - 0.5f) * heightBox;
    else
        worldY =
            bottomLeftOfLevel.Y + FixedNumber::FromInt(rows - y) * heightBox + FixedNumber::FromFloat(0.2f) * heightBox;
    return {worldX, worldY};
}

FixedVector2 LevelFrame::RiverBedPoint(long long x, long long y, int r) const
{
    // With the same numbers, y = 9 gives 1.0 tile and y = 8 gives 1.02, a strip 0.02 tile thick.
    if (y != r)
        return Point(FixedNumber::FromInt(x), FixedNumber::FromInt(y));
    return {bottomLeftOfLevel.X + FixedNumber::FromInt(x) * widthBox, bottomLeftOfLevel.Y +
                                                                          FixedNumber::FromInt(rows - r) * heightBox -
                                                                          FixedNumber::FromFloat(0.98f) * heightBox};
}

} // namespace Brenso::Game::Level
