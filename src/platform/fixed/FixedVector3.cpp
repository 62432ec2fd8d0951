// FixedVector3 text form.
#include "platform/fixed/FixedVector3.h"

#include <ostream>

namespace Brenso {

// Builds the text of a vector from its three components, and the stream operator prints that same
// text.
std::string FixedVector3::ToString() const
{
    return "(" + X.ToString() + ", " + Y.ToString() + ", " + Z.ToString() + ")";
}

std::ostream& operator<<(std::ostream& out, const FixedVector3& value) { return out << value.ToString(); }

} // namespace Brenso
