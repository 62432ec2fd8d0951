// A paged grid of items on a paged scroll area: a pool of three pages of item objects refilled
// at every page change (the current page and its neighbours) and one dot per page. The level
// pages, the room list and the make-room level picker are built on it; a grid says what an
// item shows and where the dot row sits.
#pragma once

#include <string>
#include <vector>

#include "game/framework/PagedScrollArea.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Event.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class PagedGrid : public Engine::Component {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    float spacingRow = 0.0f;    // gap between neighbouring items along x
    float spacingColumn = 0.0f; // gap between neighbouring items along y
    int rowPerPage = 1;         // items side by side on a page
    int columnPerPage = 1;      // items one under the other on a page
    float widthItem = 0.0f, heightItem = 0.0f;
    int totalElement = 0;
    bool indicatorOnTop = false;
    Engine::Ref<Utils::PagedScrollArea> scrollView;
    ObjectRef templateView;
    ObjectRef templateIndicatorItem;
    ObjectRef templateIndicatorSelectedItem;
    // Scene objects cannot be copied, so the pool and the dots are built from the templates the
    // scene built templateView and templateIndicatorItem from.
    std::string templateViewPath;
    std::string templateIndicatorItemPath;
    std::vector<ObjectRef> cachedViews;
    std::vector<ObjectRef> cachedIndicatorViews;

    template <class Self> static void DescribeGrid(Engine::FieldSet<Self>& f)
    {
        f.Field("spacingRow", &PagedGrid::spacingRow)
            .Field("spacingColumn", &PagedGrid::spacingColumn)
            .Field("rowPerPage", &PagedGrid::rowPerPage)
            .Field("columnPerPage", &PagedGrid::columnPerPage)
            .Field("indicatorOnTop", &PagedGrid::indicatorOnTop)
            .Field("scrollView", &PagedGrid::scrollView)
            .Field("templateView", &PagedGrid::templateView)
            .Field("templateIndicatorItem", &PagedGrid::templateIndicatorItem)
            .Field("templateIndicatorSelectedItem", &PagedGrid::templateIndicatorSelectedItem)
            .Field("templateViewPath", &PagedGrid::templateViewPath)
            .Field("templateIndicatorItemPath", &PagedGrid::templateIndicatorItemPath);
    }

    // A press on a pooled item (the item's touch item).
    Toolkit::Event<Toolkit::TouchItem*> OnItemClick;

    int TotalElement() const { return totalElement; }
    void SetTotalElement(int n) { totalElement = n; }
    int ItemsPerPage() const { return rowPerPage * columnPerPage; }
    int PageCount() const { return pages_; }

    // Rebuilds page count, dots and pool for n items, then draws the first page.
    void refreshData(int n);
    // Lays out and fills the pool for page p and its neighbours.
    void drawDataAt(int p);
    virtual void OnIndexChangeValue(Utils::PagedScrollArea* area, int newPage);
    static void DoSetActive(Engine::Transform& transform, bool state);

    // Width and height of the scroll area's frame.
    Engine::Vector2 FrameSize() const;
    // The size of an object's touch box, which stands for its extent.
    static Engine::Vector2 BoxSize(const Engine::GameObject* object);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Pages besides the data pages (a coming-soon page).
    virtual int ExtraPages() const { return 0; }
    // The page the grid opens on, given the page count; it may move the content there.
    virtual int OpeningPage(int pages) = 0;
    // Local y of the dot row.
    virtual float IndicatorRowY(Engine::Vector2 dot, float frameHeight) const;
    // Shows data item `position` on a pooled item.
    virtual void FillItem(Engine::GameObject& item, int position) = 0;
    // Called at each draw after the dots, before the items.
    virtual void DrawExtras(int /*page*/) {}
    virtual bool LogsDraws() const { return true; }

    Engine::Vector3 DotPosition(int page) const;
    // Moves the content so that `page` is in view.
    void MoveContentTo(int page);
    // Moves the content to `page` and makes it the scroll area's current page.
    void OpenOnPage(int page);
    // The page before the unlocked level's when that level starts a page, else the level's page.
    static int UnlockedLevelPage(int unlockedPosition, int itemsPerPage);

private:
    void BuildDots();
    void BuildPool();
    Engine::Vector3 ItemPosition(int page, int k) const;

    int pages_ = 0;
    int indexChangeId_ = 0;
    Engine::Ref<Utils::PagedScrollArea> subscribedTo_;
};

} // namespace Brenso::Game::Screens
