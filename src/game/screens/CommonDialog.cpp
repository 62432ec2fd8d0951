#include "game/screens/CommonDialog.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(CommonDialog)

void CommonDialog::Awake()
{
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        Engine::Destroy(&GetGameObject());
}

void CommonDialog::OnDestroy()
{
    if (instance_ == this)
        instance_ = nullptr;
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
    if (OnShow)
        OnShow();
}

void CommonDialog::ShowLoading()
{
    Active();
    spinning_ = true;
}

void CommonDialog::HideLoading()
{
    if (!spinning_)
        return;
    spinning_ = false;
    Deactive();
    if (OnOkAction)
        OnOkAction();
}

void CommonDialog::Deactive() { GetGameObject().SetActive(false); }

void CommonDialog::OnOkClick()
{
    Deactive();
    if (OnOkAction)
        OnOkAction();
}

void CommonDialog::OnDismissClick()
{
    Deactive();
    if (OnDismissAction)
        OnDismissAction();
}

void CommonDialog::ClearAllAction()
{
    OnOkAction = nullptr;
    OnDismissAction = nullptr;
    OnShow = nullptr;
}

void CommonDialog::SetTitleAndContent(const std::string& title, const std::string& content, const std::string& textButton)
{
    content_ = content;
    title_ = title;
    okLabel_ = textButton;
}

bool CommonDialog::IsShown() const { return GetGameObject().ActiveSelf(); }

} // namespace Brenso::Game::Screens
