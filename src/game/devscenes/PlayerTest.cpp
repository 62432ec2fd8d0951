/*
 * Drives a character from physics contacts and offers a set of test buttons for its art and for
 * signing in. One table of buttons serves both the drawn interface and Press, so a click and a
 * call by label run the same action. Each frame Update reads the body's contacts, lets
 * PlayerMotion decide on force and jump, and passes the outcome to the animation. The art view may
 * be absent at any time, since buttons remove and add it, so its users check it first. Sign-in
 * joins two asynchronous steps into a single task whose continuations run on the main thread.
 */
#include "game/devscenes/PlayerTest.h"

#include <imgui.h>

#include <algorithm>

#include "game/framework/SceneObjectExtensions.h"
#include "game/level/CameraController.h"
#include "game/model/PieceArmature.h"
#include "game/model/PlayerAnimation.h"
#include "game/model/PlayerMotion.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/InstallationKey.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Contact.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/SortingLayers.h"

namespace Brenso::Game::DevScenes {

BRENSO_REGISTER_COMPONENT(PlayerTest)

namespace {
constexpr int Loop = 0;
constexpr int Once = 1;
constexpr int SwitchLayer = 1;
constexpr const char* SwitchGroup = "sw";

// The values are matched to the fields by position, so their order must follow
// PlayerMotion::Tuning. UP_FORCE is not among them: Update applies it itself when a jump is due.
Model::PlayerMotion::Tuning Tuning()
{
    return {PlayerTest::LR_FORCE, PlayerTest::UP_MAX_VELOCITY, PlayerTest::LR_HALF_VELOCITY, PlayerTest::ACCELERATION};
}

Cloud::MainThreadPost MainThread()
{
    return [](std::function<void()> work) { Engine::Dispatcher::Post(std::move(work)); };
}

// A cancelled or failed step ends the pending sign-in the same way, with its error; true then.
template <class T> bool PassOnFailure(const Cloud::Task<T>& step, Cloud::TaskSource<Cloud::AuthUser>& pending)
{
    // Cancellation is tested before failure so that a cancelled step ends the pending sign-in as
    // cancelled, not as an error.
    if (step.IsCancelled())
        pending.SetCancelled(step.Error());
    else if (!step.IsSucceeded())
        pending.SetError(step.Error());
    else
        return false;
    return true;
}

// "{name} ({id})", as the console lines show a user.
std::string UserText(const std::string& displayName, const std::string& userId)
{
    return displayName + " (" + userId + ")";
}
} // namespace

// Built once, on first use. "Switch Animation 2" appears twice, at different places but with the
// same action, so a label does not identify one entry; DrawButtons tells them apart by index.
const std::vector<PlayerTest::Button>& PlayerTest::Buttons()
{
    static const std::vector<Button> buttons = {
        {"Configuration", 0, 0, &PlayerTest::Configuration},
        {"Login", 0, 200, &PlayerTest::Login},
        {"Remove Data", 100, 100, &PlayerTest::RemoveData},
        {"Add Data", 300, 100, &PlayerTest::AddData},
        {"Play Run", 500, 100, &PlayerTest::PlayRun},
        {"Switch Animation", 700, 100, &PlayerTest::SwitchAnimation},
        {"Switch Animation 2", 700, 200, &PlayerTest::SwitchAnimation2},
        {"Switch Animation 2", 500, 200, &PlayerTest::SwitchAnimation2},
        {"Rotate Bones", 300, 200, &PlayerTest::RotateBones},
    };
    return buttons;
}

void PlayerTest::Describe(Engine::FieldSet<PlayerTest>& f)
{
    f.Field("alive", &PlayerTest::alive)
        .Field("control", &PlayerTest::control)
        .Field("playerArmatureData", &PlayerTest::playerArmatureData)
        .Field("playerArmatureName", &PlayerTest::playerArmatureName);
}

void PlayerTest::OnEnable()
{
    // The pass captures this, so it must be removed before the component goes; OnDisable does that
    // with the id kept here.
    guiPass_ = Render::ImmediateGui::AddPass([this] { DrawButtons(); });
}

void PlayerTest::OnDisable()
{
    Render::ImmediateGui::RemovePass(guiPass_);
    guiPass_ = 0;
}

// The character art is drawn on the level's sorting layers.
void PlayerTest::Awake() { Render::SortingLayers::Define(Level::CameraController::SortingLayerNames()); }

void PlayerTest::Start()
{
    physicsBody = Utils::SceneObjectExtensions::getOrAddComponent<Model::PhysicsBodyComponent>(GetGameObject());
    // A body component made here keeps its lockstep flag and so has no body until a lockstep
    // world builds one: the body is bound whenever it exists.
    physicsBody->PhysicsBody();
    // Binds at once if the body already exists. If not, Update tries again each frame.
    BindBody();
    // A view that is already set is kept, and an empty data name means starting without art;
    // AddData can still supply some later.
    if (!armatureView && !playerArmatureData.empty())
        armatureView =
            Engine::MakeRef(Model::PieceArmature::Build(playerArmatureData, playerArmatureName, GetGameObject(), 0));
}

// Can be called any number of times: it waits until the component has a body, sets that body up
// once and then does nothing. The user data lets code that holds the body find this component, and
// the fixed rotation keeps the character from tipping over.
void PlayerTest::BindBody()
{
    Model::PhysicsBodyComponent* component = physicsBody.Get();
    if (bodyBound_ || !component || !component->body)
        return;
    component->body->SetUserData(Physics::UserData::Of(this));
    component->body->SetFixedRotation(true);
    bodyBound_ = true;
}

void PlayerTest::Update()
{
    Model::PhysicsBodyComponent* component = physicsBody.Get();
    if (!component || !alive)
        return;
    left = right = up = allowjump = false;
    // Catches a body that was built after Start. Until there is one, the rest of the frame is
    // skipped.
    BindBody();
    Physics::Body* body = component->body;
    if (!body)
        return;

    // The greatest upward contact normal, taken as it is.
    FixedVector2 n;
    for (const Physics::Contact* contact : body->Contacts()) {
        // Sensors, disabled contacts and pairs that do not touch must not count as ground, or the
        // character could be taken as standing on them.
        if (!contact->IsTouching() || !contact->IsEnabled() || contact->IsSensor())
            continue;
        // Only the upward part decides: of two normals with Y 0.2 and 0.9 the second is kept. On
        // equal values the earlier contact stays.
        const FixedVector2 normal = contact->GetWorldManifold(body).Normal;
        if (normal.Y > n.Y)
            n = normal;
    }
    // Step only decides; the force and the jump it returns are applied further down. Each key is
    // masked with control, so clearing control stops input while contacts and motion are still
    // worked out.
    const Model::PlayerMotion::Result motion = Model::PlayerMotion::Step(
        Tuning(), control && left, control && right, control && up, n, false, body->LinearVelocity(), prohibjump);
    allowjump = motion.grounded;
    // The animation step takes right before left, the reverse of the motion step above, so the two
    // argument lists must not be copied from one another. The normal is converted to float for
    // display only; the physics stays in fixed point.
    if (Skeletal::ArmatureComponent* view = armatureView.Get())
        Model::PlayerAnimation::Step(*view, motion.grounded, control && right, control && left,
                                     {n.X.ToFloat(), n.Y.ToFloat()}, HEAD);
    if (motion.force)
        body->ApplyForceToCenter(*motion.force);
    // Sets the upward speed instead of adding to it: a body falling at -5 leaves at 11, not 6. The
    // sideways speed is kept.
    if (motion.jump)
        body->SetLinearVelocity({body->LinearVelocity().X, UP_FORCE});
}

// Needs the exact label and runs the action before returning. For the label that occurs twice the
// first entry is taken, which makes no difference as both share one action.
bool PlayerTest::Press(std::string_view label)
{
    const auto& buttons = Buttons();
    const auto found = std::find_if(buttons.begin(), buttons.end(), [&](const Button& b) { return b.label == label; });
    if (found == buttons.end())
        return false;
    (this->*found->action)();
    return true;
}

void PlayerTest::DrawButtons()
{
    // Each button is a window of its own, so the interface takes the pointer only over a button.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_AlwaysAutoResize;
    // These three pushes are matched by PopStyleVar(3) at the end; the count there must change
    // with them. They shrink each window to its button.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    const auto& buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Button& button = buttons[i];
        ImGui::PushID(static_cast<int>(i));
        ImGui::SetNextWindowPos(ImVec2(button.x, button.y));
        // The index makes the window name unique. Names built from the labels would merge the two
        // buttons that share one into a single window.
        const std::string window = "##PlayerTestButton" + std::to_string(i);
        if (ImGui::Begin(window.c_str(), nullptr, flags)) {
            // A label longer than the button widens it rather than being cut.
            const float width =
                std::max(BUTTON_WIDTH, ImGui::CalcTextSize(button.label).x + 2 * ImGui::GetStyle().FramePadding.x);
            // A label 110 pixels wide with 4 pixels of padding on each side gives max(100, 118) =
            // 118. The action runs right here, in the middle of drawing.
            if (ImGui::Button(button.label, ImVec2(width, BUTTON_HEIGHT)))
                (this->*button.action)();
        }
        // ImGui requires End after every Begin, even one that returned false, so this stays
        // outside the condition.
        ImGui::End();
        ImGui::PopID();
    }
    ImGui::PopStyleVar(3);
}

