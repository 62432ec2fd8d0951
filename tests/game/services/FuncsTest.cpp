// The cloud user record: first-run record with 100 gold, whole-record writes in order, reads that
// call back only on success and never after their host is gone, refused ids, real write
// completion, the delay routine and the byte swap.
#include <optional>

#include "ServicesTestSupport.h"
#include "game/services/Funcs.h"
#include "platform/cloud/CloudApp.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Manager {

namespace {

// Tests the user record against the real database object of the default cloud app, with scripted
// outcomes for single reads. Writes report through a callback while frames run; reads are routines
// that belong to a Host component and call back only on success. The helpers ReadRecord and Write
// therefore run frames until an answer arrives or time runs out. Id is a well-formed user id that
// most of the tests share.
constexpr const char* Id = "0123456789abcdef0123456789abcdef";

// Has no behaviour of its own; it owns the routines, so they stop when its object is destroyed or
// deactivated.
class Host : public Engine::Component {};

class FuncsTest : public Testing::ServicesFixture {
protected:
    Host* host = nullptr;

    void SetUp() override
    {
        ServicesFixture::SetUp();
        host = Engine::GameObject::Create("host")->AddComponent<Host>();
    }
    Cloud::RealtimeDatabase& Database() { return Cloud::CloudApp::DefaultInstance().Database(); }

    // Reads the record through GetGoldFromBackend; null when no callback came in time.
    std::optional<Cloud::DataSnapshot> ReadRecord(const std::string& id)
    {
        std::optional<Cloud::DataSnapshot> result;
        host->StartRoutine(Funcs::GetGoldFromBackend(id, [&](const Cloud::DataSnapshot& s) { result = s; }));
        FramesUntil([&] { return result.has_value(); }, std::chrono::seconds(2));
        return result;
    }
    bool Write(const User& user)
    {
        // The optional keeps "no answer yet" apart from "answered false". A missing callback fails
        // the expectation below, while a refused or failed write is an ordinary false.
        std::optional<bool> stored;
        Funcs::writeNewUser(user, [&](bool ok) { stored = ok; });
        EXPECT_TRUE(FramesUntil([&] { return stored.has_value(); }));
        return stored.value_or(false);
    }
};

TEST_F(FuncsTest, FirstRunFindsNoRecordThenReadsBackTheNewPlayer)
{
    auto first = ReadRecord(Id);
    ASSERT_TRUE(first.has_value()) << "a read that finds no record still calls back";
    EXPECT_FALSE(first->Exists());

    Funcs::writeNewUser(User(Id));
    // No frame has run since the write was issued, so a line here could not come from a finished
    // write.
    EXPECT_EQ(CountLog(Engine::Log::Level::Info, "write finish"), 0) << "logged before the write was stored";
    ASSERT_TRUE(FramesUntil([&] { return CountLog(Engine::Log::Level::Info, "write finish") == 1; }));

    auto second = ReadRecord(Id);
    ASSERT_TRUE(second.has_value());
    const auto& record = second->Value();
    EXPECT_EQ(record["breakingLevelId"], 0);
    EXPECT_EQ(record["skipNumber"], 0);
    EXPECT_EQ(record["userId"], Id);
    EXPECT_EQ(record["gold"], 100);
    EXPECT_TRUE(record["timestamp"].is_number_integer()) << "the server time, not the placeholder";
    User read = User::FromRecord(Id, *second);
    EXPECT_EQ(read.gold, 100);
}

TEST_F(FuncsTest, EachWriteReplacesTheWholeRecordInIssueOrder)
{
    User a(Id);
    a.breakingLevelId = 5;
    a.gold = 40;
    a.skipNumber = 3;
    User b; // empty constructor: a caller that forgot the other fields writes them as 0
    b.userId = Id;
    b.gold = 70;
    // The first write is not awaited, so both are under way together. If they were applied in the
    // wrong order, the record would end with 40 gold and level 5.
    Funcs::writeNewUser(a);
    EXPECT_TRUE(Write(b));
    auto record = ReadRecord(Id);
    ASSERT_TRUE(record.has_value());
    User read = User::FromRecord(Id, *record);
    EXPECT_EQ(read.breakingLevelId, 0);
    EXPECT_EQ(read.gold, 70);
    EXPECT_EQ(read.skipNumber, 0);
    // The five children are breakingLevelId, skipNumber, userId, gold and timestamp.
    EXPECT_EQ(record->ChildrenCount(), 5u);
}

TEST_F(FuncsTest, FailedOrCancelledReadNeverCallsBackAndKeepsWaiting)
{
    User stored(Id);
    stored.gold = 55;
    ASSERT_TRUE(Write(stored));
    for (auto outcome : {Cloud::ReadScript::Outcome::Fail, Cloud::ReadScript::Outcome::Cancel}) {
        log_.clear();
        // The script covers one read only, so it is set again on each pass, and the ReadRecord
        // after the loop runs unscripted.
        Database().ScriptNextRead({outcome, {}});
        bool called = false;
        auto routine =
            host->StartRoutine(Funcs::GetGoldFromBackend(Id, [&](const Cloud::DataSnapshot&) { called = true; }));
        // Seeing the warning first proves that the failure has reached the routine; the 20 frames
        // after it then give a wrong callback time to show.
        ASSERT_TRUE(
            FramesUntil([&] { return CountLog(Engine::Log::Level::Warning, "Task is Faulted --> WAITING") == 1; }));
        Frames(20);
        EXPECT_FALSE(called);
        EXPECT_TRUE(routine.Running()) << "the routine waits until its host stops it";
        // The routine never ends by itself here, and its callback refers to `called`, so it is
        // stopped before that variable goes out of scope.
        host->StopRoutine(routine);
    }
    auto record = ReadRecord(Id);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(User::FromRecord(Id, *record).gold, 55) << "a failed read changed the record";
}

TEST_F(FuncsTest, LateCompletionAfterTheHostIsGoneChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void(Engine::GameObject&)> leave;
    };
    for (const Case& c : {Case{"destroyed", [](Engine::GameObject& o) { Engine::Destroy(&o); }},
                          Case{"deactivated", [](Engine::GameObject& o) { o.SetActive(false); }}}) {
        auto* object = Engine::GameObject::Create("reader");
        auto* reader = object->AddComponent<Host>();
        // The delay of 150 ms keeps the read in flight while the two frames below run and the host
        // leaves.
        Database().ScriptNextRead({Cloud::ReadScript::Outcome::Read, std::chrono::milliseconds(150)});
        bool called = false;
        reader->StartRoutine(Funcs::GetGoldFromBackend(Id, [&](const Cloud::DataSnapshot&) { called = true; }));
        Frames(1);
        c.leave(*object);
        Frames(1);
        Database().Drain(); // the slow read has completed now
        // The result is ready by now, so a routine that was still alive would call back during
        // these frames.
        FramesFor(std::chrono::milliseconds(50));
        EXPECT_FALSE(called) << c.name;
    }
}

