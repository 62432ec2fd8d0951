// FixedVector2 text form.
#include "platform/fixed/FixedVector2.h"

#include <ostream>

namespace Brenso {

// Writes a vector as its two components in parentheses, with the stream operator going through
// ToString.
std::string FixedVector2::ToString() const { return "(" + X.ToString() + ", " + Y.ToString() + ")"; }

std::ostream& operator<<(std::ostream& out, FixedVector2 value) { return out << value.ToString(); }

} // namespace Brenso
