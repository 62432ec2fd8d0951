// Names of task states for console lines.
#include "platform/cloud/Task.h"

namespace Brenso::Cloud {

const char* TaskStatusName(TaskStatus status)
{
    switch (status) {
    case TaskStatus::Running:
        return "running";
    case TaskStatus::Succeeded:
        return "succeeded";
    case TaskStatus::Faulted:
        return "faulted";
    case TaskStatus::Cancelled:
        return "cancelled";
    }
    return "unknown";
}

} // namespace Brenso::Cloud
