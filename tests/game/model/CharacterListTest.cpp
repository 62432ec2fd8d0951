// A touched-character list keeps every entry in order, across the step from its inline entries to
// the spilled ones, and a copy stays what it was when the original grows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/model/CharacterList.h"

using Brenso::Game::Model::CharacterList;
using Brenso::Game::Model::Player;

namespace {

// Distinct stand-ins: the list only holds the pointers.
Player* Fake(std::uintptr_t i) { return reinterpret_cast<Player*>((i + 1) * 16); }

TEST(CharacterList, KeepsEveryEntryInOrder)
{
    const std::size_t inlineCount = CharacterList::InlineCount;
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, inlineCount, inlineCount + 1, 3 * inlineCount}) {
        CharacterList list;
        std::vector<Player*> expected;
        for (std::size_t i = 0; i < count; ++i) {
            list.push_back(Fake(i));
            expected.push_back(Fake(i));
        }
        EXPECT_EQ(std::vector<Player*>(list.begin(), list.end()), expected) << count << " entries";
        EXPECT_EQ(list.size(), count);
        EXPECT_EQ(list.empty(), count == 0);
        if (count > 0) {
            EXPECT_EQ(list[count - 1], Fake(count - 1)) << count << " entries";
        }
    }
}

TEST(CharacterList, ACopyIsASnapshot)
{
    for (const std::size_t before : {std::size_t{2}, CharacterList::InlineCount, CharacterList::InlineCount + 2}) {
        CharacterList list;
        for (std::size_t i = 0; i < before; ++i)
            list.push_back(Fake(i));
        const CharacterList snapshot = list;
        for (std::size_t i = 0; i < 10; ++i)
            list.push_back(Fake(100 + i));
        ASSERT_EQ(snapshot.size(), before);
        for (std::size_t i = 0; i < before; ++i)
            EXPECT_EQ(snapshot[i], Fake(i)) << before << " entries, entry " << i;
    }
}

} // namespace
