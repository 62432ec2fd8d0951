// Window play without a script: the level scene carries the on-screen controls, and the keyboard
// (here a scripted key source) drives the character the single-play toggle selects through them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "game/level/LevelBase.h"
#include "game/runner/LevelRunner.h"
#include "game/level/LockstepManager.h"
#include "game/model/Player.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/Application.h"
#include "platform/physics/Body.h"
#include "platform/touch/TouchControls.h"

using namespace Brenso;
using namespace Brenso::Game::Level;
using namespace Brenso::Game::Runner;

namespace {

// Keys held throughout; Tab, when asked for, is pressed once a few ticks after the level is
// handed to the players, as a player would.
class HeldKeys final : public Touch::KeySource {
public:
    std::set<Touch::Key> down;
    bool IsDown(Touch::Key key) const override
    {
        if (key == Touch::Key::Tab && down.count(key)) {
            const LevelBase* level = LevelBase::Instance();
            const int since = level && level->isPlaced ? LockstepManager::Ticks() - level->placedTick : -1;
            return since >= 5 && since < 8;
        }
        return down.count(key) > 0;
    }
};

// The x of each character after a headless run of level 2 with these keys held throughout.
std::pair<double, double> PlayHolding(const std::set<Touch::Key>& keys)
{
    if (!Engine::Application::IsInitialized()) {
        Engine::ApplicationOptions app;
        app.headless = true;
        app.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets"};
        Engine::Application::Init(app);
    }
    static HeldKeys held;
    held.down = keys;
    Touch::TouchControls& controls = Touch::TouchControls::Main();
    controls.SetKeySource(&held);
    Engine::Application::AddSystem(&controls);

    LevelRunOptions options;
    options.level = 2;
    options.maxTicks = 90;
    std::ostringstream out, errors;
    EXPECT_EQ(LevelRunner::Run(options, out, errors), 0) << errors.str();
    controls.SetKeySource(nullptr);
    Engine::Application::RemoveSystem(&controls);

    LevelBase* level = LevelBase::Instance();
    auto x = [&](int entry) {
        Game::Model::Player* player = level ? level->PlayerAt(entry) : nullptr;
        auto* body = player ? player->GetGameObject().GetComponent<Game::Model::PhysicsBodyComponent>() : nullptr;
        return body && body->PhysicsBody() ? body->PhysicsBody()->Position().X.ToDouble() : 0.0;
    };
    return {x(0), x(1)};
}

TEST(KeyboardPlay, TheKeysDriveTheSelectedCharacterThroughTheSceneControls)
{
    const auto [fireStill, waterStill] = PlayHolding({});
    const auto [fireRight, waterAfterRight] = PlayHolding({Touch::Key::Right});
    const auto [fireLeft, waterAfterLeft] = PlayHolding({Touch::Key::Left});
    EXPECT_GT(fireRight, fireStill + 1.0) << "Right runs the fire character (selected at the start)";
    EXPECT_LT(fireLeft, fireStill - 0.02) << "Left runs it the other way (up to the wall beside the spawn)";
    EXPECT_DOUBLE_EQ(waterAfterRight, waterStill) << "the water character is not selected";
    EXPECT_DOUBLE_EQ(waterAfterLeft, waterStill);

    // Tab flips the single-play switch a few ticks in: from then on the held Right runs the water
    // character, and the fire character stops short of where it got with Right throughout.
    const auto [fireAfterTab, waterAfterTab] = PlayHolding({Touch::Key::Tab, Touch::Key::Right});
    EXPECT_LT(fireAfterTab, fireRight - 0.5);
    EXPECT_GT(waterAfterTab, waterStill + 0.5);
}

} // namespace