TEST_F(FuncsTest, IdsThatAreNotThirtyTwoLowerCaseHexDigitsAreRefused)
{
    // The ids fail for upper case, 31 digits, no text, path characters, a "g" among 32 characters,
    // and 33 digits.
    for (std::string id : {"0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde", "",
                           "../../users101/0123456789abcdef01", "0123456789abcdef0123456789abcdeg",
                           "0123456789abcdef0123456789abcdef0"}) {
        log_.clear();
        User user(id);
        // A refusal still has to call back with false, otherwise Write would wait until its
        // time-out.
        EXPECT_FALSE(Write(user)) << id;
        EXPECT_EQ(CountLog(Engine::Log::Level::Error, "writeNewUser refused"), 1) << id;
        bool called = false;
        host->StartRoutine(Funcs::GetGoldFromBackend(id, [&](const Cloud::DataSnapshot&) { called = true; }));
        Frames(5);
        EXPECT_FALSE(called) << id;
        EXPECT_EQ(CountLog(Engine::Log::Level::Error, "GetGoldFromBackend refused"), 1) << id;
    }
    // Reads the parent of all user records, so a record stored under any altered form of the id
    // would be found too.
    auto all = Database().GetReference(Funcs::UsersPath).GetValueAsync();
    ASSERT_TRUE(all.Wait(std::chrono::seconds(5)));
    EXPECT_FALSE(all.Result().Exists()) << "a refused write reached the database";
}

TEST_F(FuncsTest, WriteThatIsNotStoredReportsFailureNotFinish)
{
    Database().SetDatabaseUrl("unreachable:address");
    EXPECT_FALSE(Write(User(Id)));
    EXPECT_EQ(CountLog(Engine::Log::Level::Info, "write finish"), 0);
    EXPECT_EQ(CountLog(Engine::Log::Level::Error, "write failed"), 1);
    // With the address restored the same write succeeds, so the earlier failure left nothing
    // behind that blocks later writes.
    Database().SetDatabaseUrl(Cloud::RealtimeDatabase::DefaultAddress);
    EXPECT_TRUE(Write(User(Id)));
}

TEST_F(FuncsTest, WaitTimeRunsTheActionAfterTheFrameClockTime)
{
    int calls = 0;
    host->StartRoutine(Funcs::waitTime(1.0f, [&] { ++calls; }));
    host->StartRoutine(Funcs::waitTime(0.5f, {})); // no action: simply ends
    // Nine frames of 0.1 s make 0.9 s, short of the limit. Two more reach 1.1 s, which leaves a
    // frame to spare for float rounding, and the last 20 show that the action runs once.
    Frames(9, 0.1f);
    EXPECT_EQ(calls, 0);
    Frames(2, 0.1f);
    EXPECT_EQ(calls, 1);
    Frames(20, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST(FuncsSwapEndianness, ReversesTheLowFourBytes)
{
    struct Case {
        std::uint64_t in;
        std::uint32_t out;
    };
    // The upper four bytes are dropped before the swap, so 0xAABBCCDD11223344 gives the same
    // result as 0x11223344.
    for (const Case& c : {Case{0x11223344u, 0x44332211u}, Case{0xAABBCCDD11223344ull, 0x44332211u}, Case{0, 0},
                          Case{0x000000FFu, 0xFF000000u}})
        EXPECT_EQ(Funcs::SwapEndianness(c.in), c.out) << std::hex << c.in;
}

} // namespace

} // namespace Brenso::Game::Manager
