// The one-line text field: limits in characters, masking, the tail of a long text, typed
// characters, deselection by a press elsewhere, the on-screen keyboard's path and a label that
// shows its text through an observer.
#include <memory>
#include <string>

#include "game/framework/TextInputField.h"
#include "game/framework/TextMeshObserver.h"
#include "platform/toolkit/ScreenKeyboard.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/toolkit/ToolkitCamera.h"
#include "platform/toolkit/TouchItem.h"
#include "tests/platform/render/RenderFixture.h"

namespace Brenso::Game::Utils {
namespace {

using Engine::GameObject;

// A field laid out the way the screens lay one out, under a toolkit camera: a touch area, idle and
// selected frames, the input and placeholder labels in the game's font, a cursor, and the field
// itself last, so the labels have woken (and loaded their font) before the field hides one.
class TextInputFieldTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        GameObject* camera = GameObject::Create("UICamera");
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->AddComponent<Toolkit::ToolkitCamera>();
        input_ = GameObject::Create("UIManager")->AddComponent<Toolkit::InputManager>();

        GameObject* root = GameObject::Create("ChatField");
        // The root stays inactive while the tree is built, so the components wake with their
        // references and settings already in place when it is switched on at the end.
        root->SetActive(false);
        auto* area = GameObject::Create("FieldArea", &root->GetTransform())->AddComponent<Toolkit::TouchItem>();
        // The area must stay small enough for the presses at {2, 2} in the tests below to count as
        // presses elsewhere.
        area->hitSize = {5.6f, 0.6f};
        GameObject* idle = GameObject::Create("FieldIdle", &root->GetTransform());
        GameObject* selected = GameObject::Create("FieldSelected", &root->GetTransform());
        GameObject* input = Label(*root, "InputLabel");
        GameObject* placeholder = Label(*root, "Placeholder");
        GameObject* cursor = GameObject::Create("Cursor", &root->GetTransform());
        field_ = GameObject::Create("Field", &root->GetTransform())->AddComponent<TextInputField>();
        field_->selectionBtn = Engine::MakeRef(area);
        field_->inputLabel = Engine::MakeRef(input);
        field_->emptyDisplayLabel = Engine::MakeRef(placeholder);
        field_->unSelectedStateGO = Engine::MakeRef(idle);
        field_->selectedStateGO = Engine::MakeRef(selected);
        field_->cursor = Engine::MakeRef(cursor);
        field_->fieldLength = 5.0f;
        field_->maxCharacterLength = 60;
        field_->emptyDisplayText = "Input here";
        root->SetActive(true);
        // Lets the new components go through one frame before a test touches the field.
        Frames(1);
    }

    static GameObject* Label(GameObject& root, const std::string& name)
    {
        GameObject* label = GameObject::Create(name, &root.GetTransform());
        auto* mesh = label->AddComponent<Toolkit::TextMesh>();
        mesh->fontName = "DejaVuSans";
        mesh->SetAnchor(Toolkit::Anchor::MiddleCenter);
        mesh->SetScale({0.5f, 0.5f, 1.0f});
        return label;
    }
    static void Frames(int n) { Engine::Application::RunFrames(n, 1.0f / 60.0f); }
    // A destroyed object counts as not shown, just like one that is switched off.
    static bool Shown(const Engine::Ref<GameObject>& object) { return object.Get() && object->ActiveSelf(); }

    TextInputField* field_ = nullptr;
    Toolkit::InputManager* input_ = nullptr;
};

TEST_F(TextInputFieldTest, TextIsCutToTheLimitInCharacters)
{
    TextInputField& field = *field_;
    field.maxCharacterLength = 30;
    struct Case {
        std::string given, kept;
    };
    const std::string forty(40, 'a');
    // "é" is two bytes and "水" three: the cut falls between characters.
    std::string accented;
    // Twenty pairs make 40 characters in 100 bytes. The limit of 30 characters keeps 15 pairs, or
    // 75 bytes; a limit counted in bytes would keep 6 pairs.
    for (int i = 0; i < 20; ++i)
        accented += "é水";
    std::string accented30;
    for (int i = 0; i < 15; ++i)
        accented30 += "é水";
    for (const Case& c : {Case{forty, std::string(30, 'a')}, Case{accented, accented30}, Case{"short", "short"}}) {
        field.SetText(c.given);
        EXPECT_EQ(field.Text(), c.kept);
    }
    // Text set from code does not raise OnTextChange, whether or not it differs from the current
    // text. The event is for what the user enters, as the typing and keyboard tests show.
    int changes = 0;
    field.OnTextChange.Add([&](TextInputField*) { ++changes; });
    field.SetText("short");
    field.SetText("other");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextInputFieldTest, PasswordFieldsShowOneMaskPerCharacter)
{
    TextInputField& field = *field_;
    field.isPasswordField = true;
    struct Case {
        std::string mask, text, shown;
    };
    // An empty mask falls back to an asterisk. "pässwörd" has 8 characters in 10 bytes and must
    // give 8 masks. Of a longer mask such as "●x" the first character is used, and that one is
    // itself several bytes long.
    for (const Case& c : {Case{"", "abc", "***"}, Case{"*", "pässwörd", "********"}, Case{"●x", "ab", "●●"}}) {
        field.passwordChar = c.mask;
        field.SetText("");
        field.SetText(c.text);
        EXPECT_EQ(field.DisplayedText(), c.shown) << c.mask;
        // Masking affects what is shown; the stored text stays readable to the code that asks for
        // it.
        EXPECT_EQ(field.Text(), c.text);
    }
}

