// The characters' animation choice.
#include "game/model/PlayerAnimation.h"

#include <cmath>

namespace Brenso::Game::Model {

using Skeletal::Armature;
using Skeletal::FadeOutMode;

namespace {
// Play counts for FadeIn and Play: 0 repeats without end, 1 plays once and then completes.
constexpr int Loop = 0;
constexpr int Once = 1;

void SetHead(Armature& armature, const char* bone, float radians)
{
    // An armature without the named bone is left alone. InvalidUpdate marks the bone for
    // recomputing, so the new offset shows.
    if (Skeletal::Bone* head = armature.GetBone(bone)) {
        head->SetOffsetRotation(radians);
        head->InvalidUpdate();
    }
}

void StopLast(Armature& armature)
{
    if (auto last = armature.LastAnimationState())
        last->Stop();
}
} // namespace

float PlayerAnimation::HeadRotation(Engine::Vector2 normal, bool right)
{
    // Worked in degrees and turned back to radians. Flat ground (0, 1) is 90 degrees and gives 0
    // either way; a normal at 135 degrees gives +45 facing right and -45 facing left, because the
    // flip mirrors the art.
    const float theta = std::atan2(normal.y, normal.x);
    return right ? (theta * 57.29578f - 90.0f) * 0.017453292f : (theta * -57.29578f + 90.0f) * 0.017453292f;
}

void PlayerAnimation::Step(Skeletal::ArmatureComponent& view, bool grounded, bool right, bool left,
                           Engine::Vector2 normal, const char* head)
{
    Armature& armature = view.GetArmature();
    const std::string& last = armature.LastAnimationName();
    if (grounded && (right || left)) {
        view.SetFlipX(right);
        // Faded in only on a change; doing it each tick would keep restarting the run. With both
        // keys down, right decides the facing.
        if (last != RUN) {
            armature.SetTimeScale(1.0f);
            armature.FadeIn(RUN, 0.001f, Loop, 0, "", FadeOutMode::SameLayerAndGroup);
        }
        SetHead(armature, head, HeadRotation(normal, right));
        return;
    }
    if (grounded) {
        // Standing plays once, so a finished state is started again here, while one still playing
        // is left to run.
        const auto state = armature.LastAnimationState();
        const bool standing = last == STAND;
        if (!standing || !state || !state->IsPlaying()) {
            armature.SetTimeScale(0.75f);
            // Standing again after standing blends slowly; from another animation at once.
            armature.FadeIn(STAND, standing ? 2.0f : 0.01f, Once, 0, "", FadeOutMode::SameLayerAndGroup);
        }
        SetHead(armature, head, 0.0f);
        return;
    }
    if (last != JUMP)
        armature.FadeIn(JUMP, 0.001f, Once, 0, "", FadeOutMode::SameLayerAndGroup);
    if (right)
        view.SetFlipX(true);
    else if (left)
        view.SetFlipX(false);
    SetHead(armature, head, 0.0f);
}

void PlayerAnimation::Die(Skeletal::ArmatureComponent& view)
{
    // The time scale stays as it was, for instance 0.75 after standing, so the death can last
    // longer than at full speed.
    StopLast(view.GetArmature());
    view.Play(DIE, Once);
}

void PlayerAnimation::EnterDoor(Skeletal::ArmatureComponent& view)
{
    Armature& armature = view.GetArmature();
    StopLast(armature);
    view.Play(ENTER_DOOR, Once);
    armature.SetTimeScale(0.5f);
}

bool PlayerAnimation::DeathCompleted(const Skeletal::ArmatureComponent& view)
{
    // No state for the death animation counts as not completed.
    const auto state = view.GetArmature().GetState(DIE);
    return state && state->IsCompleted();
}

} // namespace Brenso::Game::Model
