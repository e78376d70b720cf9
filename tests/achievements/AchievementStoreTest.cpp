// The achievement store: where the table comes from (resource, saved text, unreadable saved text),
// progress and completion, the kind lists, the saved form and its order, and the completion queue.
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "tests/achievements/AchievementsFixture.h"

namespace ts::test {
namespace {

// Every id a kind list names, at 0 of 1, so each step completes its record. Not in id order, and
// numbers written both ways, as the resource may.
const std::string kAllAtZero = R"([
  {"id": 4, "name": "Four", "progress": 0, "target": 1, "medalPath": "medal_4", "desc": "d4"},
  {"id": 0, "name": "Zero", "progress": 0, "target": 1, "medalPath": "medal_0", "desc": "d0"},
  {"id": 5, "name": "Five", "progress": 0, "target": 1, "medalPath": "medal_5", "desc": "d5"},
  {"id": 6, "name": "Six", "progress": "0", "target": "1", "medalPath": "medal_6", "desc": "d6"},
  {"id": "7", "name": "Seven", "progress": 0, "target": 1, "medalPath": "medal_7", "desc": "d7"},
  {"id": 8, "name": "Eight", "progress": 0, "target": 1, "medalPath": "medal_8", "desc": "d8"},
  {"id": 9, "name": "Nine", "progress": 0, "target": 1, "medalPath": "medal_9", "desc": "d9"},
  {"id": 10, "name": "Ten", "progress": 0, "target": 1, "medalPath": "medal_10", "desc": "d10"},
  {"id": 11, "name": "Eleven", "progress": 0, "target": 1, "medalPath": "medal_11", "desc": "d11"},
  {"id": 12, "name": "Twelve", "progress": 0, "target": 1, "medalPath": "medal_12", "desc": "d12"},
  {"id": 13, "name": "Thirteen", "progress": 0, "target": 1, "medalPath": "medal_13", "desc": "d13"}
])";
// The ids of kAllAtZero in ascending order, which is how ListIds() returns them although the table
// lists 4 before 0. Ids 1 to 3 are absent. Keep both constants in step, because a seeded table is
// checked against this list.
const std::vector<int> kAllIds = {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// A saved table in the saved form, as an earlier run left it: record 5 updated last.
const std::string kSavedTable =
    R"([ {"id":"4", "name":"Four", "progress":"0", "target":"3", "medalPath":"medal_4", "desc":"d4"}, )"
    R"({"id":"5", "name":"Five", "progress":"2", "target":"3", "medalPath":"medal_5", "desc":"d5"} ])";

using AchievementStoreTest = AchievementsFixture;

// Each case sets up the saved text and the resource, reloads once and then looks at four results:
// the list, the progress of record 5, the saved text and the backup key. The resource is good in
// every case, so only the saved text decides the outcome.
TEST_F(AchievementStoreTest, ReloadTakesTheSavedTableOrSeedsFromTheResource) {
    struct Case {
        const char* name;
        std::optional<std::string> saved;  // nullopt: nothing saved
        std::vector<int> wantIds;
        // -1 stands for a table without a record 5.
        int wantProgressOf5;
        bool wantSeeded;  // "AchievementData" now holds the resource text
        bool wantBackup;  // the unreadable saved text went to the backup key
    };
    // Three groups. Missing, empty or blank text seeds from the resource and leaves no backup, as
    // there is nothing to keep. An array made up of objects is taken as it stands, and "[  ]"
    // counts as one: it gives an empty list and is not replaced by the resource. Anything else is
    // backed up and then replaced. A single element that is no object, such as "5" beside a good
    // record, rejects the whole table instead of being dropped alone.
    const std::vector<Case> cases = {
        {"nothing saved", std::nullopt, kAllIds, 0, true, false},
        {"empty text", "", kAllIds, 0, true, false},
        {"blank text", " \n\t", kAllIds, 0, true, false},
        {"saved table", kSavedTable, {4, 5}, 2, false, false},
        {"saved with JSON numbers",
         R"([{"id":5,"progress":1,"target":3},{"id":4,"progress":0,"target":3}])",
         {4, 5},
         1,
         false,
         false},
        {"saved empty array", "[  ]", {}, -1, false, false},
        {"malformed", R"([ {"id":"4", "progress":)", kAllIds, 0, true, true},
        {"object", R"({"id":"4"})", kAllIds, 0, true, true},
        {"array of numbers", "[ 1, 2 ]", kAllIds, 0, true, true},
        {"one element not a record", R"([ {"id":"4"}, "5" ])", kAllIds, 0, true, true},
        {"string", R"("[ ]")", kAllIds, 0, true, true},
        {"null", "null", kAllIds, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        // Preferences outlast Relaunch(), so both keys are cleared by hand; otherwise a backup
        // from one case would satisfy or spoil the check of the next.
        prefs.DeleteKey(AchievementDataHandler::kPrefsKey);
        prefs.DeleteKey(AchievementDataHandler::kBackupKey);
        if (c.saved) prefs.SetString(AchievementDataHandler::kPrefsKey, *c.saved);
        WriteAchievementTable(kAllAtZero);

        Store().Reload();

        EXPECT_EQ(ListIds(), c.wantIds);
        auto five = Store().GetAchievementData(5);
        EXPECT_EQ(five ? five->progress : -1, c.wantProgressOf5);
        // Seeding stores the resource text character for character, and a table that was read is
        // not rewritten, so the case with bare JSON numbers still holds bare numbers here. The one
        // case without saved text is a seeded one, so the fallback to "" is not what it is
        // compared with.
        EXPECT_EQ(Saved(), c.wantSeeded ? kAllAtZero : c.saved.value_or(""));
        EXPECT_EQ(prefs.HasKey(AchievementDataHandler::kBackupKey), c.wantBackup);
        if (c.wantBackup) {
            EXPECT_EQ(prefs.GetString(AchievementDataHandler::kBackupKey), *c.saved);
            EXPECT_TRUE(log.Has("cannot be read", "AchievementData.corrupt")) << log.All();
        }
    }
}

// Members are read from their raw JSON text, with the quotes at both ends stripped and escapes
// left undecoded. For medalPath the raw text ends in \"" and both closing quotes are stripped,
// which leaves the lone backslash at the end. The id " 9 " is still found as 9, so blanks around a
// number do no harm, while "1.5" falls back to 0 and leaves the record at 0 of 12.
TEST_F(AchievementStoreTest, ReadsEveryMemberByTheTextRule) {
    prefs.SetString(AchievementDataHandler::kPrefsKey,
                    R"([{"id":" 9 ", "name":"Say \"hi\"", "progress":"1.5", "target":12, )"
                    R"("medalPath":"\"medal_9\"", "desc":"two\nlines"}])");
    Store().Reload();
    auto record = Store().GetAchievementData(9);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, R"(Say \"hi\)");  // escapes stay, outer quotes go, the last one with them
    EXPECT_EQ(record->progress, 0);           // not a decimal integer
    EXPECT_EQ(record->target, 12);
    EXPECT_EQ(record->medalPath, R"(\"medal_9\)");
    EXPECT_EQ(record->desc, R"(two\nlines)");
    EXPECT_FALSE(record->isComplete());
}

