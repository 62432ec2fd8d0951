/*
 * Turns one character's keys into movement, animation and sound, tick by tick. OnLockstepInput
 * records this device's controls as lockstep keys; UpdateEvent reads the keys back, reduces the
 * body's contacts to one ground normal, and passes it to PlayerMotion for the force and the jump
 * and to PlayerAnimation for the art. Kill, Finish and KillToRestart end this by clearing alive or
 * setting ignoreUpdate, which UpdateEvent tests first. The armature is optional: movement and
 * death go on without it.
 */
#include "game/model/Player.h"

#include <algorithm>

#include "game/model/PieceArmature.h"
#include "game/model/PieceLevel.h"
#include "game/rooms/MatchRoom.h"
#include "game/model/PieceSound.h"
#include "game/model/PlayerAnimation.h"
#include "game/model/PlayerMotion.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/services/Dbg.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/lockstep/LockstepInput.h"
#include "platform/lockstep/WaitTicks.h"
#include "platform/physics/Contact.h"
#include "platform/touch/TouchControls.h"

namespace Brenso::Game::Model {

using Manager::Dbg;
using Manager::SoundPool;

BRENSO_REGISTER_COMPONENT(Player)

namespace {
// One source shared by both characters. As a function-local static it is built on first use, so a
// caller may set it however early it runs.
Player::ControlSource& Source()
{
    static Player::ControlSource source;
    return source;
}

// This device's direction pad and jump button as the touch controls give them by name, found
// again only once the one found is gone: a control registers when it wakes and leaves when it is
// destroyed, and a name gives the first registered, so a live one found stays the one given.
class TouchSource {
public:
    Player::Controls Read()
    {
        Touch::TouchControls& controls = Touch::TouchControls::Main();
        if (!pad_)
            pad_ = Engine::MakeRef(controls.Get<Touch::DirectionPad>("DPad"));
        if (!jump_)
            jump_ = Engine::MakeRef(controls.Get<Touch::TouchButton>("jumpButton"));
        const Touch::DirectionPad* pad = pad_.Get();
        const Touch::TouchButton* jump = jump_.Get();
        // A missing pad reads as 0 and a missing button as not held, so a screen without touch
        // controls simply gives no input.
        return {pad ? pad->GetAxis(Touch::DirectionPad::HorizontalAxis) : 0.0f, jump && jump->IsHeld()};
    }

private:
    Engine::Ref<Touch::DirectionPad> pad_;
    Engine::Ref<Touch::TouchButton> jump_;
};

int TicksOfLevel()
{
    // Used for the trace lines only; 0 when there is no level.
    const PieceLevel* level = PieceLevel::Instance();
    return level ? level->Ticks() : 0;
}
} // namespace

// Passing an empty function brings the touch controls back, because OnLockstepInput tests the
// source before calling it.
void Player::SetControlSource(ControlSource source) { Source() = std::move(source); }

void Player::Describe(Engine::FieldSet<Player>& f)
{
    DescribeBase(f);
    f.Field("playerArmatureData", &Player::playerArmatureData)
        .Field("indicatorMc", &Player::indicatorMc)
        .Field("artRef", &Player::artRef)
        .Field("control", &Player::control)
        .Field("isEmberkid", &Player::isEmberkid)
        .Field("ignoreUpdate", &Player::ignoreUpdate)
        .Field("deathTicks", &Player::deathTicks);
}

void Player::ShowIndicator(bool show)
{
    if (Engine::GameObject* indicator = indicatorMc.Get())
        indicator->SetActive(show);
}

void Player::Init()
{
    BaseObject::Init();
    // Fixed rotation keeps the character upright when contacts push it off centre; the bullet flag
    // asks for continuous collision, so a fast fall doesn't skip through thin moving bodies.
    if (physicsBody && physicsBody->body) {
        physicsBody->body->SetFixedRotation(true);
        physicsBody->body->SetBullet(true);
    }
    // A view already built is kept, so a repeated Init adds neither a second armature nor a second
    // listener.
    if (!armatureView)
        BuildArmatureView();
    finish = false;
}

void Player::BuildArmatureView()
{
    // The fire character is drawn over the water character.
    armatureView = Engine::MakeRef(PieceArmature::Build(playerArmatureData, isEmberkid ? "Fire" : "Water",
                                                        artRef ? *artRef.Get() : GetGameObject(), isEmberkid ? 2 : 1));
    // The listener captures this, so its token is kept for OnDisable to remove it by; -1 means
    // none is registered.
    if (Skeletal::ArmatureComponent* view = armatureView.Get())
        completeToken_ = view->AddEventListener(
            Skeletal::EventType::Complete,
            [this](const std::string& type, const Skeletal::ArmatureEvent& event) { OnAnimationEvent(type, event); });
}

void Player::OnDisable()
{
    if (Skeletal::ArmatureComponent* view = armatureView.Get(); view && completeToken_ >= 0)
        view->RemoveEventListener(Skeletal::EventType::Complete, completeToken_);
    completeToken_ = -1;
}

void Player::OnAnimationEvent(const std::string&, const Skeletal::ArmatureEvent&)
{
    Skeletal::ArmatureComponent* view = armatureView.Get();
    // Complete also arrives for other animations that play once, such as standing and jumping;
    // those must not hide the art.
    if (!view || !PlayerAnimation::DeathCompleted(*view))
        return;
    Dbg::Trace("OnAnimationEventHandler at tick " + std::to_string(TicksOfLevel()));
    // The body leaves at its fixed tick (Kill); until then the played-out death shows nothing.
    if (Engine::GameObject* root = view->BoneObject(view->GetArmature().Bones().front().Name()))
        root->SetActive(false);
}

void Player::StartEvent()
{
    BaseObject::StartEvent();
    ShowIndicator(IsLocalOwner());
}

void Player::OnLockstepInput()
{
    // In single play the marker follows control and is refreshed at each call, replacing the
    // owner-based choice made in StartEvent.
    if (Manager::MatchRoom::IsSinglePlay())
        ShowIndicator(control);
    if (!control)
        return;
    static TouchSource touch;
    const Controls controls = Source() ? Source()() : touch.Read();
    // Only the sign survives: 0.3 and 1.0 both set the right key, -0.3 the left one, and 0
    // neither. Lockstep carries keys, not axis strength.
    const float axis = std::clamp(controls.horizontal, -1.0f, 1.0f);
    if (axis > 0.0f)
        Lockstep::LockstepInput::SetKey(INPUT_KEY_RIGHT, true);
    else if (axis < 0.0f)
        Lockstep::LockstepInput::SetKey(INPUT_KEY_LEFT, true);
    if (controls.jump)
        Lockstep::LockstepInput::SetKey(INPUT_KEY_JUMP, true);
}

void Player::UpdateEvent()
{
    // ignoreUpdate defaults to true, so a new character stays idle until it is cleared.
    if (ignoreUpdate || !alive)
        return;
    BaseObject::UpdateEvent();
    // These fields hold the owner's raw keys; control is applied only where they are passed on
    // below.
    left = Lockstep::LockstepInput::GetKey(INPUT_KEY_LEFT);
    right = Lockstep::LockstepInput::GetKey(INPUT_KEY_RIGHT);
    up = Lockstep::LockstepInput::GetKey(INPUT_KEY_JUMP);
    // Cleared before the body test, so a character without a body never keeps an old true.
    allowjump = false;
    if (!physicsBody || !physicsBody->body)
        return;
    Physics::Body* body = physicsBody->body;

    // Starts at (0, 0), so only a normal with an upward part can replace it: a wall's (1, 0) or a
    // ceiling's (0, -1) leaves the character airborne.
    FixedVector2 n;
    for (const Physics::Contact* contact : body->Contacts()) {
        if (!contact->IsTouching() || !contact->IsEnabled() || contact->IsSensor())
            continue;
        // Turned to point from the other body toward this character.
        PlayerMotion::OfferNormal(n, contact->GetWorldNormal(body));
    }
    Normal = {n.X.ToFloat(), n.Y.ToFloat()};

    // prohibjump goes in by reference and carries the held-jump latch from one tick to the next.
    const PlayerMotion::Result motion = PlayerMotion::Step(control && left, control && right, up && control, n,
                                                           isTouchRock, body->LinearVelocity(), prohibjump);
    allowjump = motion.grounded;
    if (Skeletal::ArmatureComponent* view = armatureView.Get()) {
        // The ground normal the grounded test used: a rock alone counts as flat ground.
        const FixedVector2 ground =
            n == FixedVector2{} && isTouchRock ? FixedVector2{FixedNumber::Zero, FixedNumber::One} : n;
        PlayerAnimation::Step(*view, motion.grounded, control && right, control && left,
                              {ground.X.ToFloat(), ground.Y.ToFloat()});
    }
    // Taken before the force and the jump are applied, so it shows the velocity PlayerMotion
    // worked from.
    LinearVelocity = {body->LinearVelocity().X.ToFloat(), body->LinearVelocity().Y.ToFloat()};
    if (motion.force)
        body->ApplyForceToCenter(*motion.force);
    // The velocity is set after the impulse and has the last word on the vertical part: falling at
    // -3 or standing still, the character leaves at 9.8 upward, with its horizontal speed kept.
    if (motion.jump) {
        PieceSound::PlayOnce(isEmberkid ? &SoundPool::jump2 : &SoundPool::jump);
        body->ApplyLinearImpulseToCenter({FixedNumber::Zero, PlayerMotion::IMPULSE_UP});
        body->SetLinearVelocity({body->LinearVelocity().X, PlayerMotion::UP_FORCE()});
    }
    // Good for one tick: whatever sets it must set it again before the next UpdateEvent.
    isTouchRock = false;
}

void Player::Kill()
{
    // Several hazards may hit in one tick; only the first call records a revive, starts the
    // countdown and plays the sound.
    if (!alive)
        return;
    alive = false;
    if (Skeletal::ArmatureComponent* view = armatureView.Get()) {
        Dbg::Trace("Kill at tick " + std::to_string(TicksOfLevel()));
        PlayerAnimation::Die(*view);
    }
    // Recorded whether or not any art exists, so the revive and the loss never depend on it.
    if (physicsBody && physicsBody->body)
        physicsBody->body->SetSensor(true);
    if (PieceLevel* level = PieceLevel::Instance()) {
        level->SaveStateToRevive(Owner(), isEmberkid);
        // Leaves the simulation when the death animation ends, at the same tick on every device.
        Engine::Ref<Engine::GameObject> self = Engine::MakeRef(&GetGameObject());
        // The callback holds a Ref and looks the level up again, since the character or the level
        // may be gone by the time the ticks have passed.
        level->SyncedStartRoutine(Lockstep::WaitTicks(level->DeltaTime(), deathTicks, [self] {
            if (PieceLevel* current = PieceLevel::Instance())
                current->SyncedDestroy(self.Get());
        }));
    }
    PieceSound::PlayOnce(isEmberkid ? &SoundPool::die2 : &SoundPool::die);
}

void Player::Finish(Physics::PhysicsVector2 doorPosition)
{
    // ignoreUpdate doubles as the mark of having entered, so a door that reports again doesn't
    // restart the animation.
    if (ignoreUpdate)
        return;
    // One unit below the door's position: a door at (3, 5) puts the character at (3, 4).
    GetTransform().SetPosition({doorPosition.X.ToFloat(), doorPosition.Y.ToFloat() - 1.0f, 0.0f});
    ignoreUpdate = true;
    control = false;
    ShowIndicator(false);
    if (Skeletal::ArmatureComponent* view = armatureView.Get())
        PlayerAnimation::EnterDoor(*view);
}

void Player::KillToRestart()
{
    // Unlike Kill, this leaves no revive record, plays no sound and waits no ticks.
    if (alive) {
        alive = false;
        RemovePhysicsBody();
    }
}

} // namespace Brenso::Game::Model
