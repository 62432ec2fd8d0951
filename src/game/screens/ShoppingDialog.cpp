/*
 * Runs the shared shop dialog from opening to closing. An opener hands over a record, a label and
 * two actions; ShowDialog then hooks the reward event, fetches a record if none was lent and runs
 * OnShow. Dismissing hides the dialog, drops the hook and runs OnHide, which hands the record
 * back. The actions find the shop through Instance when they run, so they cope with one that has
 * since been destroyed.
 */
#include "game/screens/ShoppingDialog.h"

#include "game/screens/FreeGold.h"
#include "game/screens/MessageArgument.h"
#include "game/services/Funcs.h"
#include "game/services/GameConfig.h"
#include "game/services/UUID.h"
#include "game/screens/ShowObject.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(ShoppingDialog)

namespace {
// Black at 80 percent opacity.
constexpr Engine::Color Backdrop{0.0f, 0.0f, 0.0f, 0.8f};

} // namespace

void ShoppingDialog::Describe(Engine::FieldSet<ShoppingDialog>& f)
{
    f.Field("background", &ShoppingDialog::background)
        .Field("shopping", &ShoppingDialog::shopping)
        .Field("groupTabs", &ShoppingDialog::groupTabs)
        .Field("contenShopSkip", &ShoppingDialog::contenShopSkip)
        .Field("contentShopGold", &ShoppingDialog::contentShopGold)
        .Field("btnFreeGold", &ShoppingDialog::btnFreeGold)
        .Field("txtRegisterGold", &ShoppingDialog::txtRegisterGold)
        .Field("txtRegisterSkip", &ShoppingDialog::txtRegisterSkip);
}

void ShoppingDialog::Awake()
{
    // A second shop, such as one in a scene loaded later, destroys itself and returns before it
    // registers any message, so the first one stays the instance.
    if (_instance && _instance.Get() != this) {
        Engine::Destroy(&GetGameObject());
        return;
    }
    _instance = Engine::MakeRef(this);
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
    RegisterMessage("OnDismissClick",
                    [this](const std::any& argument) { OnDismissClick(ArgumentAs<Toolkit::TouchItem>(argument)); });
    RegisterMessage("OnClickFreeGold",
                    [this](const std::any& argument) { OnClickFreeGold(ArgumentAs<Toolkit::TouchItem>(argument)); });
    RegisterMessage("OnChangeShopTab", [this](const std::any& argument) {
        OnChangeShopTab(ArgumentAs<Toolkit::ToggleButtonGroup>(argument));
    });
}

void ShoppingDialog::OnDestroy()
{
    // The hooked handler captures this, so it has to go before the object does.
    rewardHook_.Unhook();
    // A destroyed duplicate must not clear the reference to the live shop.
    if (_instance.Get() == this)
        _instance.Reset();
}

void ShoppingDialog::Active()
{
    GetGameObject().SetActive(true);
    ShowDialog();
}

void ShoppingDialog::OpenOnGoldTab(std::optional<Manager::User> lent, Engine::Ref<Manager::TextMeshObserver> goldLabel,
                                   Action onShown, std::function<void(const std::optional<Manager::User>&)> onClosed)
{
    // Record, actions and label are all set before Active, because ShowDialog runs OnShow at once
    // and tests user to decide whether to fetch a record.
    user = std::move(lent);
    OnShow = [onShown] {
        ShoppingDialog* open = Instance();
        if (Toolkit::ToggleButtonGroup* tabs = open ? open->groupTabs.Get() : nullptr) {
            tabs->SetSelectedIndex(GoldTab);
            // Called directly so that the gold panels are shown without relying on the group to
            // report the new index.
            open->OnChangeShopTab(tabs);
        }
        if (onShown)
            onShown();
    };
    txtRegisterGold = std::move(goldLabel);
    OnHide = [onClosed] {
        ShoppingDialog* closed = Instance();
        if (!closed)
            return;
        // Cleared before onClosed runs, so that an opener which reopens the shop from there does
        // not lose its new actions.
        closed->ClearAllAction();
        if (onClosed)
            onClosed(closed->user);
    };
    Active();
}

void ShoppingDialog::ShowDialog()
{
    if (Manager::SlicedSpriteObserver* backdrop = background.Get())
        backdrop->SetColor(Backdrop);
    ShowObject(shopping, true);
    // Hooked once however often the shop is shown.
    rewardHook_.Hook([this](const Ads::Reward& reward) { RewardBasedVideo_OnAdRewarded(reward); });

    std::string userId = Engine::Settings::GetString(Manager::GameConfig::UUID_KEY);
    if (userId.empty())
        userId = Manager::UUID::generateDeviceUniqueIdentifier(false);
    // A lent record is used as it is. Otherwise the callback saves the id even when the backend
    // has no record for it, and user then stays empty.
    if (!user) {
        StartRoutine(Manager::Funcs::GetGoldFromBackend(userId, [this, userId](const Cloud::DataSnapshot& snapshot) {
            Engine::Settings::SetString(Manager::GameConfig::UUID_KEY, userId);
            if (snapshot.Exists())
                user = Manager::User::FromRecord(userId, snapshot);
        }));
    }
    // Run from a copy, so the action may replace or clear OnShow while it is running.
    if (Action show = OnShow)
        show();
}

void ShoppingDialog::Deactive()
{
    GetGameObject().SetActive(false);
    rewardHook_.Unhook();
}

void ShoppingDialog::OnDismissClick(Toolkit::TouchItem*)
{
    // The dialog is hidden and its reward subscription dropped before the opener gets the record
    // back.
    Deactive();
    // Run from a copy: the openers' OnHide ends with ClearAllAction.
    if (Action hide = OnHide)
        hide();
}

void ShoppingDialog::ClearAllAction()
{
    OnHide = nullptr;
    OnShow = nullptr;
}

void ShoppingDialog::OnChangeShopTab(Toolkit::ToggleButtonGroup* group)
{
    if (!group)
        return;
    const int selected = group->SelectedIndex();
    // An index that is neither tab leaves the panels as they are.
    if (selected != SkipTab && selected != GoldTab)
        return;
    ShowObject(contenShopSkip, selected == SkipTab);
    ShowObject(contentShopGold, selected == GoldTab);
    ShowObject(btnFreeGold, selected == GoldTab);
}

void ShoppingDialog::OnClickFreeGold(Toolkit::TouchItem*) { FreeGold::Offer(); }

void ShoppingDialog::RewardBasedVideo_OnAdRewarded(const Ads::Reward& reward)
{
    FreeGold::Credit(user, reward, txtRegisterGold.Get());
}

} // namespace Brenso::Game::Screens
