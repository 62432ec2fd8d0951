// The older main screen "Main": plays the menu music by the stored sound settings, and its
// buttons: play (menu items slide aside and the level pages open), back, the page arrows, the
// multiplayer screen, the speaker toggle and rate (which does nothing).
#pragma once

#include <functional>
#include <vector>

#include "game/screens/MainArrangeLevel.h"
#include "game/screens/MainInOutAnimation.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/toolkit/ToggleButton.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class MainInitialize : public Engine::Component {
public:
    static constexpr const char* SceneName = "Main";
    static constexpr const char* MultiplayerScene = "Multiplayer";
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float PageSeconds = 0.5f;
    // Below this width-to-height ratio (4:3 screens) the level buttons stand closer.
    static constexpr float NarrowRatio = 1.35f;
    static constexpr float NarrowDistance = 4.0f;

    std::vector<Engine::Ref<MainInOutAnimation>> List;
    Engine::Ref<MainArrangeLevel> levelHolder;
    Engine::Ref<MainInOutAnimation> nextPage;
    Engine::Ref<MainInOutAnimation> backPage;
    Engine::Ref<Toolkit::ToggleButton> speakerTog;
    Engine::RoutineHandle waitTime;

    static void Describe(Engine::FieldSet<MainInitialize>& f);

    void OnPlayClick(Toolkit::TouchItem* item = nullptr);
    void OnBackClick(Toolkit::TouchItem* item = nullptr);
    void OnNextPageClick(Toolkit::TouchItem* item = nullptr);
    void OnPreviousPageClick(Toolkit::TouchItem* item = nullptr);
    void OnMultiplayerClick(Toolkit::TouchItem* item = nullptr);
    void OnRateClick(Toolkit::TouchItem* item = nullptr) {}
    void OnSpeakerToggle(Toolkit::ToggleButton* toggle);

    // Runs the action in the first frame in which more than `duration` seconds have passed.
    static Engine::Routine waitTimeFunc(float duration, std::function<void()> action);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SlidePage(int step);
};

} // namespace Brenso::Game::Screens
