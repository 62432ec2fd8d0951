// The embedded realtime database: whole-subtree writes, reads of absent data, issue-order
// application, server timestamps, persistence across clients, refused paths and the read hooks.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CloudTestSupport.h"
#include "platform/cloud/RealtimeDatabase.h"
#include "platform/cloud/ServerValue.h"

using namespace Brenso::Cloud;
using nlohmann::json;

namespace {

// Most tests drive an embedded store through references, whose reads and writes return tasks. The
// fixture's Read and Write wait for each task, so a test can be written as a plain sequence; tests
// about ordering, delay or closing hold the tasks themselves. The client is kept behind a pointer
// so that a test can close it and open another on the same folder. The conversion test at the end
// needs no store and builds its snapshots directly.
std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class RealtimeDatabaseTest : public ::testing::Test {
protected:
    CloudTest::Environment env;
    // Declared after env because it is built from env's options. Members are destroyed in reverse,
    // so the client closes while the environment is still alive.
    std::unique_ptr<RealtimeDatabase> db = std::make_unique<RealtimeDatabase>(env.Options());

    // A failed read returns a text marker instead of null. Null stands for absent data here, so a
    // failure cannot pass as an empty path in the is_null checks.
    json Read(const std::string& path)
    {
        auto task = db->GetReference(path).GetValueAsync();
        EXPECT_TRUE(task.Wait(CloudTest::Patience));
        EXPECT_TRUE(task.IsSucceeded()) << task.Error();
        return task.IsSucceeded() ? task.Result().Value() : json("read failed");
    }
    // A failed ASSERT leaves this helper but not the calling test, which carries on with the
    // failure recorded.
    void Write(const std::string& path, json value)
    {
        auto task = db->GetReference(path).SetValueAsync(std::move(value));
        ASSERT_TRUE(task.Wait(CloudTest::Patience));
        ASSERT_TRUE(task.IsSucceeded()) << task.Error();
    }
};

TEST_F(RealtimeDatabaseTest, ReadOfAbsentPathSucceedsWithEmptySnapshot)
{
    auto task = db->GetReference("users101/0123456789abcdef0123456789abcdef").GetValueAsync();
    ASSERT_TRUE(task.Wait(CloudTest::Patience));
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_FALSE(task.Result().Exists());
    // An absent path is a success, and its snapshot is still named after the last path segment.
    EXPECT_EQ(task.Result().Key(), "0123456789abcdef0123456789abcdef");
}

TEST_F(RealtimeDatabaseTest, WriteReplacesTheWholeSubtreeAndLeavesSiblingsAlone)
{
    Write("users/a", {{"gold", 5}, {"skip", 1}, {"nested", {{"x", 1}}}});
    Write("users/b", {{"gold", 7}});
    Write("users/a", {{"gold", 9}});
    // The write replaces instead of merging, so "skip" and "nested" from the first write are gone.
    EXPECT_EQ(Read("users/a"), json({{"gold", 9}}));
    EXPECT_EQ(Read("users"), json({{"a", {{"gold", 9}}}, {"b", {{"gold", 7}}}}));
    EXPECT_EQ(Read("users/a/gold"), json(9));
}

TEST_F(RealtimeDatabaseTest, LeavesAndInnerNodesReplaceEachOther)
{
    Write("a/b", "leaf");
    Write("a/b/c", 3); // the leaf on the way becomes an inner node
    EXPECT_EQ(Read("a"), json({{"b", {{"c", 3}}}}));
    Write("a", 1); // and an inner node becomes a leaf
    EXPECT_TRUE(Read("a/b/c").is_null());
    // The empty path reads the root, which shows that nothing besides "a" is left in the store.
    EXPECT_EQ(Read(""), json({{"a", 1}}));
    Write("a", nullptr); // an empty value deletes
    EXPECT_TRUE(Read("a").is_null());
    Write("list", json::array({1, "two", 3.5}));
    EXPECT_EQ(Read("list"), json::array({1, "two", 3.5}));
}

TEST_F(RealtimeDatabaseTest, ServerTimestampIsResolvedWhenTheWriteIsApplied)
{
    std::int64_t before = NowMs();
    Write("users101/x", {{"gold", 100}, {"timestamp", ServerValue::Timestamp()}});
    std::int64_t after = NowMs();
    json stored = Read("users101/x");
    ASSERT_TRUE(stored["timestamp"].is_number_integer()) << stored.dump();
    // The bounds are inclusive because both clock readings and the write can fall within the same
    // millisecond.
    EXPECT_GE(stored["timestamp"].get<std::int64_t>(), before);
    EXPECT_LE(stored["timestamp"].get<std::int64_t>(), after);
}

TEST_F(RealtimeDatabaseTest, OperationsApplyInIssueOrder)
{
    auto ref = db->GetReference("counter");
    std::vector<Task<DataSnapshot>> reads;
    std::vector<Task<Nothing>> writes;
    // Nothing is waited for inside the loop, so later writes can be queued while earlier reads are
    // pending. Read 5 must still return 5, not the value of write 6.
    for (int i = 0; i < 40; ++i) {
        writes.push_back(ref.SetValueAsync(i));
        reads.push_back(ref.GetValueAsync());
    }
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(reads[i].Wait(CloudTest::Patience));
        EXPECT_EQ(reads[i].Result().Value(), json(i)) << "read " << i << " saw another write";
        // Write i was issued before read i, so it is already settled once that read is done and
        // needs no wait of its own.
        EXPECT_TRUE(writes[i].IsSucceeded());
    }
}

