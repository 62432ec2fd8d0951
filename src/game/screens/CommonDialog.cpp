/*
 * Shows and hides one dialog object that is reused for waiting, notices and questions. Active
 * switches the object on and ShowDialog picks the panels from typeDialog, so the type has to be
 * set before either runs. ShowLoading adds a repeating rotation whose id, _idDescAnim, tells
 * HideLoading whether a wait is still open. OK and the end of a wait close the dialog first and
 * then run OnOkAction, which lets that action open the dialog again.
 */
#include "game/screens/CommonDialog.h"

#include "game/screens/LabelText.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(CommonDialog)

namespace {
void Show(const Engine::Ref<Engine::GameObject>& object, bool show)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(show);
}

constexpr float SpinSeconds = 2.5f;
constexpr float DimAlpha = 0.8f;
} // namespace

void CommonDialog::Describe(Engine::FieldSet<CommonDialog>& f)
{
    f.Field("background", &CommonDialog::background)
        .Field("loadingIndicator", &CommonDialog::loadingIndicator)
        .Field("loadingLogo", &CommonDialog::loadingLogo)
        .Field("networkAlert", &CommonDialog::networkAlert)
        .Field("messageAlert", &CommonDialog::messageAlert)
        .Field("txtTitleAlert", &CommonDialog::txtTitleAlert)
        .Field("txtContentAlert", &CommonDialog::txtContentAlert)
        .Field("txtOkButton", &CommonDialog::txtOkButton)
        .Field("btnCloseButton", &CommonDialog::btnCloseButton)
        .Field("typeDialog", &CommonDialog::typeDialog)
        .Field("allowHide", &CommonDialog::allowHide);
}

// A later copy returns before it registers the button messages, so it neither replaces instance_
// nor answers presses.
void CommonDialog::Awake()
{
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
    if (instance_.Get() && instance_.Get() != this) {
        Engine::Destroy(&GetGameObject());
        return;
    }
    instance_ = Engine::MakeRef(this);
    RegisterMessage("OnOkClick", [this](const std::any&) { OnOkClick(); });
    RegisterMessage("OnDismissClick", [this](const std::any&) { OnDismissClick(); });
}

void CommonDialog::OnDestroy()
{
    // The rotation repeats forever, so it has to be ended together with the dialog.
    if (Engine::GameObject* indicator = loadingIndicator.Get())
        Tween::Tweens::Cancel(indicator, _idDescAnim);
}

void CommonDialog::Active()
{
    GetGameObject().SetActive(true);
    ShowDialog();
}

void CommonDialog::Active(TypeDialog type)
{
    typeDialog = type;
    Active();
}

void CommonDialog::ShowDialog()
{
    const bool loading = typeDialog == TypeDialog::Loading;
    const bool message = typeDialog == TypeDialog::Notification || typeDialog == TypeDialog::YesNo;
    // LoadingGame gets alpha 1 and covers the scene completely; the other types dim it at 0.8.
    if (Toolkit::SlicedSprite* backdrop = background.Get())
        backdrop->SetColor({0.0f, 0.0f, 0.0f, typeDialog == TypeDialog::LoadingGame ? 1.0f : DimAlpha});
    Show(loadingIndicator, loading);
    Show(networkAlert, typeDialog == TypeDialog::Network);
    Show(messageAlert, message);
    Show(loadingLogo, typeDialog == TypeDialog::LoadingGame);
    // A question shows the close button as its "no" and a notification hides it; for other types
    // the button keeps its last state.
    if (message)
        Show(btnCloseButton, typeDialog == TypeDialog::YesNo);
    // Runs last, so the callback finds the panels already set for this type.
    if (OnShow)
        OnShow();
}

// Takes typeDialog as it stands, so the indicator is visible just when the caller has set Loading.
void CommonDialog::ShowLoading()
{
    Active();
    Engine::GameObject* indicator = loadingIndicator.Get();
    if (!indicator)
        return;
    // A second call while spinning replaces the rotation instead of stacking another.
    Tween::Tweens::Cancel(indicator, _idDescAnim);
    // One turn takes 2.5 seconds, that is 144 degrees a second. Ignoring the time scale keeps it
    // turning while game time is stopped.
    _idDescAnim = Tween::Tweens::RotateAround(indicator, {0.0f, 0.0f, 1.0f}, -360.0f, SpinSeconds)
                      .SetRepeat(Tween::TweenAnimation::Forever)
                      .SetIgnoreTimeScale(true)
                      .Id();
}

// Id 0 means no rotation was started or it was already closed; a nonzero id still has to belong to
// a running tween.
bool CommonDialog::IsSpinning() const { return _idDescAnim != 0 && Tween::Tweens::IsTweening(_idDescAnim); }

bool CommonDialog::IsShown() const { return GetGameObject().ActiveSelf(); }

// Does nothing unless the spinner runs, so a second call for the same wait neither closes a later
// notice nor repeats the OK action.
void CommonDialog::HideLoading()
{
    if (!IsSpinning())
        return;
    Tween::Tweens::Cancel(loadingIndicator.Get(), _idDescAnim);
    // Cleared before the action runs: the action may call ShowLoading, and clearing afterwards
    // would lose the new rotation's id.
    _idDescAnim = 0;
    Deactive();
    RunOkAction();
}

void CommonDialog::Notify(const std::string& title, const std::string& content)
{
    if (IsSpinning())
        Tween::Tweens::Cancel(loadingIndicator.Get(), _idDescAnim);
    _idDescAnim = 0;
    // The texts go in before Active, because Active runs OnShow, which would otherwise see the old
    // ones.
    SetTitleAndContent(title, content);
    Active(TypeDialog::Notification);
}

void CommonDialog::Deactive() { GetGameObject().SetActive(false); }

void CommonDialog::OnOkClick(Toolkit::TouchItem*)
{
    Deactive();
    RunOkAction();
}

void CommonDialog::RunOkAction()
{
    // Run from a copy: actions end with ClearAllAction, which would destroy the running one.
    if (Action ok = OnOkAction)
        ok();
}

void CommonDialog::OnDismissClick(Toolkit::TouchItem*)
{
    Deactive();
    // Saying no to a question must not leave its yes armed: the next spinner's HideLoading
    // would otherwise run it (a video shown nobody asked for).
    if (typeDialog == TypeDialog::YesNo)
        OnOkAction = nullptr;
    // Copied for the same reason as in RunOkAction. Dismissing any type other than YesNo leaves
    // OnOkAction in its slot.
    if (Action dismiss = OnDismissAction)
        dismiss();
}

void CommonDialog::ClearAllAction()
{
    OnOkAction = nullptr;
    OnDismissAction = nullptr;
    OnShow = nullptr;
}

void CommonDialog::SetTitleAndContent(const std::string& title, const std::string& content)
{
    SetTitleAndContent(title, content, "OK");
}

void CommonDialog::SetTitleAndContent(const std::string& title, const std::string& content,
                                      const std::string& textButton)
{
    SetLabelText(txtContentAlert, content);
    SetLabelText(txtTitleAlert, title);
    SetLabelText(txtOkButton, textButton);
}

} // namespace Brenso::Game::Screens
