// The object catalogue: nothing before Reload, lookups by id in resource order, the member-text rule,
// broken resources, and the pictures under Object/.
#include <optional>
#include <string>
#include <vector>

#include "tests/achievements/AchievementsFixture.h"

namespace ts::test {
namespace {

// The raw string keeps the backslashes for the JSON parser. The records mix a repeated id, numbers
// as strings, a bare number, unreadable numbers and a missing count, so one load covers each
// reading rule.
const std::string kCatalogue = R"([
  {"id": 1, "count": 2, "type": "cat"},
  {"id": "2", "count": " 3", "type": "dog"},
  {"id": 1, "count": 9, "type": "second cat"},
  7,
  {"id": "x", "count": 4.5, "type": "\"quoted\""},
  {"id": 3, "type": "a\nb"}
])";

class ObjectCatalogueTest : public AchievementsFixture {
protected:
    static ObjectDataHandler& Catalogue() { return ObjectDataHandler::instance(); }
    void WriteCatalogue(const std::string& text) { WriteResource("Configs/Json/object.json", text); }
};

TEST_F(ObjectCatalogueTest, LookupBeforeAndAfterReload) {
    WriteCatalogue(kCatalogue);
    // The file is already on disk here, so an empty answer shows that a lookup does not load it.
    EXPECT_FALSE(Catalogue().GetObjectData(1));  // the resource is not read until Reload

    Catalogue().Reload();
    struct Case {
        int id;
        std::optional<std::pair<int, std::string>> want;  // count, type
    };
    const std::vector<Case> cases = {
        {1, {{2, "cat"}}},           // the first of two records with that id
        {2, {{3, "dog"}}},           // numbers written as strings
        {0, {{0, R"(\"quoted\)"}}},  // "x" and 4.5 read as 0; escapes stay, outer quotes go
        {3, {{0, R"(a\nb)"}}},       // no count
        {7, std::nullopt},           // the bare number is no record
        {99, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::optional<ObjectData> data = Catalogue().GetObjectData(c.id);
        // Presence is compared first, and fatally, so that neither optional is dereferenced below
        // when only one of them holds a value.
        ASSERT_EQ(data.has_value(), c.want.has_value());
        if (!data) continue;
        EXPECT_EQ(data->id, c.id);
        EXPECT_EQ(data->count, c.want->first);
        EXPECT_EQ(data->type, c.want->second);
    }
    // Indexes count from zero, so index 3 is the bare 7.
    EXPECT_TRUE(log.Has("at index 3")) << log.All();
}

TEST_F(ObjectCatalogueTest, ReloadReplacesTheWholeList) {
    struct Case {
        const char* name;
        std::optional<std::string> resource;
        std::optional<std::string> wantType1;
        const char* wantLog;
    };
    const std::vector<Case> cases = {
        {"a new table", R"([{"id":1,"count":1,"type":"new"}])", "new", nullptr},
        {"an empty table", "[]", std::nullopt, nullptr},
        {"an object", R"({"id":1,"type":"cat"})", std::nullopt, "object where array is expected"},
        {"malformed", R"([{"id":1,)", std::nullopt, "cannot read"},
        {"missing", std::nullopt, std::nullopt, "Configs/Json/object (tried"},
    };
    // Each case starts from the full catalogue with id 2 present. Its absence after the second
    // Reload therefore shows that the old list was dropped, even when the new resource could not
    // be read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCatalogue(kCatalogue);
        Catalogue().Reload();
        ASSERT_TRUE(Catalogue().GetObjectData(2));
        std::error_code ec;
        // The error_code overload does not throw. The file has to go for the "missing" case, which
        // writes nothing in its place.
        std::filesystem::remove(dir_.path() / "Resources/Configs/Json/object.json", ec);
        if (c.resource) WriteCatalogue(*c.resource);

        Catalogue().Reload();

        const std::optional<ObjectData> one = Catalogue().GetObjectData(1);
        // Comparing optionals covers both outcomes: a wanted type must match, and a nullopt means
        // that id 1 must be gone too.
        EXPECT_EQ(one ? std::optional<std::string>(one->type) : std::nullopt, c.wantType1);
        EXPECT_FALSE(Catalogue().GetObjectData(2));
        if (c.wantLog) {
            EXPECT_TRUE(log.Has(c.wantLog)) << log.All();
        }
    }
}

TEST_F(ObjectCatalogueTest, SpriteIsTheResourcePictureOrNone) {
    // Width and height differ, so swapping them would be noticed.
    WriteResource("Object/cat.png", PngBytes(40, 30));
    ObjectData cat;
    cat.type = "cat";
    SpritePtr sprite = Catalogue().GetObjectSprite(cat);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 40);
    EXPECT_EQ(sprite->height, 30);

    // No picture was written for this type, so the sprite is null and the log names the path that
    // was tried.
    ObjectData dog;
    dog.type = "dog";
    EXPECT_EQ(Catalogue().GetObjectSprite(dog), nullptr);
    EXPECT_TRUE(log.Has("Object/dog")) << log.All();

    ObjectData climbing;
    climbing.type = "../../outside";
    EXPECT_EQ(Catalogue().GetObjectSprite(climbing), nullptr);
}

}  // namespace
}  // namespace ts::test
