// The level's fixed-point frame: tile size, centring, cell centres, doors and river points.
#include <gtest/gtest.h>

#include "game/level/LevelFrame.h"

using Brenso::FixedNumber;
using Brenso::Game::Level::LevelFrame;

TEST(LevelFrame, TileSizeAndCentringInRawValues)
{
    const LevelFrame frame = LevelFrame::Of(20, 32);
    EXPECT_EQ(LevelFrame::ScaleBox().Raw(), 747324288); // 0.174f * 2^32, truncated
    EXPECT_EQ(frame.widthBox.Raw(), 4 * 747324288LL);
    EXPECT_EQ(frame.widthOfLevel.Raw(), 32 * 4 * 747324288LL);
    EXPECT_EQ(frame.heightOfLevel.Raw(), 20 * 4 * 747324288LL);
    EXPECT_EQ(frame.bottomLeftOfLevel.X.Raw(), -16 * 4 * 747324288LL);
    EXPECT_EQ(frame.bottomLeftOfLevel.Y.Raw(), -10 * 4 * 747324288LL);
}

TEST(LevelFrame, CellCentresDoorsAndPoints)
{
    const LevelFrame frame = LevelFrame::Of(20, 32);
    const long long tile = 4 * 747324288LL;
    // Cell [19, 0] is the bottom-left cell: its centre is half a tile in from both edges.
    EXPECT_EQ(frame.CellCentre(19, 0).X.Raw(), -16 * tile + tile / 2);
    EXPECT_EQ(frame.CellCentre(19, 0).Y.Raw(), -10 * tile + tile / 2);
    // A door stands at its cell's left edge, 0.65f of a tile above the cell's floor.
    const auto door = frame.DoorPosition(17, 28);
    EXPECT_EQ(door.X.Raw(), (28 - 16) * tile);
    EXPECT_EQ(door.Y,
              frame.bottomLeftOfLevel.Y + (FixedNumber::FromInt(2) + FixedNumber::FromFloat(0.65f)) * frame.heightBox);
    EXPECT_EQ(frame.Point(FixedNumber::FromInt(0), FixedNumber::FromInt(0)).Y.Raw(), 10 * tile) << "the top edge";
}

TEST(LevelFrame, RiverSensorIsNarrowedToTheRunsCentresAndUpperHalf)
{
    const LevelFrame frame = LevelFrame::Of(4, 6);
    // A run of three cells closed at [2, 1]: k = 2; the run spans X 1..4, Y 2..3.
    EXPECT_EQ(frame.RiverSensorPoint(1, 2, 2, 1, 2).X, frame.CellCentre(2, 1).X);
    EXPECT_EQ(frame.RiverSensorPoint(4, 2, 2, 1, 2).X, frame.CellCentre(2, 3).X);
    EXPECT_EQ(frame.RiverSensorPoint(1, 2, 2, 1, 2).Y, frame.CellCentre(2, 1).Y) << "top edge: the middle of the row";
    const FixedNumber floor = frame.Point(FixedNumber::FromInt(1), FixedNumber::FromInt(3)).Y;
    EXPECT_EQ(frame.RiverSensorPoint(1, 3, 2, 1, 2).Y, floor + FixedNumber::FromFloat(0.2f) * frame.heightBox);
    EXPECT_EQ(frame.RiverBedPoint(1, 2, 2).Y, frame.Point(FixedNumber::FromInt(1), FixedNumber::FromInt(2)).Y -
                                                  FixedNumber::FromFloat(0.98f) * frame.heightBox);
}
