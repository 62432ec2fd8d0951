// The text field and the one-line dialog built on it: limits in characters, masking, the tail of
// a long text, typed characters, deselection, and the dialog's send and cancel.
#include "ScreensFixture.h"

#include "game/screens/DialogPassword.h"
#include "game/screens/TextInputField.h"
#include "platform/toolkit/InputManager.h"

namespace Brenso::Game::Screens::Testing {
namespace {

// Opens the HUD's chat entry and compares what its field stores with what it shows. Text arrives
// in two ways: SetText replaces it at once and raises no change event, while typed characters go
// through the InputManager, reach the field on the next frame if it is selected, and raise one
// event for a frame that changes the text. OpenChat has to come first in a test, as it builds the
// HUD that owns the dialog and the field. The last test follows the dialog from text to send or
// cancel.
class TextInputFieldTest : public ScreensFixture {
protected:
    // The chat entry of the HUD is the field under test.
    DialogPassword& OpenChat()
    {
        CameraUI& hud = MakeHud();
        // The new HUD gets one frame to start before its chat button is pressed.
        Frames(1);
        hud.OnBtnChatClick();
        return *hud.holderChat;
    }
    static Toolkit::InputManager& Input() { return *Toolkit::InputManager::Instance(); }
};

TEST_F(TextInputFieldTest, TextIsCutToTheLimitInCharacters)
{
    TextInputField& field = *OpenChat().txtPassword;
    // Set before SetText, because the cut is made when a text is given.
    field.maxCharacterLength = 30;
    struct Case {
        std::string given, kept;
    };
    const std::string forty(40, 'a');
    // "é" is two bytes and "水" three: the cut falls between characters.
    std::string accented;
    for (int i = 0; i < 20; ++i)
        accented += "é水";
    // Twenty pairs are 40 characters in 100 bytes, and fifteen pairs are the 30 characters that
    // fit. A limit counted in bytes would keep just six pairs.
    std::string accented30;
    for (int i = 0; i < 15; ++i)
        accented30 += "é水";
    for (const Case& c : {Case{forty, std::string(30, 'a')}, Case{accented, accented30}, Case{"short", "short"}}) {
        field.SetText(c.given);
        EXPECT_EQ(field.Text(), c.kept);
    }
    // A text set from code raises no event, neither when it equals the current one ("short") nor
    // when it differs ("other").
    int changes = 0;
    field.OnTextChange.Add([&](TextInputField*) { ++changes; });
    field.SetText("short");
    field.SetText("other");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextInputFieldTest, PasswordFieldsShowOneMaskPerCharacter)
{
    TextInputField& field = *OpenChat().txtPassword;
    field.isPasswordField = true;
    struct Case {
        std::string mask, text, shown;
    };
    // An empty mask falls back to "*", and of a longer one the first character is used. "pässwörd"
    // is 8 characters in 10 bytes and shows 8 masks.
    for (const Case& c : {Case{"", "abc", "***"}, Case{"*", "pässwörd", "********"}, Case{"●x", "ab", "●●"}}) {
        field.passwordChar = c.mask;
        field.SetText("");
        field.SetText(c.text);
        EXPECT_EQ(field.DisplayedText(), c.shown) << c.mask;
        // The mask changes the display alone; the stored text stays readable to the dialog.
        EXPECT_EQ(field.Text(), c.text);
    }
}

TEST_F(TextInputFieldTest, AWideTextShowsItsTail)
{
    TextInputField& field = *OpenChat().txtPassword;
    // Far above the length of the text, so that the width of the field is the only thing that can
    // shorten it.
    field.maxCharacterLength = 200;
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps running to the end";
    field.SetText(text);
    const std::string shown = field.DisplayedText();
    EXPECT_EQ(field.Text(), text);
    // Stops the test if nothing was cut: with a shown text longer than the stored one, the
    // subtraction below would wrap around and substr would throw.
    ASSERT_LT(shown.size(), text.size());
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(text.substr(text.size() - shown.size()), shown);
}

TEST_F(TextInputFieldTest, TypedCharactersEditTheSelectedField)
{
    TextInputField& field = *OpenChat().txtPassword;
    int changes = 0;
    field.OnTextChange.Add([&](TextInputField*) { ++changes; });
    field.SetFocus(true);
    struct Step {
        std::string typed, text;
        int changes;
    };
    // The steps build on each other, and changes is the running total. "hi" is two characters but
    // one event. For "!\b" the frame begins with "hi the", the backspace makes it "hi th", and the
    // "!" is not kept.
    const Step steps[] = {
        {"hi", "hi", 1},        {" there", "hi there", 2}, {"\n\t\x1b", "hi there", 2}, // ignored, no change
        {"\b\b", "hi ther", 3},                                                         // two in one frame remove one
        {"\b", "hi the", 4},    {"!\b", "hi th", 5}, // a backspace works on the text the frame began with
    };
    for (const Step& step : steps) {
        Input().TypeText(step.typed);
        Frames(1);
        EXPECT_EQ(field.Text(), step.text) << step.typed;
        EXPECT_EQ(changes, step.changes) << step.typed;
    }
}

TEST_F(TextInputFieldTest, APressElsewhereDeselectsAndShowsThePlaceholderWhenEmpty)
{
    TextInputField& field = *OpenChat().txtPassword;
    field.SetFocus(true);
    ASSERT_TRUE(field.IsFocus());
    EXPECT_FALSE(field.IsPlaceholderShown());
    EXPECT_TRUE(Shown(field.cursor));
    // A point near the corner of the screen, away from the field. Press and release both come
    // before the next frame, which must still notice the press.
    Input().PointerDown(0, {2.0f, 2.0f});
    Input().PointerUp(0, {2.0f, 2.0f});
    Frames(1);
    EXPECT_FALSE(field.IsFocus());
    EXPECT_TRUE(field.IsPlaceholderShown());
    EXPECT_FALSE(Shown(field.cursor));
    // Not selected: typing changes nothing.
    Input().TypeText("x");
    Frames(1);
    EXPECT_EQ(field.Text(), "");
}

TEST_F(TextInputFieldTest, DialogSendsOrCancelsAndEmptiesTheField)
{
    DialogPassword& dialog = OpenChat();
    std::vector<std::string> sent;
    int cancels = 0;
    dialog.actionSendPassword = [&](const std::string& text) { sent.push_back(text); };
    dialog.cancelAction = [&] { ++cancels; };
    TextInputField& field = *dialog.txtPassword;

    struct Case {
        bool ok;
        std::vector<std::string> sent;
        int cancels;
    };
    // The records carry over from case to case: after the cancel there is still one sent text,
    // which shows that cancelling sends nothing.
    for (const Case& c : {Case{true, {"secret"}, 0}, Case{false, {"secret"}, 1}}) {
        // The dialog hid itself at the end of the previous case. The controls are switched off so
        // that finding them on afterwards proves the dialog did it.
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

} // namespace
} // namespace Brenso::Game::Screens::Testing