TEST_F(TextInputFieldTest, AWideTextShowsItsTail)
{
    TextInputField& field = *field_;
    // The text has 72 characters, more than the fixture's limit of 60. Raising the limit makes
    // sure that what shortens the display is the width and not the character count.
    field.maxCharacterLength = 200;
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps running to the end";
    field.SetText(text);
    const std::string shown = field.DisplayedText();
    EXPECT_EQ(field.Text(), text);
    // This has to stop the test on failure: with a shown text longer than the original, the
    // unsigned subtraction below would wrap and substr would throw.
    ASSERT_LT(shown.size(), text.size());
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(text.substr(text.size() - shown.size()), shown);
}

TEST_F(TextInputFieldTest, TypedCharactersEditTheSelectedField)
{
    TextInputField& field = *field_;
    int changes = 0;
    field.OnTextChange.Add([&](TextInputField*) { ++changes; });
    // The characters reach the field because it is selected; the next test shows that an
    // unselected one ignores them.
    field.SetFocus(true);
    struct Step {
        std::string typed, text;
        int changes;
    };
    // The steps work on one field, so each starts from the text the last one left, and changes is
    // a running total that grows by at most one per frame. In the last step "hi the" loses its
    // final letter and the "!" is dropped too; handling the two keys in turn would have left "hi
    // the".
    const Step steps[] = {
        {"hi", "hi", 1},        {" there", "hi there", 2}, {"\n\t\x1b", "hi there", 2}, // ignored, no change
        {"\b\b", "hi ther", 3},                                                         // two in one frame remove one
        {"\b", "hi the", 4},    {"!\b", "hi th", 5}, // a backspace works on the text the frame began with
    };
    for (const Step& step : steps) {
        input_->TypeText(step.typed);
        Frames(1);
        EXPECT_EQ(field.Text(), step.text) << step.typed;
        EXPECT_EQ(changes, step.changes) << step.typed;
    }
}

TEST_F(TextInputFieldTest, APressElsewhereDeselectsAndShowsThePlaceholderWhenEmpty)
{
    TextInputField& field = *field_;
    field.SetFocus(true);
    ASSERT_TRUE(field.IsFocus());
    // A selected field hides its placeholder even while it is empty.
    EXPECT_FALSE(field.IsPlaceholderShown());
    EXPECT_TRUE(Shown(field.cursor));
    // Press and release are both queued before a single frame, and that frame must be enough to
    // deselect the field.
    input_->PointerDown(0, {2.0f, 2.0f});
    input_->PointerUp(0, {2.0f, 2.0f});
    Frames(1);
    EXPECT_FALSE(field.IsFocus());
    EXPECT_TRUE(field.IsPlaceholderShown());
    EXPECT_FALSE(Shown(field.cursor));
    // Not selected: typing changes nothing.
    input_->TypeText("x");
    Frames(1);
    EXPECT_EQ(field.Text(), "");
}

// A keyboard the test types on and closes, standing in for the platform's.
struct KeyboardState {
    Toolkit::ScreenKeyboardRequest request;
    std::string text;
    // The test sets done and active to play the user's part; closedByField is set by Close, which
    // tells a keyboard the field closed from one the user ended.
    bool done = false, active = true, closedByField = false;
    // Counts openings over the whole test; the opener carries it over when it resets the rest.
    int opened = 0;
};

// The field owns this object and may drop it at any time, so everything the test wants to read or
// change lives in the shared state, which the fixture keeps alive.
class FakeKeyboard : public Toolkit::ScreenKeyboard {
public:
    explicit FakeKeyboard(std::shared_ptr<KeyboardState> state) : state_(std::move(state)) {}
    const std::string& Text() const override { return state_->text; }
    bool Done() const override { return state_->done; }
    bool Active() const override { return state_->active; }
    void Close() override
    {
        state_->active = false;
        state_->closedByField = true;
    }

private:
    std::shared_ptr<KeyboardState> state_;
};