TEST_F(RealtimeDatabaseTest, QueuedWritesSurviveTheClientAndPersistInTheDataFolder)
{
    // The 50 ms delay holds up the queue, so the write below is still pending when the client is
    // closed.
    db->ScriptNextRead({ReadScript::Outcome::Read, std::chrono::milliseconds(50)});
    db->GetReference("slow").GetValueAsync();
    auto last = db->GetReference("progress").SetValueAsync(12); // queued behind the slow read
    db.reset();                                                 // closing runs what is queued
    // There is no Wait here: destroying the client has to finish the queue before it returns, so
    // the task must already be settled.
    EXPECT_TRUE(last.IsSucceeded());
    db = std::make_unique<RealtimeDatabase>(env.Options());
    EXPECT_EQ(Read("progress"), json(12));
    EXPECT_TRUE(std::filesystem::exists(env.folder.Path() / "cloud-database.sqlite3"));
}

TEST_F(RealtimeDatabaseTest, RefusesPathsAndKeysThatAreNotAllowed)
{
    for (std::string path : {"users101/a.b", "users101/$x", "users101/[0]", "users101/#", "a/b\x01"}) {
        auto write = db->GetReference(path).SetValueAsync(1);
        auto read = db->GetReference(path).GetValueAsync();
        // Checked without a Wait, so a refused path must return a task that has already faulted.
        // The bad key further down sits inside the value, and that write is waited for first.
        EXPECT_TRUE(write.IsFaulted()) << path;
        EXPECT_TRUE(read.IsFaulted()) << path;
    }
    EXPECT_TRUE(env.log.Contains("path not allowed"));

    auto badKey = db->GetReference("ok").SetValueAsync({{"a.b", 1}});
    ASSERT_TRUE(badKey.Wait(CloudTest::Patience));
    EXPECT_TRUE(badKey.IsFaulted());
    EXPECT_TRUE(Read("ok").is_null()); // nothing half-written
}

TEST_F(RealtimeDatabaseTest, ReadHooksFailCancelOrDelayTheNextReadOnly)
{
    Write("v", 1);
    struct Case {
        ReadScript script;
        TaskStatus expected;
    };
    for (const Case& c : {Case{{ReadScript::Outcome::Fail, {}}, TaskStatus::Faulted},
                          Case{{ReadScript::Outcome::Cancel, {}}, TaskStatus::Cancelled},
                          Case{{ReadScript::Outcome::Read, std::chrono::milliseconds(120)}, TaskStatus::Succeeded}}) {
        db->ScriptNextRead(c.script);
        auto start = std::chrono::steady_clock::now();
        // The script applies to the first read after it. The second read is issued right behind it
        // and must come out normal whatever happened to the first.
        auto scripted = db->GetReference("v").GetValueAsync();
        auto plain = db->GetReference("v").GetValueAsync();
        // Waiting for the second read is enough, since operations finish in issue order and the
        // scripted one is settled by then.
        ASSERT_TRUE(plain.Wait(CloudTest::Patience));
        EXPECT_EQ(scripted.Status(), c.expected);
        // The first two cases have a zero delay and pass trivially. In the third, at least 120 ms
        // must have gone by since before the reads were issued.
        EXPECT_GE(std::chrono::steady_clock::now() - start, c.script.delay);
        EXPECT_TRUE(plain.IsSucceeded());
        EXPECT_EQ(plain.Result().Value(), json(1));
    }
}

