// Armature: state bookkeeping, layered blending and event delivery.
#include "platform/skeletal/Armature.h"

#include <algorithm>
#include <numbers>

namespace Brenso::Skeletal {

// Bones and slots are copied in definition order, so one index serves the definition, bones_,
// slotVisible_ and the animation tracks. With no states yet, UpdatePose yields the rest pose.
Armature::Armature(std::shared_ptr<const ArmatureData> data, const ArmatureDefinition& definition)
    : data_(std::move(data)), definition_(&definition)
{
    for (const auto& b : definition.bones)
        bones_.emplace_back(b.name, b.parent);
    for (const auto& s : definition.slots)
        slotVisible_.push_back(s.visible);
    UpdatePose();
}

std::shared_ptr<AnimationState> Armature::Play(const std::string& name, int playTimes)
{
    // A fade time of 0 with mode All brings the old states to weight 0, so FadeIn drops them
    // before it adds the new one at full weight.
    return FadeIn(name, 0.0f, playTimes, 0, "", FadeOutMode::All);
}

std::shared_ptr<AnimationState> Armature::FadeIn(const std::string& name, float fadeInTime, int playTimes, int layer,
                                                 const std::string& group, FadeOutMode mode)
{
    const AnimationDefinition* animation = definition_->FindAnimation(name);
    if (!animation)
        return nullptr;
    for (auto& state : states_) {
        bool sameLayer = state->Layer() == layer, sameGroup = state->Group() == group;
        bool fades = mode == FadeOutMode::All || (mode == FadeOutMode::SameLayer && sameLayer) ||
                     (mode == FadeOutMode::SameGroup && sameGroup) ||
                     (mode == FadeOutMode::SameLayerAndGroup && sameLayer && sameGroup);
        // FadeOut ignores a state that is already fading, so that state keeps its earlier fade
        // time.
        if (fades)
            state->FadeOut(mode == FadeOutMode::All && fadeInTime <= 0 ? 0.0f : fadeInTime);
    }
    // Besides states cut with a time of 0, this drops one whose own fade-in had not yet left
    // weight 0.
    std::erase_if(states_, [](auto& s) { return s->FadedAway(); });
    int times = playTimes < 0 ? animation->playTimes : playTimes;
    auto state = std::make_shared<AnimationState>(*animation, times, layer, group, fadeInTime);
    states_.push_back(state);
    // This shared pointer keeps the state readable after it has faded away and left states_.
    lastState_ = state;
    lastName_ = name;
    // Shows the new state without waiting for the next step. With a fade-in its weight is still 0,
    // so it adds nothing yet.
    UpdatePose();
    return state;
}

std::shared_ptr<AnimationState> Armature::GetState(const std::string& name) const
{
    // states_ is in start order, so searching from the back finds the newest match first.
    for (auto it = states_.rbegin(); it != states_.rend(); ++it)
        if ((*it)->Name() == name && !(*it)->FadedAway())
            return *it;
    return nullptr;
}

bool Armature::IsPlaying() const
{
    // A state that is paused, completed or fading out does not count, even while it still shapes
    // the pose.
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->IsPlaying() && !s->IsFadingOut(); });
}

float Armature::AnimationDuration(const std::string& name) const
{
    const AnimationDefinition* animation = definition_->FindAnimation(name);
    return animation ? animation->duration : 0.0f;
}

Bone* Armature::GetBone(const std::string& name)
{
    for (auto& b : bones_)
        if (b.Name() == name)
            return &b;
    return nullptr;
}

int Armature::AddEventListener(const std::string& type, Listener listener)
{
    listeners_.push_back({nextToken_, type, std::move(listener)});
    return nextToken_++;
}

void Armature::RemoveEventListener(const std::string& type, int token)
{
    std::erase_if(listeners_, [&](auto& r) { return r.token == token && r.type == type; });
}

bool Armature::HasEventListener(const std::string& type) const
{
    return std::any_of(listeners_.begin(), listeners_.end(), [&](auto& r) { return r.type == type; });
}

