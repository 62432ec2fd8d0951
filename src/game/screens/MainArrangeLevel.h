// The older main screen's level pages: the 20 level buttons five to a page, unlocked ones up to the
// stored progress and locked ones after, the coming-soon item behind the last page, a row of page
// dots and the marker of the current page. The holder itself slides a page at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Screens {

class MainArrangeLevel : public Engine::Component {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    static constexpr int ButtonsPerPage = 5;
    static constexpr int LastPage = 4;
    static constexpr float ScaleSeconds = 0.3f;

    // Object templates by resource path.
    std::string templateCircle1;
    std::string templateCircle2;
    std::string templateButtonActive;
    std::string templateButtonDeactive;
    std::string templateCommingSoon;
    ObjectRef holderIndicator;
    int currentPage = 0;
    float distance = 2.0f;
    bool isArranged = false;
    bool isAnimated = false;
    std::vector<ObjectRef> activeButtonList;
    ObjectRef newCircle2;

    static void Describe(Engine::FieldSet<MainArrangeLevel>& f);

    // The page the pages open on for u unlocked levels: the one that holds the last unlocked level.
    static int OpeningPage(int unlocked);
    // The number of unlocked levels the stored progress gives, within 1 and the level count.
    static int UnlockedLevels();
    // The toolkit camera's width in scene units, one page.
    static float PageWidth();

    void ArrangeLevel();
    void SetCurrentPage();
    void InAnimation();
    void OutAnimation();

    void OnEnable() override;

private:
    void ScaleButtons(float scale);
};

} // namespace Brenso::Game::Screens
