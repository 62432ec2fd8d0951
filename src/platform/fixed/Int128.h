// Int128: the 128-bit integer the fixed-point kernels compute with. The compiler's own where the
// target has one; otherwise, or when BRENSO_FIXED_PORTABLE is defined (a check build of the
// portable path on any machine), the two-halves implementation. Both give the same bits.
#pragma once

#include "platform/fixed/NativeInt128.h"
#include "platform/fixed/PortableInt128.h"

namespace Brenso {

#if defined(__SIZEOF_INT128__) && !defined(BRENSO_FIXED_PORTABLE)
using Int128 = NativeInt128;
#else
using Int128 = PortableInt128;
#endif

} // namespace Brenso