void PlayerTest::Configuration()
{
    // Made on the first click and reused afterwards. It captures nothing, so it does not reach
    // into the component when it runs.
    if (!dependencyCheckDone_)
        dependencyCheckDone_ = [](const Cloud::Task<Cloud::DependencyStatus>& task) {
            if (task.IsSucceeded() && task.Result().IsAvailable()) {
                Engine::Log::Info("Available");
                Engine::Log::Info(CLOUD_APPLICATION_ID);
                return;
            }
            // The result may be read only from a task that succeeded. A check that ran but found
            // something missing is described by its status, one that did not finish properly by
            // its error.
            const std::string status = task.IsSucceeded() ? task.Result().Text() : task.Error();
            Engine::Log::Error("Could not resolve all cloud dependencies: " + status);
        };
    Cloud::CloudApp::DefaultInstance().CheckAndFixDependenciesAsync().ContinueOnMainThread(dependencyCheckDone_);
}

// With a user already signed in this only logs who it is; no new sign-in starts and PendingSignIn
// keeps its earlier task.
void PlayerTest::Login()
{
    if (const auto& user = SignInService().CurrentUser()) {
        Engine::Log::Info("Older User Information: " + UserText(user->displayName, user->userId));
        return;
    }
    SignInWithService();
}

// Chains two steps: the sign-in service yields an id token, and the cloud authentication exchanges
// the credential made from it for a user. Whichever step ends the chain also completes pending, so
// the task from PendingSignIn reports the outcome of both.
void PlayerTest::SignInWithService()
{
    SignIn::SignInService& service = SignInService();
    service.Configure({SignIn::SignInSettings::StoredWebClientId(), true});
    Cloud::TaskSource<Cloud::AuthUser> pending(MainThread());
    // Stored before the sign-in starts, so PendingSignIn already refers to this attempt however
    // soon it ends. A further attempt replaces the task here, while the older continuation still
    // completes its own source.
    pendingSignIn_ = pending.GetTask();
    // The reply may arrive after the scene has been left. The continuation holds this reference
    // instead of a bare this, so it can test whether the component still exists.
    Engine::Ref<PlayerTest> self(this);
    service.SignIn().ContinueOnMainThread([self, pending](const Cloud::Task<SignIn::SignInUser>& signedIn) mutable {
        if (PassOnFailure(signedIn, pending))
            return;
        // Without the component there is no authentication to go on with, so the task is cancelled
        // rather than left pending for good.
        if (!self) {
            pending.SetCancelled("the test scene is gone");
            return;
        }
        const Cloud::Credential credential = Cloud::CloudAuth::GetCredential(signedIn.Result().idToken);
        // The second continuation captures only pending, not the component, so it needs no such
        // test.
        self->Auth()
            .SignInWithCredential(credential)
            .ContinueOnMainThread([pending](const Cloud::Task<Cloud::AuthUser>& cloud) mutable {
                if (PassOnFailure(cloud, pending))
                    return;
                const Cloud::AuthUser& user = cloud.Result();
                pending.SetResult(user);
                Engine::Log::Info("User signed in successfully: " + UserText(user.displayName, user.userId));
            });
    });
}