// The resource has 11 records, so the 4000 saved ones are cut to 11 and the full text goes to the
// backup key. The ids are written in ascending order, so the first 11 records are also the 11
// lowest ids; this test does not tell the two apart.
TEST_F(AchievementStoreTest, SavedTableLongerThanTheShippedOneIsCutBackAndKeptWhole) {
    WriteAchievementTable(kAllAtZero);
    std::string saved = "[ ";
    for (int i = 0; i < 4000; ++i) {
        if (i) saved += ", ";
        saved += R"({"id":")" + std::to_string(i) + R"(", "progress":"0", "target":"1"})";
    }
    saved += " ]";
    prefs.SetString(AchievementDataHandler::kPrefsKey, saved);
    Store().Reload();
    EXPECT_EQ(ListIds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(prefs.GetString(AchievementDataHandler::kBackupKey), saved);
    EXPECT_TRUE(log.Has("holds 4000 records", "AchievementData.corrupt")) << log.All();
    // The cut table is what is saved now: the next start reads it as it is.
    Relaunch();
    Store().Reload();
    EXPECT_EQ(ListIds().size(), 11u);
    // The plain backup key is already taken, so a second backup would have landed under "-2". Its
    // absence shows that the cut table was read without complaint.
    EXPECT_FALSE(prefs.HasKey(std::string(AchievementDataHandler::kBackupKey) + "-2"));
}

// Backups go to the first free key: the plain one, then "-2", then "-3". With two of them taken,
// the text "third", which is not JSON, must land under "-3" and leave the others alone.
TEST_F(AchievementStoreTest, AnotherUnreadableTableKeepsTheEarlierBackup) {
    WriteAchievementTable(kAllAtZero);
    prefs.SetString(AchievementDataHandler::kBackupKey, "first");
    prefs.SetString(std::string(AchievementDataHandler::kBackupKey) + "-2", "second");
    prefs.SetString(AchievementDataHandler::kPrefsKey, "third");
    Store().Reload();
    EXPECT_EQ(prefs.GetString(AchievementDataHandler::kBackupKey), "first");
    EXPECT_EQ(prefs.GetString(std::string(AchievementDataHandler::kBackupKey) + "-2"), "second");
    EXPECT_EQ(prefs.GetString(std::string(AchievementDataHandler::kBackupKey) + "-3"), "third");
    EXPECT_EQ(Saved(), kAllAtZero);
}

// Without a table the store must not write one: a player's saved text survives an early call or a
// build whose resource is broken.
TEST_F(AchievementStoreTest, NoTableMeansNothingIsWritten) {
    // An empty `saved` means the key does not exist at all, and a missing `resource` means there
    // is no table file.
    struct Case {
        const char* name;
        bool reload;
        std::optional<std::string> resource;
        std::string saved;
    };
    // In the first case both tables are good, but nothing has been loaded because Reload() was not
    // called. In the others Reload() runs and finds no usable table. Unreadable saved text then
    // stays under its own key and no backup is made, since nothing is about to replace it.
    const std::vector<Case> cases = {
        {"update before any reload", false, kAllAtZero, kSavedTable},
        {"resource missing, saved text unreadable", true, std::nullopt, "not json"},
        {"resource not an array, saved text unreadable", true, R"({"id":4})", "not json"},
        {"resource missing, nothing saved", true, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        std::error_code ec;
        // Removes the table an earlier case wrote, which would otherwise stand in for the missing
        // resource. The error code overload reports a failure through `ec` instead of throwing.
        std::filesystem::remove(dir_.path() / "Resources/Configs/Json/achievement.json", ec);
        if (c.resource) WriteAchievementTable(*c.resource);
        prefs.DeleteKey(AchievementDataHandler::kPrefsKey);
        if (!c.saved.empty()) prefs.SetString(AchievementDataHandler::kPrefsKey, c.saved);

        if (c.reload) Store().Reload();
        // Tries both ways to the preferences: a kind update, which saves after stepping records,
        // and a direct Save(). Neither may write while the list is empty.
        Store().SaveTypeInfo(AchievementType::Mini1);
        Store().Save();

        EXPECT_TRUE(ListIds().empty());
        // The key is checked separately from the text, because comparing with "" alone would not
        // show whether an empty string had been stored.
        EXPECT_EQ(prefs.HasKey(AchievementDataHandler::kPrefsKey), !c.saved.empty());
        EXPECT_EQ(Saved(), c.saved);
        EXPECT_FALSE(prefs.HasKey(AchievementDataHandler::kBackupKey));
        EXPECT_EQ(Store().CheckoutAchiDataComplete(), nullptr);
    }
}

// The record is queued at the step that brings it to its target, not whenever it is found
// complete. That is why 10 of 10 at load queues nothing, and why the steps {0, 0, 4} on 9 of 10
// queue it once, at the first 0.
TEST_F(AchievementStoreTest, SaveProgressStepsUpToTheTargetAndQueuesOnce) {
    struct Case {
        const char* name;
        int progress, target;
        std::vector<int> steps;
        int wantProgress;
        int wantQueued;
    };
    // Results are held between 0 and the target: 8 + 5 = 13 becomes 10, and 3 - 5 = -2 becomes 0.
    // Adding INT_MAX to 1 does not fit in an int, so the limit has to be applied without forming
    // that sum.
    const std::vector<Case> cases = {
        {"5 on 8 of 10 stops at the target", 8, 10, {5}, 10, 1},
        {"0 means one step", 9, 10, {0}, 10, 1},
        {"a complete record ignores further steps", 9, 10, {0, 0, 4}, 10, 1},
        {"already complete at load", 10, 10, {0}, 10, 0},
        {"part way", 2, 10, {3}, 5, 0},
        {"two plain steps", 0, 10, {0, 0}, 2, 0},
        {"a huge step cannot overflow", 1, 10, {INT_MAX}, 10, 1},
        {"a negative step goes no lower than 0", 3, 10, {-5}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        const std::string table = R"([ {"id":"4", "name":"Four", "progress":")" + std::to_string(c.progress) +
                                  R"(", "target":")" + std::to_string(c.target) +
                                  R"(", "medalPath":"m", "desc":"d"} ])";
        prefs.SetString(AchievementDataHandler::kPrefsKey, table);
        Store().Reload();
        auto record = Store().GetAchievementData(4);
        ASSERT_TRUE(record);

        for (int step : c.steps) record->SaveProgress(step);

        EXPECT_EQ(record->progress, c.wantProgress);
        EXPECT_EQ(record->isComplete(), c.wantProgress >= c.target);
        // The record carries its own JSON, which has to follow `progress`, as the saved text is
        // made in that form. A changed value is written as a string, so 5 becomes "5".
        const Json& json = *record->GetJsonInfo();
        if (c.wantProgress != c.progress) {
            EXPECT_TRUE(json["progress"].is_string());
            EXPECT_EQ(json["progress"], std::to_string(c.wantProgress));
        }
        // Drain() empties the completion queue and returns the ids in the order they were queued.
        EXPECT_EQ(Drain().size(), static_cast<size_t>(c.wantQueued));
        EXPECT_EQ(Saved(), table);  // a step alone does not write the preferences
    }
}

