// PlayerTest: the developers' character prototype. An earlier form of the character on a body of
// the standalone physics world, stepped by the frame clock rather than the lockstep tick: its keys
// are cleared every frame and nothing sets them, so it only brakes and switches between standing
// and jumping. Its immediate-mode buttons try out the armature (add, remove, play, fade, turn a
// bone), the cloud client's dependency check and the local sign-in with the cloud's
// authentication. Each button's action is a public entry, which the buttons and the tests call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/DependencyCheck.h"
#include "platform/cloud/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/fixed/FixedNumber.h"
#include "platform/signin/SignInService.h"
#include "platform/skeletal/ArmatureComponent.h"

namespace Brenso::Game::Model {
class PhysicsBodyComponent;
}

namespace Brenso::Game::DevScenes {

class PlayerTest : public Engine::Component {
public:
    static constexpr FixedNumber UP_FORCE = FixedNumber::FromInt(11);
    static constexpr FixedNumber LR_FORCE = FixedNumber::FromInt(44);
    static constexpr FixedNumber UP_MAX_VELOCITY = FixedNumber::FromInt(24);
    static constexpr FixedNumber LR_HALF_VELOCITY = FixedNumber::FromInt(12);
    static constexpr FixedNumber ACCELERATION = FixedNumber::FromInt(16);
    static constexpr const char* HEAD = "dau-side";
    static constexpr const char* ROTATED_BONE = "dau";
    static constexpr float ROTATED_BONE_RADIANS = 0.43633232f; // 25 degrees
    static constexpr const char* ADDED_DATA = "WaterGate";
    static constexpr const char* ADDED_ARMATURE = "WaterGate";
    // The cloud project the client is set up for, shown by the dependency check.
    static constexpr const char* CLOUD_APPLICATION_ID = "brenso-devscenes";

    struct Button {
        const char* label;
        float x, y; // top-left, in window pixels
        void (PlayerTest::*action)();
    };
    static constexpr float BUTTON_WIDTH = 100.0f;
    static constexpr float BUTTON_HEIGHT = 20.0f;
    static const std::vector<Button>& Buttons();

    bool alive = true;
    bool left = false, right = false, up = false;
    bool control = true;
    bool allowjump = false;
    bool prohibjump = false;
    Engine::Ref<Model::PhysicsBodyComponent> physicsBody;
    // The character art built when the prototype starts (designer values).
    std::string playerArmatureData;
    std::string playerArmatureName;
    Engine::Ref<Skeletal::ArmatureComponent> armatureView;

    static void Describe(Engine::FieldSet<PlayerTest>& f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first button with this label, as a click on it; false when there is none.
    bool Press(std::string_view label);

    // The buttons' actions.
    void Configuration();
    void Login();
    void RemoveData();
    void AddData();
    void PlayRun();
    void SwitchAnimation();
    void SwitchAnimation2();
    void RotateBones();

    // The sign-in service and the cloud authentication the login uses; made from the stored
    // settings and the installation key on first use unless set before.
    void SetSignIn(std::unique_ptr<SignIn::SignInService> service, std::unique_ptr<Cloud::CloudAuth> auth);
    SignIn::SignInService& SignInService();
    Cloud::CloudAuth& Auth();
    // The result of the last sign-in started by Login (invalid before the first); nothing waits on it.
    const Cloud::Task<Cloud::AuthUser>& PendingSignIn() const { return pendingSignIn_; }

private:
    void DrawButtons();
    void BindBody();
    void SignInWithService();
    // Fades the animation in once on the switch layer, when the view shows one playing.
    void FadeInOverPlaying(const std::string& animation, float fadeInSeconds);

    int guiPass_ = 0;
    bool bodyBound_ = false;
    std::unique_ptr<SignIn::SignInService> signIn_;
    std::unique_ptr<Cloud::CloudAuth> auth_;
    Cloud::Task<Cloud::AuthUser> pendingSignIn_;
    std::function<void(const Cloud::Task<Cloud::DependencyStatus>&)> dependencyCheckDone_;
};

} // namespace Brenso::Game::DevScenes
