// TypeColor and Direction: a piece's colour variant and its orientation or motion kind.
#pragma once

namespace Brenso::Game::Model {

enum class TypeColor { Purple = 0, Green = 1, White = 2, Red = 3, Blue = 4, Yellow = 5 };

enum class Direction { Left = 0, Right = 1, Top = 2, Bottom = 3, Vertical = 4, Horizontal = 5, Angular = 6 };

} // namespace Brenso::Game::Model
