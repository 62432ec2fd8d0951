// Registers the test components by name so templates can name them.
#include "SceneTestKit.h"

namespace LockstepTest {
using Brenso::Engine::ComponentRegistry;
BRENSO_REGISTER_COMPONENT(BoxBody)
BRENSO_REGISTER_COMPONENT(Probe)
} // namespace LockstepTest
