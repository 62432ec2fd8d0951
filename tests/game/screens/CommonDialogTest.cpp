// The common dialog: its modes, the spinner and HideLoading, the callback slots, and the one
// instance kept across scene loads.
#include <memory>

#include "ScreensFixture.h"

#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Screens::Testing {
namespace {

// Puts one dialog through its modes, buttons and spinner and checks what is shown and how often
// the callbacks run. The OK slot is shared: both the OK button and HideLoading on a spinning
// dialog run it, so an action left behind by one use can fire in the next. Several tests therefore
// follow the slots across two uses, through ClearAllAction and through a dismissal. The last test
// checks that one instance outlives both a second copy and a scene change.
class CommonDialogTest : public ScreensFixture {};

TEST_F(CommonDialogTest, EachModeShowsItsContentOverItsBackdrop)
{
    CommonDialog& dialog = MakeDialog();
    struct Case {
        TypeDialog mode;
        float alpha;
        bool indicator, network, message, logo;
        int close; // -1: left as it was
    };
    const Case cases[] = {
        {TypeDialog::Loading, 0.8f, true, false, false, false, -1},
        {TypeDialog::Network, 0.8f, false, true, false, false, -1},
        {TypeDialog::LoadingGame, 1.0f, false, false, false, true, -1},
        {TypeDialog::Notification, 0.8f, false, false, true, false, 0},
        {TypeDialog::YesNo, 0.8f, false, false, true, false, 1},
    };
    // Every mode runs with the close button hidden and shown beforehand; with one starting state,
    // "left as it was" could not be told from a fixed value.
    for (bool closeBefore : {false, true}) {
        for (const Case& c : cases) {
            dialog.btnCloseButton->SetActive(closeBefore);
            int shows = 0;
            // Set again in each round, because the counter it captures ends with the round. One
            // call of Active must report exactly one show.
            dialog.OnShow = [&] { ++shows; };
            dialog.Active(c.mode);
            const auto mode = static_cast<int>(c.mode);
            EXPECT_TRUE(dialog.IsShown()) << mode;
            EXPECT_FLOAT_EQ(dialog.background->GetColor().a, c.alpha) << mode;
            EXPECT_FLOAT_EQ(dialog.background->GetColor().r, 0.0f) << mode;
            EXPECT_EQ(Shown(dialog.loadingIndicator), c.indicator) << mode;
            EXPECT_EQ(Shown(dialog.networkAlert), c.network) << mode;
            EXPECT_EQ(Shown(dialog.messageAlert), c.message) << mode;
            EXPECT_EQ(Shown(dialog.loadingLogo), c.logo) << mode;
            // A negative entry expects the state set before Active, so Loading keeps a shown
            // button shown. Notification always hides it and YesNo always shows it.
            EXPECT_EQ(Shown(dialog.btnCloseButton), c.close < 0 ? closeBefore : c.close == 1) << mode;
            EXPECT_EQ(shows, 1) << mode;
        }
    }
}

TEST_F(CommonDialogTest, TitleContentAndButtonLabels)
{
    CommonDialog& dialog = MakeDialog();
    dialog.SetTitleAndContent("Alert", "Password incorrect");
    EXPECT_EQ(LabelText(dialog.txtTitleAlert), "Alert");
    EXPECT_EQ(LabelText(dialog.txtContentAlert), "Password incorrect");
    EXPECT_EQ(LabelText(dialog.txtOkButton), "OK");
    dialog.SetTitleAndContent("Alert", "Do you want to watch video?", "Watch");
    EXPECT_EQ(LabelText(dialog.txtOkButton), "Watch");
    // A missing title label is skipped, and the content label after it must still be written.
    dialog.txtTitleAlert = nullptr;
    dialog.SetTitleAndContent("Ignored", "Shown");
    EXPECT_EQ(LabelText(dialog.txtContentAlert), "Shown");
}

TEST_F(CommonDialogTest, HideLoadingClosesOnlyASpinningDialog)
{
    CommonDialog& dialog = MakeDialog();
    int oks = 0;
    dialog.OnOkAction = [&] { ++oks; };
    // A notice without spinner stays up and runs nothing.
    dialog.Active(TypeDialog::Notification);
    dialog.HideLoading();
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(oks, 0);

    dialog.Active(TypeDialog::LoadingGame);
    // LoadingGame on its own shows the logo without the indicator; it is ShowLoading that starts
    // the spinner, and HideLoading acts only while it spins.
    dialog.ShowLoading();
    ASSERT_TRUE(dialog.IsSpinning());
    Frames(3);
    // Three frames must have turned the indicator around z, which shows that the spinner is
    // animated and not merely visible.
    EXPECT_NE(dialog.loadingIndicator->GetTransform().LocalEulerAngles().z, 0.0f);
    dialog.HideLoading();
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_FALSE(dialog.IsSpinning());
    EXPECT_EQ(oks, 1);
    // Already stopped: nothing more.
    dialog.HideLoading();
    EXPECT_EQ(oks, 1);
}

TEST_F(CommonDialogTest, AnOkActionStaysArmedUntilCleared)
{
    CommonDialog& dialog = MakeDialog();
    int oks = 0;
    dialog.OnOkAction = [&] { ++oks; };
    dialog.Active(TypeDialog::Notification);
    dialog.OnOkClick();
    EXPECT_FALSE(dialog.IsShown());
    dialog.Active(TypeDialog::Loading);
    dialog.ShowLoading();
    dialog.HideLoading();
    // One run comes from the OK click and one from HideLoading. Closing the dialog does not empty
    // the slot, so whoever sets an action has to clear it.
    EXPECT_EQ(oks, 2);
    dialog.ClearAllAction();
    dialog.ShowLoading();
    dialog.HideLoading();
    EXPECT_EQ(oks, 2);
}

TEST_F(CommonDialogTest, AnActionThatClearsTheSlotsFinishesSafely)
{
    // Notices end their OK action with ClearAllAction, which drops the running action itself.
    CommonDialog& dialog = MakeDialog();
    auto calls = std::make_shared<int>(0);
    // The counter is touched after the slots are cleared. If the dialog ran the function object
    // inside the slot itself, its captures would be gone by then, so it has to keep the action
    // alive until the call returns.
    const auto clearingAction = [&dialog, calls] {
        dialog.ClearAllAction();
        ++*calls;
    };
    dialog.OnOkAction = clearingAction;
    dialog.Active(TypeDialog::Notification);
    dialog.OnOkClick();
    // The first run emptied the slot, so the action is set again to cover the second way in,
    // through HideLoading.
    dialog.OnOkAction = clearingAction;
    dialog.ShowLoading();
    dialog.HideLoading();
    dialog.OnDismissAction = [&dialog, calls] {
        dialog.ClearAllAction();
        ++*calls;
    };
    dialog.Active(TypeDialog::YesNo);
    dialog.OnDismissClick();
    // One call each from the OK click, from HideLoading and from the dismiss click.
    EXPECT_EQ(*calls, 3);
    EXPECT_FALSE(dialog.OnOkAction);
    EXPECT_FALSE(dialog.OnDismissAction);
}

TEST_F(CommonDialogTest, ADismissedQuestionDoesNotArmItsYesForTheNextSpinner)
{
    CommonDialog& dialog = MakeDialog();
    int watched = 0, dismissed = 0;
    dialog.SetTitleAndContent("Alert", "Do you want to watch video?", "Watch");
    dialog.OnOkAction = [&] { ++watched; };
    dialog.OnDismissAction = [&] { ++dismissed; };
    dialog.Active(TypeDialog::YesNo);
    // Dismissing runs its own action and also drops the pending OK action. Otherwise the
    // HideLoading below would run the "Watch" answer that the player turned down.
    dialog.OnDismissClick();
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dismissed, 1);
    // The next screen waits on the spinner without setting an action of its own.
    dialog.Active(TypeDialog::LoadingGame);
    dialog.ShowLoading();
    dialog.HideLoading();
    EXPECT_EQ(watched, 0);
}

TEST_F(CommonDialogTest, TheFirstCopyServesAcrossScenesAndLaterCopiesGo)
{
    CommonDialog& first = MakeDialog();
    ASSERT_EQ(CommonDialog::Instance(), &first);
    Engine::GameObject* second = Engine::Instantiate("Prefab/CommonDialog", {}, Engine::Quaternion());
    // The second copy removes itself by the end of this frame. The count below includes inactive
    // objects, so a copy that was merely hidden would still fail it.
    Frames(1);
    EXPECT_EQ(CommonDialog::Instance(), &first);
    EXPECT_EQ(Engine::FindObjectsOfType<CommonDialog>(true).size(), 1u);
    (void)second;
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Level"));
    // The same object has to survive the scene load, because the reference `first` is used again
    // right after it.
    ASSERT_EQ(CommonDialog::Instance(), &first);
    first.Active(TypeDialog::Notification);
    EXPECT_TRUE(first.IsShown());
}

} // namespace
} // namespace Brenso::Game::Screens::Testing
