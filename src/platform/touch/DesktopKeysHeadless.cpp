/*
 * Supplies no key source; controls take the null as no keyboard.
 */
#include "platform/touch/DesktopKeys.h"

namespace Brenso::Touch {

const KeySource* DesktopKeys() { return nullptr; }

} // namespace Brenso::Touch