// Runs the same field with an on-screen keyboard available. The fixture and each fake keyboard
// share one state: the test writes text and flags into it, the field picks them up in the next
// frames, and what the field does to the keyboard can be read back from it.
class ScreenKeyboardFieldTest : public TextInputFieldTest {
protected:
    void SetUp() override
    {
        // Each opening starts from a fresh state: the request, its text as the initial text, not
        // done, active, not closed by the field, and the count raised by one. The old count is
        // read before the assignment overwrites it. The state is changed in place, so the
        // fixture's pointer sees the new values.
        Toolkit::ScreenKeyboard::SetOpener([state = keyboard](const Toolkit::ScreenKeyboardRequest& request) {
            *state = KeyboardState{request, request.text, false, true, false, state->opened + 1};
            return std::make_unique<FakeKeyboard>(state);
        });
        TextInputFieldTest::SetUp();
        // Added after the base set-up, because field_ does not exist before it.
        field_->OnTextChange.Add([this](TextInputField*) { ++changes; });
    }
    void TearDown() override
    {
        TextInputFieldTest::TearDown();
        // The opener is set on the class and not on an object, so leaving it in place would hand
        // fake keyboards to later tests.
        Toolkit::ScreenKeyboard::SetOpener({});
    }

    std::shared_ptr<KeyboardState> keyboard = std::make_shared<KeyboardState>();
    int changes = 0;
};

TEST_F(ScreenKeyboardFieldTest, TheKeyboardEditsTheTextUntilItCloses)
{
    TextInputField& field = *field_;
    field.isPasswordField = true;
    field.SetText("ab");
    field.SetFocus(true);
    // Focusing opens the keyboard at once; no frame has run since.
    ASSERT_EQ(keyboard->opened, 1);
    EXPECT_EQ(keyboard->request.text, "ab");
    EXPECT_TRUE(keyboard->request.secure);
    EXPECT_FALSE(keyboard->request.multiline);

    // Typed characters do not reach a field that has a keyboard; the keyboard's text does.
    input_->TypeText("zz");
    Frames(1);
    EXPECT_EQ(field.Text(), "ab");
    keyboard->text = "abc";
    Frames(1);
    EXPECT_EQ(field.Text(), "abc");
    EXPECT_EQ(changes, 1);
    // The keyboard's text is unchanged over these frames, so the event must not be raised again.
    Frames(2);
    EXPECT_EQ(changes, 1);

    struct Ending {
        const char* how;
        bool done, active;
    };
    // A keyboard can end in two ways: confirmed while it is still active, or gone without being
    // confirmed. Both must take the last text and drop the focus.
    for (const Ending ending : {Ending{"confirmed", true, true}, Ending{"hidden", false, false}}) {
        SCOPED_TRACE(ending.how);
        // After the first ending the field is no longer selected, so on the second pass this opens
        // another keyboard and the opener clears the done flag left behind.
        field.SetFocus(true);
        const int before = changes;
        // The text differs for each ending, so each pass has a change to count. It arrives
        // together with the end of the keyboard, so the field must read the text before it lets
        // the keyboard go.
        keyboard->text = std::string("abcd") + ending.how;
        keyboard->done = ending.done;
        keyboard->active = ending.active;
        Frames(2);
        EXPECT_EQ(field.Text(), std::string("abcd") + ending.how);
        EXPECT_EQ(changes, before + 1);
        EXPECT_FALSE(field.IsFocus());
        EXPECT_EQ(field.Keyboard(), nullptr);
        EXPECT_FALSE(Shown(field.cursor));
    }
}

TEST_F(ScreenKeyboardFieldTest, APressElsewhereClosesTheKeyboardAndKeepsTheText)
{
    TextInputField& field = *field_;
    field.SetFocus(true);
    keyboard->text = "Ann";
    Frames(1);
    input_->PointerDown(0, {2.0f, 2.0f});
    input_->PointerUp(0, {2.0f, 2.0f});
    Frames(1);
    EXPECT_FALSE(field.IsFocus());
    EXPECT_TRUE(keyboard->closedByField);
    EXPECT_EQ(field.Keyboard(), nullptr);
    EXPECT_EQ(field.Text(), "Ann");
    // A keyboard that has been confirmed is not closed again by the field.
    field.SetFocus(true);
    // No frame runs before the focus is dropped, so the field has to check the flag at that
    // moment. Reopening set closedByField back to false, so false below means that Close was not
    // called.
    keyboard->done = true;
    field.SetFocus(false);
    EXPECT_FALSE(keyboard->closedByField);
}

TEST_F(TextInputFieldTest, ALabelShownThroughAnObserverGetsTheText)
{
    // A second tree, separate from the fixture's field, whose label carries an observer in place
    // of a text mesh.
    GameObject* root = GameObject::Create("NameField");
    root->SetActive(false);
    GameObject* label = GameObject::Create("ObservedLabel", &root->GetTransform());
    auto* observer = label->AddComponent<Manager::TextMeshObserver>();
    auto* field = GameObject::Create("Field", &root->GetTransform())->AddComponent<TextInputField>();
    field->inputLabel = Engine::MakeRef(label);
    field->isPasswordField = true;
    root->SetActive(true);
    // Before the observer has attached its text mesh, the observer keeps what the field shows.
    field->SetText("four");
    // The observer receives the masked text, four characters as four asterisks, while the field
    // keeps the real one.
    EXPECT_EQ(observer->text, "****");
    EXPECT_EQ(field->Text(), "four");
}

} // namespace
} // namespace Brenso::Game::Utils
