// CharacterList: the characters a piece's contacts reached this tick, one entry per contact. Held
// by value, so a loop over it stays safe when what the loop does changes the contacts; the first
// few entries live inline, as every piece asks each tick and seldom more than a few contacts touch.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace Brenso::Game::Model {

class Player;

class CharacterList {
public:
    static constexpr std::size_t InlineCount = 4;

    void push_back(Player* player)
    {
        if (size_ < InlineCount) {
            inline_[size_++] = player;
            return;
        }
        if (size_ == InlineCount)
            spilled_.assign(inline_.begin(), inline_.end());
        spilled_.push_back(player);
        ++size_;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Player* operator[](std::size_t i) const { return begin()[i]; }
    Player* const* begin() const { return size_ <= InlineCount ? inline_.data() : spilled_.data(); }
    Player* const* end() const { return begin() + size_; }

private:
    std::array<Player*, InlineCount> inline_{}; // the first size_ entries are in use
    std::vector<Player*> spilled_;              // all entries, once there are more than fit inline
    std::size_t size_ = 0;
};

} // namespace Brenso::Game::Model
