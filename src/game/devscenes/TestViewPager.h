// A one-view-per-page pager on the paged scroll area: a numbered page view for each page, and a
// console line for every page change.
#pragma once

#include <string>
#include <vector>

#include "game/framework/PagedScrollArea.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::DevScenes {

class TestViewPager : public Engine::Component {
public:
    float spacingRow = 0.0f;
    float spacingColumn = 0.0f;
    int rowPerPage = 1;
    int columnPerPage = 1;
    int totalIndex = 1;
    Engine::Ref<Utils::PagedScrollArea> scrollView;
    Engine::Ref<Engine::GameObject> templateView;
    // The resource the page-view template was built from: the copies are built from it.
    std::string templateViewPath;
    std::vector<Engine::Ref<Engine::GameObject>> allViewPager;

    static void Describe(Engine::FieldSet<TestViewPager>& f);

    void OnItemClick(Toolkit::TouchItem* item);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int indexHandler_ = 0;
    Engine::Ref<Utils::PagedScrollArea> subscribed_;
};

} // namespace Brenso::Game::DevScenes
