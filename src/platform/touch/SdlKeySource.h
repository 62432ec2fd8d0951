// SdlKeySource: the desktop keyboard as a KeySource, read from SDL's key state (which the window
// layer keeps current while it polls events).
#pragma once

#include "platform/touch/KeySource.h"

namespace Brenso::Touch {

class SdlKeySource final : public KeySource {
public:
    static const SdlKeySource& Instance();
    bool IsDown(Key key) const override;
};

} // namespace Brenso::Touch
