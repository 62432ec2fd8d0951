// AlphaTarget: anything whose opacity a tween may drive (the toolkit's sprites and texts implement
// it). Kept free of dependencies so lower layers can implement it.
#pragma once

namespace Brenso::Tween {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float TweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

} // namespace Brenso::Tween