TEST_F(RealtimeDatabaseTest, MainThreadContinuationsRunOnlyWhenTheMainThreadDrains)
{
    std::thread::id ranOn;
    bool ran = false;
    auto task = db->GetReference("x").GetValueAsync();
    task.ContinueOnMainThread([&](const Task<DataSnapshot>& done) {
        ran = done.IsSucceeded();
        ranOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(task.Wait(CloudTest::Patience));
    // The task is finished, but its continuation is merely queued until this thread drains the
    // queue, so the flag must still be false.
    EXPECT_FALSE(ran);
    ASSERT_TRUE(env.main.DrainUntil([&] { return ran; }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(RealtimeDatabaseTest, AddressChoosesTheStoreAndOnlyPlainNamesAreAccepted)
{
    Write("k", "first");
    db->SetDatabaseUrl("embedded:other-store");
    // Each address has its own data, so a key written to the first store is absent in the second.
    // Switching back below finds "first" again.
    EXPECT_TRUE(Read("k").is_null());
    Write("k", "second");
    EXPECT_TRUE(std::filesystem::exists(env.folder.Path() / "other-store.sqlite3"));
    db->SetDatabaseUrl(RealtimeDatabase::DefaultAddress);
    EXPECT_EQ(Read("k"), json("first"));

    // Refused in turn: a path out of the folder, an empty name, another scheme, a space, a
    // non-ASCII letter, and a name of 65 characters.
    for (std::string address :
         {std::string("embedded:../escape"), std::string("embedded:"), std::string("https://example.invalid/db"),
          std::string("embedded:a b"), std::string("embedded:caf\xc3\xa9"), "embedded:" + std::string(65, 'a')}) {
        db->SetDatabaseUrl(address);
        auto task = db->GetReference("k").SetValueAsync(1);
        ASSERT_TRUE(task.Wait(CloudTest::Patience));
        EXPECT_TRUE(task.IsFaulted()) << address;
    }
    // "../escape" would have landed beside the environment's folder, so the parent is where to
    // look for a stray file.
    EXPECT_FALSE(std::filesystem::exists(env.folder.Path().parent_path() / "escape.sqlite3"));
}

TEST_F(RealtimeDatabaseTest, ReferencesOutlivingTheirClientFailInsteadOfCrashing)
{
    auto ref = db->GetReference("x");
    db.reset();
    // No wait is possible on work that has no client to run it, so the tasks must come back
    // already faulted.
    EXPECT_TRUE(ref.SetValueAsync(1).IsFaulted());
    EXPECT_TRUE(ref.GetValueAsync().IsFaulted());
}

TEST(DataSnapshotConversion, ToInt32TakesRecordValuesTheWayReadersNeed)
{
    struct Case {
        json value;
        std::int32_t expected;
    };
    // Halves round to the even neighbour: 10.5 gives 10 and 11.5 gives 12. Text must be a number
    // as a whole, so "12x" gives 0 and not 12. 4294967296 is 2 to the power 32, outside the 32-bit
    // range, and gives 0 instead of wrapping.
    for (const Case& c :
         {Case{nullptr, 0}, Case{42, 42}, Case{-7, -7}, Case{10.5, 10}, Case{11.5, 12}, Case{true, 1}, Case{"123", 123},
          Case{"12x", 0}, Case{json(4294967296LL), 0}, Case{json::object({{"a", 1}}), 0}}) {
        EXPECT_EQ(DataSnapshot("k", c.value).ToInt32(), c.expected) << c.value.dump();
    }
    DataSnapshot record("id", {{"gold", 100}, {"deep", {{"x", 3}}}});
    EXPECT_EQ(record.Child("gold").ToInt32(), 100);
    // Child accepts a slash-separated path and descends through nested objects.
    EXPECT_EQ(record.Child("deep/x").ToInt32(), 3);
    EXPECT_FALSE(record.Child("skipNumber").Exists());
    EXPECT_EQ(record.Child("skipNumber").ToInt32(), 0);
}

} // namespace