// Every record in the table needs one step to complete, so the drained queue shows exactly which
// records a kind advanced and in what order.
TEST_F(AchievementStoreTest, SaveTypeInfoStepsEveryRecordOfTheKindInOrder) {
    struct Case {
        AchievementType type;
        std::vector<int> wantQueued;  // also the advanced records, in order
    };
    // The last four entries have no record list, among them a value outside the enumeration. They
    // must step nothing and leave the saved text as it was.
    const std::vector<Case> cases = {
        {AchievementType::Mini1, {4, 5, 6, 7}},
        {AchievementType::Zel1, {0, 8, 9}},
        {AchievementType::PU1, {10, 11}},
        {AchievementType::PR2, {12, 13}},
        {AchievementType::PR1, {}},
        {AchievementType::Mini2, {}},
        {AchievementType::Normal1, {}},
        {static_cast<AchievementType>(99), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Relaunch();
        // SaveTypeInfo() saves the table, so without this the next case would load the previous
        // one's finished records instead of seeding from the resource.
        prefs.DeleteKey(AchievementDataHandler::kPrefsKey);
        WriteAchievementTable(kAllAtZero);
        Store().Reload();

        Store().SaveTypeInfo(c.type);

        EXPECT_EQ(Drain(), c.wantQueued);
        if (c.wantQueued.empty()) {
            EXPECT_EQ(Saved(), kAllAtZero);  // nothing chosen, nothing saved
            continue;
        }
        for (const Json& element : ParseJson(Saved(), "saved")) {
            // Looks records up by id rather than by position, since stepped records move to the
            // end of the saved array.
            const int id = JsonMemberInt(element, "id");
            const bool stepped =
                std::find(c.wantQueued.begin(), c.wantQueued.end(), id) != c.wantQueued.end();
            EXPECT_EQ(JsonMemberInt(element, "progress"), stepped ? 1 : 0) << "record " << id;
        }
        // A second round changes nothing and queues nothing.
        Store().SaveTypeInfo(c.type);
        EXPECT_TRUE(Drain().empty());
    }
}

// Follows one table through three stages: the resource text as seeded, the saved form after a kind
// update, and the order after one more step. The order of the saved array and the order of the
// list are separate, and only the first depends on what was updated.
TEST_F(AchievementStoreTest, SavedFormAndOrder) {
    WriteAchievementTable(R"([
      {"id": 0, "name": "Zero", "progress": 0, "target": 2, "medalPath": "medal_0", "desc": "Say \"hi\"\tnow"},
      {"id": 7, "name": "Seven", "progress": 0, "target": 1, "medalPath": "medal_7", "desc": "d7"},
      {"id": 6, "name": "Six", "progress": 0, "target": 1, "medalPath": "medal_6", "desc": "d6"},
      {"id": 5, "name": "Five", "progress": 0, "target": 1, "medalPath": "medal_5", "desc": "d5"},
      {"id": 4, "name": "Four", "progress": 0, "target": 5, "medalPath": "medal_4", "desc": "d4"}
    ])");
    Store().Reload();
    EXPECT_EQ(SavedIds(), (std::vector<int>{0, 7, 6, 5, 4}));  // the resource text, unchanged

    Store().SaveTypeInfo(AchievementType::Mini1);
    // Numbers from the resource come out as strings, and the escapes in record 0's text are
    // unchanged. The records were seeded as 0, 7, 6, 5, 4; stepping 4, 5, 6 and 7 moves each to
    // the end in turn, which leaves 0, 4, 5, 6, 7.
    EXPECT_EQ(
        Saved(),
        R"([ {"id":"0", "name":"Zero", "progress":"0", "target":"2", "medalPath":"medal_0", )"
        R"("desc":"Say \"hi\"\tnow"}, )"
        R"({"id":"4", "name":"Four", "progress":"1", "target":"5", "medalPath":"medal_4", "desc":"d4"}, )"
        R"({"id":"5", "name":"Five", "progress":"1", "target":"1", "medalPath":"medal_5", "desc":"d5"}, )"
        R"({"id":"6", "name":"Six", "progress":"1", "target":"1", "medalPath":"medal_6", "desc":"d6"}, )"
        R"({"id":"7", "name":"Seven", "progress":"1", "target":"1", "medalPath":"medal_7", "desc":"d7"} ])");

    // The record updated last goes last in the saved array; the list stays in id order.
    Store().GetAchievementData(4)->SaveProgress(0);
    // SaveProgress() changes only the record in memory, so the new order reaches the preferences
    // through this call.
    Store().Save();
    EXPECT_EQ(SavedIds(), (std::vector<int>{0, 5, 6, 7, 4}));
    EXPECT_EQ(ListIds(), (std::vector<int>{0, 4, 5, 6, 7}));

    // The next start reads the saved table back, with every text as it was.
    Relaunch();
    // With an empty resource the records can come only from the saved text. All five are kept
    // although the resource lists none, so a shorter resource does not by itself cut a saved
    // table.
    WriteAchievementTable("[]");
    Store().Reload();
    EXPECT_EQ(ListIds(), (std::vector<int>{0, 4, 5, 6, 7}));
    EXPECT_EQ(Store().GetAchievementData(4)->progress, 2);
    EXPECT_EQ(Store().GetAchievementData(0)->desc, R"(Say \"hi\"\tnow)");
}

