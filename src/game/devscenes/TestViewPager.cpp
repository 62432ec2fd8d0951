/*
 * Builds all the page views once in Start, side by side in the paged area's content container, and
 * then leaves the scrolling to that area. Page changes come back through a handler that lives from
 * OnEnable to OnDisable, while clicks on a page go to OnItemClick, which logs the object's name.
 * Unlike a recycled list, it keeps one view for each page, so the number of views grows with
 * totalIndex.
 */
#include "game/devscenes/TestViewPager.h"

#include "game/framework/TextMeshObserver.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/Layout.h"
#include "platform/toolkit/TextMesh.h"

namespace Brenso::Game::DevScenes {

BRENSO_REGISTER_COMPONENT(TestViewPager)

void TestViewPager::Describe(Engine::FieldSet<TestViewPager>& f)
{
    f.Field("spacingRow", &TestViewPager::spacingRow)
        .Field("spacingColumn", &TestViewPager::spacingColumn)
        .Field("rowPerPage", &TestViewPager::rowPerPage)
        .Field("columnPerPage", &TestViewPager::columnPerPage)
        .Field("totalIndex", &TestViewPager::totalIndex)
        .Field("scrollView", &TestViewPager::scrollView)
        .Field("templateView", &TestViewPager::templateView)
        .Field("templateViewPath", &TestViewPager::templateViewPath);
}

void TestViewPager::Start()
{
    Utils::PagedScrollArea* area = scrollView.Get();
    if (!area || !area->contentContainer) {
        Engine::Log::Error("TestViewPager: the pager needs its paged scroll area and content container");
        return;
    }
    // The area learns its page count before the first page is selected.
    area->SetTotalIndex(totalIndex);
    area->SetCurrentIndex(0);
    if (Engine::GameObject* view = templateView.Get()) {
        view->GetTransform().SetParent(nullptr);
        view->SetActive(false);
    }
    const Toolkit::Layout* frame = area->GetGameObject().GetComponent<Toolkit::Layout>();
    const float height = frame ? frame->Size().y : 0.0f;
    for (int i = 1; i <= totalIndex; ++i) {
        // Each page is centred in its own stretch of the content. With a visible length of 8 and a
        // frame height of 6, page 1 is at (4, -3) and page 2 at (12, -3). Without a Layout the
        // height counts as 0.
        const Engine::Vector3 at{(static_cast<float>(i) - 0.5f) * area->VisibleAreaLength(), -0.5f * height, 0.0f};
        Engine::GameObject* page =
            Engine::Instantiate(templateViewPath, at, Engine::Quaternion(), &area->contentContainer->GetTransform());
        // A template that cannot be built ends the loop, and the pages made so far stay.
        if (!page)
            break;
        page->SetActive(true);
        page->GetTransform().SetLocalPosition(at);
        if (auto* mesh = page->GetComponentInChildren<Toolkit::TextMesh>(true)) {
            mesh->SetText(std::to_string(i));
            mesh->Commit();
        } else if (auto* observer = page->GetComponentInChildren<Manager::TextMeshObserver>(true)) {
            observer->SetText(std::to_string(i));
        }
        if (auto* touch = page->GetComponent<Toolkit::TouchItem>())
            touch->OnClick.Add([this](Toolkit::TouchItem* clicked) { OnItemClick(clicked); });
        allViewPager.emplace_back(page);
    }
}

void TestViewPager::OnEnable()
{
    if (Utils::PagedScrollArea* area = scrollView.Get()) {
        subscribed_ = area;
        indexHandler_ = area->OnIndexChange.Add(
            [](Utils::PagedScrollArea*, int page) { Engine::Log::Info("newIndex: " + std::to_string(page)); });
    }
}

void TestViewPager::OnDisable()
{
    // The handler is removed from the area it was added to, which scrollView may no longer name.
    if (Utils::PagedScrollArea* area = subscribed_.Get())
        area->OnIndexChange.Remove(indexHandler_);
    subscribed_.Reset();
}

void TestViewPager::OnItemClick(Toolkit::TouchItem* item)
{
    if (item)
        Engine::Log::Info(item->GetGameObject().Name());
}

} // namespace Brenso::Game::DevScenes
