// The client's check of what it needs on this device (a writable data folder and a working
// SQLite), reported asynchronously as "Available" or the reason it is not.
#pragma once

#include <string>

#include "platform/cloud/CloudOptions.h"
#include "platform/cloud/Task.h"

namespace Brenso::Cloud {

struct DependencyStatus {
    enum class Code { Available, UnavailableMissing, UnavailablePermission, UnavailableOther };
    Code code = Code::UnavailableOther;
    std::string reason; // empty when available

    bool IsAvailable() const { return code == Code::Available; }
    // "Available", or the code's name, ": " and the reason.
    std::string Text() const;
};

// Runs the check on a thread of its own; the task always succeeds and carries the status.
Task<DependencyStatus> CheckAndFixDependenciesAsync(const CloudOptions& options);

} // namespace Brenso::Cloud
