// CommonDialog: the application's one modal dialog (loading spinner, network notice, loading-game
// picture, notification, yes/no question). Callers fill it, set its callback slots and show it;
// HideLoading closes a spinning dialog and runs the OK callback.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"

namespace Brenso::Game::Screens {

enum class TypeDialog { Loading = 0, Network = 1, LoadingGame = 2, Notification = 3, YesNo = 4 };

class CommonDialog : public Engine::Component {
public:
    std::function<void()> OnOkAction;
    std::function<void()> OnDismissAction;
    std::function<void()> OnShow;
    TypeDialog typeDialog = TypeDialog::Loading;

    static void Describe(Engine::FieldSet<CommonDialog>&) {}
    static CommonDialog* Instance() { return instance_; }

    void Active();
    void Active(TypeDialog type);
    void ShowDialog();
    void ShowLoading();
    void HideLoading();
    void Deactive();
    void OnOkClick();
    void OnDismissClick();
    void ClearAllAction();
    void SetTitleAndContent(const std::string& title, const std::string& content, const std::string& textButton = "OK");

    bool IsShown() const;
    bool IsSpinning() const { return spinning_; }
    const std::string& Title() const { return title_; }
    const std::string& Content() const { return content_; }
    const std::string& OkLabel() const { return okLabel_; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline CommonDialog* instance_ = nullptr;
    bool spinning_ = false;
    std::string title_, content_, okLabel_;
};

} // namespace Brenso::Game::Screens