// The order is that of completion, not of id: 9 finishes first by a single step, then 4 to 7
// through the kind update, then 0, whose step of 3 stops at its target of 1.
TEST_F(AchievementStoreTest, CompletionQueueHoldsRecordsInCompletionOrder) {
    WriteAchievementTable(kAllAtZero);
    Store().Reload();
    Store().GetAchievementData(9)->SaveProgress(0);
    Store().SaveTypeInfo(AchievementType::Mini1);
    Store().GetAchievementData(0)->SaveProgress(3);

    // Compares pointers, so a copy with equal members would fail. The call also takes record 9 off
    // the queue, which is why the drain below starts at 4.
    EXPECT_EQ(Store().CheckoutAchiDataComplete(), Store().GetAchievementData(9));  // the record itself
    EXPECT_EQ(Drain(), (std::vector<int>{4, 5, 6, 7, 0}));
    EXPECT_EQ(Store().CheckoutAchiDataComplete(), nullptr);

    // The queue lives in memory only: a reload starts it empty.
    Relaunch();
    // Drops the table saved by the kind update above, so that the reload seeds every record at 0
    // again.
    prefs.DeleteKey(AchievementDataHandler::kPrefsKey);
    Store().Reload();
    Store().SaveTypeInfo(AchievementType::PU1);
    // Records 10 and 11 are queued at this point. The reload discards them and does not queue them
    // again, because they are already complete in the table it reads.
    Store().Reload();
    EXPECT_EQ(Store().CheckoutAchiDataComplete(), nullptr);
    EXPECT_TRUE(Store().GetAchievementData(10)->isComplete());  // saved by SaveTypeInfo
}