// Takes ownership of both and destroys any earlier pair, so references got from SignInService or
// Auth before this call must not be used after it. A null pointer brings back the default, built
// on next use.
void PlayerTest::SetSignIn(std::unique_ptr<SignIn::SignInService> service, std::unique_ptr<Cloud::CloudAuth> auth)
{
    signIn_ = std::move(service);
    auth_ = std::move(auth);
}

// Built on first use, so a scene in which nobody signs in never loads the installation key. Auth
// works the same way and loads its key from the same directory.
SignIn::SignInService& PlayerTest::SignInService()
{
    if (!signIn_)
        signIn_ = std::make_unique<SignIn::SignInService>(
            SignIn::SignInSettings::FromStored(),
            Cloud::InstallationKey::Load(Engine::Application::PersistentDataPath()), MainThread());
    return *signIn_;
}

Cloud::CloudAuth& PlayerTest::Auth()
{
    if (!auth_)
        auth_ =
            std::make_unique<Cloud::CloudAuth>(Cloud::InstallationKey::Load(Engine::Application::PersistentDataPath()),
                                               SignIn::SignInSettings::StoredWebClientId());
    return *auth_;
}

void PlayerTest::RemoveData()
{
    Skeletal::ArmatureComponent* view = armatureView.Get();
    if (!view)
        return;
    // The view takes the objects it built with it.
    Engine::Destroy(view);
    Engine::Log::Info("Remove");
    // Clears the reference at once so that AddData sees no view and can build a new one. A second
    // click finds nothing and returns early.
    armatureView.Reset();
}

