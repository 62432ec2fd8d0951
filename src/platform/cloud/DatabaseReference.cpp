// Database references forward to the client's worker.
#include "platform/cloud/DatabaseReference.h"

#include "platform/cloud/DatabaseCore.h"

namespace Brenso::Cloud {

namespace {
// Builds a task that has already failed, so a caller whose client is gone gets an error through
// the usual channel rather than a null task.
template <class T> Task<T> Closed()
{
    TaskSource<T> source;
    source.SetError("database client closed");
    return source.GetTask();
}
} // namespace

DatabaseReference::DatabaseReference(std::weak_ptr<DatabaseCore> core, std::string path)
    : core_(std::move(core)), path_(std::move(path))
{}

std::string DatabaseReference::Key() const
{
    auto slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

DatabaseReference DatabaseReference::Child(std::string_view path) const
{
    std::string joined = path_;
    // The separator is added only between two non-empty parts, so a child "a" of the root is "a",
    // not "/a". The text is not checked against the segment rules here.
    if (!joined.empty() && !path.empty())
        joined += '/';
    joined += path;
    return DatabaseReference(core_, std::move(joined));
}

Task<Nothing> DatabaseReference::SetValueAsync(nlohmann::json value) const
{
    // The locked pointer keeps the core alive for the length of this call, even if the client is
    // released on another thread meanwhile.
    auto core = core_.lock();
    return core ? core->Set(path_, std::move(value)) : Closed<Nothing>();
}

Task<DataSnapshot> DatabaseReference::GetValueAsync() const
{
    auto core = core_.lock();
    return core ? core->Read(path_) : Closed<DataSnapshot>();
}

void DatabaseReference::KeepSynced(bool keep) const
{
    if (auto core = core_.lock())
        core->KeepSynced(path_, keep);
}

} // namespace Brenso::Cloud