// The fixture has not loaded a table at this point, so even an id that exists in the resource
// gives null. After the load, unknown and negative ids give null as well.
TEST_F(AchievementStoreTest, LookupsAndTheMissingRecordOfAKind) {
    EXPECT_EQ(Store().GetAchievementData(4), nullptr);  // before Reload
    WriteAchievementTable(R"([{"id":4,"progress":0,"target":1}, {"id":6,"progress":0,"target":1}])");
    Store().Reload();
    EXPECT_EQ(Store().GetAchievementData(5), nullptr);
    EXPECT_EQ(Store().GetAchievementData(-1), nullptr);
    ASSERT_NE(Store().GetAchievementData(6), nullptr);
    EXPECT_EQ(&Store().GetAchievementDatas(), &Store().GetAchievementDatas());  // the list itself

    // Records 5 and 7 are missing: the others still step, and the table is saved.
    Store().SaveTypeInfo(AchievementType::Mini1);
    EXPECT_EQ(Drain(), (std::vector<int>{4, 6}));
    EXPECT_TRUE(log.Has("no record 5")) << log.All();
    // Members the records never had, such as name and desc, are not filled in when the table is
    // saved.
    EXPECT_EQ(Saved(),
              R"([ {"id":"4", "progress":"1", "target":"1"}, {"id":"6", "progress":"1", "target":"1"} ])");

    // A record that is not in the table is not taken in.
    auto stranger = std::make_shared<AchievementData>(
        std::make_shared<Json>(Json::parse(R"({"id":"42","progress":"0","target":"1"})")));
    // The record itself still steps from 0 to 1 of 1 and so completes, but the store neither
    // queues it nor adds it to the list.
    stranger->SaveProgress(0);
    EXPECT_EQ(stranger->progress, 1);
    EXPECT_EQ(Store().CheckoutAchiDataComplete(), nullptr);
    EXPECT_EQ(ListIds(), (std::vector<int>{4, 6}));
}

}  // namespace
}  // namespace ts::test