// Does nothing while a view is present, so there is never a second one on the object. The art is
// the fixed ADDED_DATA, not the designer's choice that Start uses.
void PlayerTest::AddData()
{
    if (armatureView)
        return;
    armatureView = Engine::MakeRef(Model::PieceArmature::Build(ADDED_DATA, ADDED_ARMATURE, GetGameObject(), 0));
}

void PlayerTest::PlayRun()
{
    if (Skeletal::ArmatureComponent* view = armatureView.Get())
        view->Play(Model::PlayerAnimation::RUN, Loop);
}

void PlayerTest::SwitchAnimation() { FadeInOverPlaying("NhayTaiCho", 0.5f); }

// Ten times the fade of SwitchAnimation, 5 seconds against 0.5, which makes the blend easy to
// watch.
void PlayerTest::SwitchAnimation2() { FadeInOverPlaying(Model::PlayerAnimation::RUN, 5.0f); }

void PlayerTest::FadeInOverPlaying(const std::string& animation, float fadeInSeconds)
{
    Skeletal::ArmatureComponent* view = armatureView.Get();
    // With no view, or with nothing playing, there is nothing to fade over and the click has no
    // effect.
    if (view && view->GetArmature().IsPlaying())
        view->FadeIn(animation, fadeInSeconds, Once, SwitchLayer, SwitchGroup);
}

void PlayerTest::RotateBones()
{
    Skeletal::ArmatureComponent* view = armatureView.Get();
    if (!view)
        return;
    Skeletal::Bone* bone = view->GetArmature().GetBone(ROTATED_BONE);
    // Art without a bone of this name is left alone, and nothing is logged.
    if (!bone)
        return;
    Engine::Log::Info(std::string("Rotate ") + ROTATED_BONE);
    // The offset is set, not added, so repeated clicks leave the bone at the same 25 degrees. The
    // call after it asks the bone to update with the new offset.
    bone->SetOffsetRotation(ROTATED_BONE_RADIANS);
    bone->InvalidUpdate();
}

} // namespace Brenso::Game::DevScenes
