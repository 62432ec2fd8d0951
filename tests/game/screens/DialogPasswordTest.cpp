// The one-line dialog of the HUD's chat entry: OK sends and Cancel cancels, and both empty the
// field, give the touch controls back and close the dialog.
#include "ScreensFixture.h"

#include "game/framework/TextInputField.h"
#include "game/screens/DialogPassword.h"
#include "platform/toolkit/InputManager.h"

namespace Brenso::Game::Screens::Testing {
namespace {

// Opens the chat dialog the way a player does, through the HUD's chat button, then replaces its
// callbacks with local recorders so that nothing goes on to the match. One test calls the OK and
// Cancel handlers directly, the other types into the input manager and lets a frame deliver the
// keys. Both check that the dialog closes and the touch controls return.
class DialogPasswordTest : public ScreensFixture {
protected:
    DialogPassword& OpenChat()
    {
        CameraUI& hud = MakeHud();
        Frames(1);
        hud.OnBtnChatClick();
        return *hud.holderChat;
    }
};

TEST_F(DialogPasswordTest, SendsOrCancelsAndEmptiesTheField)
{
    DialogPassword& dialog = OpenChat();
    std::vector<std::string> sent;
    int cancels = 0;
    dialog.actionSendPassword = [&](const std::string& text) { sent.push_back(text); };
    dialog.cancelAction = [&] { ++cancels; };
    Utils::TextInputField& field = *dialog.txtPassword;

    struct Case {
        bool ok;
        std::vector<std::string> sent;
        int cancels;
    };
    // The recorders run on across the cases: after the cancel the list still holds the one
    // "secret" from the OK, and only the cancel count has risen.
    for (const Case& c : {Case{true, {"secret"}, 0}, Case{false, {"secret"}, 1}}) {
        // The round before closed the dialog, emptied the field and turned the controls on, so the
        // open state is rebuilt by hand each time.
        dialog.GetGameObject().SetActive(true);
        Touch::TouchControls::Main().SetEnabled(false);
        field.SetFocus(true);
        field.SetText("secret");
        c.ok ? dialog.OnOkClick() : dialog.OnCancelClick();
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(field.Text(), "");
        EXPECT_FALSE(field.IsFocus());
        EXPECT_EQ(field.emptyDisplayText, "Input here");
        EXPECT_TRUE(ControlsOn());
        EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
    }
}

TEST_F(DialogPasswordTest, EnterTypedIntoTheFieldSendsTheLine)
{
    DialogPassword& dialog = OpenChat();
    std::vector<std::string> sent;
    dialog.actionSendPassword = [&](const std::string& text) { sent.push_back(text); };
    Utils::TextInputField& field = *dialog.txtPassword;
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    ASSERT_NE(input, nullptr);
    field.SetFocus(true);
    // The line break stands for Enter. It triggers the send and is not part of the text, so
    // "hello" arrives without it.
    input->TypeText("hello\n");
    Frames(1);
    EXPECT_EQ(sent, std::vector<std::string>{"hello"});
    EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
    EXPECT_TRUE(ControlsOn());
    // A closed dialog's field hears no Enter.
    input->TypeText("\n");
    Frames(1);
    // Still the one line from before: the dialog is inactive, so the second Enter does not send an
    // empty message.
    EXPECT_EQ(sent.size(), 1u);
}

} // namespace
} // namespace Brenso::Game::Screens::Testing
