// A one-line text dialog: the room password on the room list and the chat entry in the level.
// OK (or Enter in the field) hands the typed text to the send action, Cancel runs the cancel action; both empty the field,
// give the touch controls back and close the dialog. It is shown by activating its scene object.
#pragma once

#include <functional>
#include <string>

#include "game/framework/TextInputField.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Screens {

class DialogPassword : public Engine::Component {
public:
    static constexpr const char* Placeholder = "Input here";

    Engine::Ref<Utils::TextInputField> txtPassword;
    std::function<void(const std::string& text)> actionSendPassword;
    std::function<void()> cancelAction;

    static void Describe(Engine::FieldSet<DialogPassword>& f);

    void OnOkClick(Toolkit::TouchItem* item = nullptr);
    void OnCancelClick(Toolkit::TouchItem* item = nullptr);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();

    int submitHandler_ = 0;
};

} // namespace Brenso::Game::Screens
