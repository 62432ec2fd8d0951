// An unlocked level button of the older main screen: a click plays the level shown on the button
// alone, in the same offline two-player room the level pages make, through a fade to black.
#pragma once

#include <optional>

#include "game/framework/Veilmaster.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class MainLevelClick : public Engine::Component {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr const char* LevelScene = "Level";

    static void Describe(Engine::FieldSet<MainLevelClick>&) {}

    // The level number the button's label shows, when it is one.
    std::optional<int> ShownLevel() const;
    void OnClick(Toolkit::TouchItem* item = nullptr);

    void OnEnable() override;
    void OnDisable() override;

private:
    static void RevealWhenLevelLoads(Transition::Veilmaster* director);

    Engine::Ref<Toolkit::TouchItem> item_;
    int clickId_ = 0;
};

} // namespace Brenso::Game::Screens
