// What hearts bought for a level cost. The ready room offers a choice and the level charges it by
// this one rule, so a player is never offered hearts the level would not sell, nor given them free.
#pragma once

namespace Brenso::Game::Manager {

class HeartPrice {
public:
    static constexpr int GoldPerHeart = 20;

    static constexpr int Of(int hearts) { return hearts * GoldPerHeart; }
    // The gold covers the hearts: exactly the price is enough.
    static constexpr bool Affords(int gold, int hearts) { return gold >= Of(hearts); }
};

} // namespace Brenso::Game::Manager
