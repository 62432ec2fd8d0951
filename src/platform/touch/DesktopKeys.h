// The keyboard that stands in for the touch screen on desktop: SDL's, or none in a build without SDL.
#pragma once

#include "platform/touch/KeySource.h"

namespace Brenso::Touch {

// Null when the build has no keyboard.
const KeySource* DesktopKeys();

} // namespace Brenso::Touch
