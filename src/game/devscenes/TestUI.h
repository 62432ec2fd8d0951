// A recycled list on the toolkit's plain scroll area: 20 numbered items, of which only the views
// in sight (and one column either side) exist, taken from a pool and given back as the list
// scrolls.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/Layout.h"
#include "platform/toolkit/ScrollArea.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::DevScenes {

class TestUI : public Engine::Component {
public:
    static constexpr int ItemCount = 20;

    struct Item {
        std::string name;
        int indexPosition = -1;
    };

    Engine::Ref<Toolkit::Layout> itemTemplate;
    // The resource the template was built from: the pool is built from it.
    std::string itemTemplatePath;
    float itemXStride = 0.0f;
    float itemYStride = 0.0f;
    int numColumn = 2;
    int numRow = 0;
    float initX = 0.0f;
    float initY = 0.0f;
    Engine::Ref<Toolkit::ScrollArea> scrollableArea;
    std::vector<Item> allItems;
    std::deque<Engine::Ref<Engine::GameObject>> shownViews; // in item order, from firstCachedItem
    std::vector<Engine::Ref<Engine::GameObject>> pooledViews;
    std::map<const Toolkit::TouchItem*, int> dicValueItem;
    int firstCachedItem = -1;
    int maxVisibleItems = 0;

    static void Describe(Engine::FieldSet<TestUI>& f);

    void UpdateListGraphics();
    void OnItemClick(Toolkit::TouchItem* item);
    void OnNextClick(Toolkit::TouchItem* item = nullptr);
    // Every view made, shown or pooled.
    int ViewCount() const { return static_cast<int>(shownViews.size() + pooledViews.size()); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::GameObject* TakeView();
    void ReturnView(Engine::GameObject* view);
    void ShowItem(Engine::GameObject& view, int id);
    Engine::Vector3 SlotOf(int id) const;

    int scrollHandler_ = 0;
    Engine::Ref<Toolkit::ScrollArea> subscribed_;
};

} // namespace Brenso::Game::DevScenes