void Armature::AdvanceTime(float dt)
{
    float step = dt * timeScale_;
    // Holds its own references: a state with an automatic fade-out of 0 leaves states_ below but
    // is still needed for its event. It also lets a listener start animations, which changes
    // states_, without disturbing the loop.
    std::vector<std::shared_ptr<AnimationState>> completed;
    for (auto& state : states_)
        if (state->Advance(step))
            completed.push_back(state);
    std::erase_if(states_, [](auto& s) { return s->FadedAway(); });
    // Comes before the events, so listeners see the pose of the finished step.
    UpdatePose();
    for (auto& state : completed) {
        ArmatureEvent event{EventType::Complete, state->Name(), state->Name(), state};
        // Listeners may add or remove listeners; those removed meanwhile are skipped.
        std::vector<int> tokens;
        // A listener added during delivery misses this event, but hears the next one if another
        // state completed in the same step.
        for (auto& r : listeners_)
            if (r.type == EventType::Complete)
                tokens.push_back(r.token);
        for (int token : tokens) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& r) { return r.token == token; });
            if (it == listeners_.end())
                continue;
            Listener listener = it->listener; // a copy: the listener may remove itself
            listener(event.type, event);
        }
    }
}

void Armature::UpdatePose()
{
    // Higher layers take their weight first; what they leave goes to lower layers, and what nobody
    // takes stays with the rest pose.
    std::vector<const AnimationState*> ordered;
    for (auto& s : states_)
        if (s->Weight() > 0)
            ordered.push_back(s.get());
    // The stable sort keeps start order within a layer, which the slot search below relies on to
    // find the newest state.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->Layer() > b->Layer(); });

    for (size_t i = 0; i < bones_.size(); ++i) {
        // Gathers differences from the rest pose. Scale is summed as the distance from 1, so an
        // untouched bone ends with 0 and keeps its rest scale.
        BoneTransform sum{0, 0, 0, 0, 0};
        float remaining = 1;
        size_t k = 0;
        while (k < ordered.size() && remaining > 0) {
            int layer = ordered[k]->Layer();
            float layerWeight = 0;
            for (; k < ordered.size() && ordered[k]->Layer() == layer; ++k) {
                const AnimationState* s = ordered[k];
                auto sample = s->Animation().SampleBone(int(i), s->CurrentTime());
                // A state without keys for this bone takes no weight, so lower layers still move
                // the bone fully.
                if (!sample)
                    continue;
                // `remaining` stays fixed within a layer, so its states add up: two at weight 0.5
                // with x 10 and 20 give 15.
                float w = s->Weight() * remaining;
                sum.x += sample->x * w;
                sum.y += sample->y * w;
                sum.rotation += sample->rotation * w;
                sum.scaleX += (sample->scaleX - 1) * w;
                sum.scaleY += (sample->scaleY - 1) * w;
                layerWeight += s->Weight();
            }
            // If the top layer uses 0.75, the next one shares 0.25. Weights summing above 1, as
            // when a full state meets one fading in, leave 0 and end the loop.
            remaining *= std::max(0.0f, 1 - layerWeight);
        }
        const BoneTransform& rest = definition_->bones[i].rest;
        Bone& bone = bones_[i];
        // Position and rotation add to the rest pose while scale multiplies it: rest scale 2 with
        // a sample of 1.5 at weight 0.5 gives 2 × 1.25 = 2.5. offsetRotation_ is converted from
        // radians to degrees.
        bone.pose_ =
            BoneTransform{rest.x + sum.x, rest.y + sum.y,
                          rest.rotation + sum.rotation + bone.offsetRotation_ * 180.0f / std::numbers::pi_v<float>,
                          rest.scaleX * (1 + sum.scaleX), rest.scaleY * (1 + sum.scaleY)};
        bone.dirty_ = false;
    }

    for (size_t slot = 0; slot < slotVisible_.size(); ++slot) {
        bool visible = definition_->slots[slot].visible;
        // The topmost, newest state that keys the slot decides.
        std::optional<bool> decided;
        for (size_t k = 0; k < ordered.size() && !decided; ++k) {
            int layer = ordered[k]->Layer();
            size_t end = k;
            while (end < ordered.size() && ordered[end]->Layer() == layer)
                ++end;
            // Visibility cannot be blended, so any weight above 0 is enough to decide. Each layer
            // is searched from its newest state back: with k = 0 and end = 2 it asks 1, then 0,
            // and then moves on to the next layer.
            for (size_t m = end; m-- > k && !decided;)
                decided = ordered[m]->Animation().SampleSlot(int(slot), ordered[m]->CurrentTime());
            k = end - 1;
        }
        slotVisible_[slot] = decided.value_or(visible);
    }
}

} // namespace Brenso::Skeletal
