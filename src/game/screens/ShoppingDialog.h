// The shop: one dialog kept across scene loads, with a skip tab (0) and a gold tab (1) whose
// free-gold button offers a rewarded video. Its openers (the main menu, the ready room) lend it
// their record and gold label and take the record back when it closes.
#pragma once

#include <functional>
#include <optional>

#include "game/framework/SlicedSpriteObserver.h"
#include "game/framework/TextMeshObserver.h"
#include "game/screens/RewardHook.h"
#include "game/services/User.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/ToggleButtonGroup.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class ShoppingDialog : public Engine::Component {
public:
    using Action = std::function<void()>;
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    static constexpr int SkipTab = 0;
    static constexpr int GoldTab = 1;

    Action OnHide;
    Action OnShow;
    Engine::Ref<Manager::SlicedSpriteObserver> background;
    ObjectRef shopping;
    Engine::Ref<Toolkit::ToggleButtonGroup> groupTabs;
    ObjectRef contenShopSkip;
    ObjectRef contentShopGold;
    ObjectRef btnFreeGold;
    Engine::Ref<Manager::TextMeshObserver> txtRegisterGold;
    Engine::Ref<Manager::TextMeshObserver> txtRegisterSkip;
    std::optional<Manager::User> user;

    static void Describe(Engine::FieldSet<ShoppingDialog>& f);

    // The live shop, or null.
    static ShoppingDialog* Instance() { return _instance.Get(); }

    void Active();
    // Opens the shop on its gold tab, lent the opener's record and gold label. onShown runs once
    // the tab is up; when the shop closes its actions are cleared and onClosed gets the record.
    void OpenOnGoldTab(std::optional<Manager::User> lent, Engine::Ref<Manager::TextMeshObserver> goldLabel,
                       Action onShown, std::function<void(const std::optional<Manager::User>&)> onClosed);
    void ShowDialog();
    void Deactive();
    void OnDismissClick(Toolkit::TouchItem* item = nullptr);
    void ClearAllAction();
    void OnChangeShopTab(Toolkit::ToggleButtonGroup* group);
    void OnClickFreeGold(Toolkit::TouchItem* item = nullptr);
    void RewardBasedVideo_OnAdRewarded(const Ads::Reward& reward);

    bool IsRewardHooked() const { return rewardHook_.IsHooked(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<ShoppingDialog> _instance;
    RewardHook rewardHook_;
};

} // namespace Brenso::Game::Screens
