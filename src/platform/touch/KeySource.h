// KeySource: which keys are down this frame. The desktop input layer provides one so the keyboard
// can stand in for the on-screen controls; tests provide their own.
#pragma once

namespace Brenso::Touch {

enum class Key { Left, Right, A, D, Up, W, Space, Tab };

class KeySource {
public:
    virtual ~KeySource() = default;
    virtual bool IsDown(Key key) const = 0;
};

} // namespace Brenso::Touch
