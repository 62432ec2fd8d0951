// The prototype of the game's paged grids: numbered item views for a data length, a pool of three
// pages, one dot per page, and a refresh button that picks a new random length.
#pragma once

#include "game/screens/PagedGrid.h"
#include "platform/engine/FieldSet.h"

namespace Brenso::Game::DevScenes {

class ViewPagerDataController : public Screens::PagedGrid {
public:
    static constexpr int MaxRandomLength = 99;

    int length = 0;

    static void Describe(Engine::FieldSet<ViewPagerDataController>& f);

    int Length() const { return length; }
    void SetLength(int value) { length = value; }

    void Refresh(int dataLength);
    void OnRefreshClick(Toolkit::TouchItem* item = nullptr);
    void OnViewClick(Toolkit::TouchItem* item);
    void OnIndexChangeValue(Utils::PagedScrollArea* area, int newPage) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    int OpeningPage(int pages) override;
    void FillItem(Engine::GameObject& item, int position) override;

private:
    int clickHandler_ = 0;
};

} // namespace Brenso::Game::DevScenes
