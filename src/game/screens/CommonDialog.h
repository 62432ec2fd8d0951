// The application's one modal dialog: a loading spinner, a network notice, the full-screen
// loading-game picture, a notice with one button and a yes/no question. It is kept across scene
// loads; the first copy serves the whole run and later copies destroy themselves. Callers fill
// the texts and the callback slots, then show it; HideLoading closes a spinning dialog and runs
// the OK action, which callers use as their end-of-wait hook.
#pragma once

#include <functional>
#include <string>

#include "game/screens/TypeDialog.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class CommonDialog : public Engine::Component {
public:
    using Action = std::function<void()>;

    // Slots keep their values after they run; only callers and ClearAllAction change them.
    Action OnOkAction;
    Action OnDismissAction;
    Action OnShow;

    Engine::Ref<Toolkit::SlicedSprite> background;
    Engine::Ref<Engine::GameObject> loadingIndicator;
    Engine::Ref<Engine::GameObject> loadingLogo;
    Engine::Ref<Engine::GameObject> networkAlert;
    Engine::Ref<Engine::GameObject> messageAlert;
    Engine::Ref<Engine::GameObject> txtTitleAlert;
    Engine::Ref<Engine::GameObject> txtContentAlert;
    Engine::Ref<Engine::GameObject> txtOkButton;
    Engine::Ref<Engine::GameObject> btnCloseButton;
    TypeDialog typeDialog = TypeDialog::Loading;
    bool allowHide = true;

    static void Describe(Engine::FieldSet<CommonDialog>& f);

    // The live dialog, or null.
    static CommonDialog* Instance() { return instance_.Get(); }

    void Active();
    void Active(TypeDialog type);
    void ShowDialog();
    void ShowLoading();
    void HideLoading();
    void Deactive();
    void OnOkClick(Toolkit::TouchItem* item = nullptr);
    void OnDismissClick(Toolkit::TouchItem* item = nullptr);
    void ClearAllAction();
    void SetTitleAndContent(const std::string& title, const std::string& content);
    void SetTitleAndContent(const std::string& title, const std::string& content, const std::string& textButton);

    // A notice in place of whatever the dialog shows: a running spinner stops without running the
    // OK action, so no later HideLoading closes the notice or runs that action.
    void Notify(const std::string& title, const std::string& content);

    bool IsShown() const;
    // The spinner's rotation runs.
    bool IsSpinning() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void RunOkAction();

    static inline Engine::Ref<CommonDialog> instance_;
    int _idDescAnim = 0;
};

} // namespace Brenso::Game::Screens
