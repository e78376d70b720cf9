// Layout loading: every field kind, references resolved after the tree is built, value records and
// arrays, and the issues a broken layout raises (with file, template and JSON location).
#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/LayoutLoader.h"
#include "platform/assets/Pictures.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ts {
namespace {

// Feeds JSON templates to one loader and checks both the node tree that comes back and the issues
// reported on the way. The fixture registers a component with a field of each kind, supplies
// pictures from a small in-memory source and collects issues in a list that the table-driven tests
// clear before each case. Good input must leave that list empty; bad input must add one exact
// entry while the rest of the tree still loads. Later tests clone a loaded template and build
// several roots into one container.
enum class Mode { Off, Slow, Fast };

// A plain record, not a component: it is read through its own Reflect, both as a single member and
// as an array element. Its Ref shows that references nested in records are resolved too.
struct Info {
    std::string name;
    int cost = 0;
    Color color;
    SpritePtr sprite;
    Ref<Node> target;
    std::vector<int> order;
    void Reflect(Fields& f) {
        f("name", name);
        f("cost", cost);
        f("color", color);
        f("sprite", sprite);
        f("target", target);
        f("order", order);
    }
};

// The starting values differ from those the tests load, so a check can tell a loaded field from
// one that kept its default. Reflect ties each JSON key to a field, and its order shows in the
// tests: unknown members inside infos are reported before those inside info.
class AllKinds : public Cloneable<AllKinds> {
public:
    int i = -1;
    float fl = -1;
    bool b = false;
    std::string s = "default";
    Color c{0.1f, 0.2f, 0.3f, 0.4f};
    Vec2 v2{-1, -1};
    // The odd z of 9 shows what a two-number array does: [1, 2] gives (1, 2, 9), leaving z as it
    // was.
    Vec3 v3{-1, -1, 9};
    SpritePtr sprite;
    Scalar scalar;
    Mode mode = Mode::Slow;
    std::vector<SpritePtr> sprites;
    std::vector<Info> infos;
    Info info;
    Ref<Node> node;
    Ref<Image> image;
    Ref<AllKinds> peer;
    Ref<Node> outsider;  // set by code only
    std::vector<Ref<Node>> nodes;

    void Reflect(Fields& f) override {
        f("i", i);
        f("f", fl);
        f("b", b);
        f("s", s);
        f("c", c);
        f("v2", v2);
        f("v3", v3);
        f("sprite", sprite);
        f("scalar", scalar);
        // The names are matched to the enum by position, so they must stay in the order of Mode:
        // "fast" is at index 2, which is Mode::Fast.
        f.Enum("mode", mode, {"off", "slow", "fast"});
        f("sprites", sprites);
        f("infos", infos);
        f("info", info);
        f("node", node);
        f("image", image);
        f("peer", peer);
        f("outsider", outsider);
        f("nodes", nodes);
    }
};

class LayoutLoaderTest : public ::testing::Test {
protected:
    LayoutLoaderTest() : loader(registry) {
        RegisterToolkitComponents(registry);
        registry.Register<AllKinds>("AllKinds");
        loader.SetIssueSink([this](const LayoutIssue& issue) { issues.push_back(issue); });
        // Stands in for a bundle. The name "nothere" yields a placeholder, as a missing picture
        // would; any other name yields one sprite that is made on first request and shared
        // afterwards.
        pictures = [this](std::string_view name) -> SpritePtr {
            if (name == "nothere") return MakePlaceholderSprite("Missing:test/nothere");
            // A reference into the map: operator[] inserts a null entry for a new name, and
            // filling p below stores the sprite there.
            SpritePtr& p = known[std::string(name)];
            if (!p) {
                p = std::make_shared<Sprite>();
                p->name = std::string(name);
            }
            return p;
        };
    }

    std::unique_ptr<Node> Load(const std::string& json) {
        Json j = ParseJson(json, "test");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_FALSE(j.is_null()) << json;
        return loader.Build(j, LayoutSite{"test.ab:templates.json", "Panel", "/templates/0"}, pictures);
    }
    // A root node with one AllKinds component whose JSON members are `members`.
    std::unique_ptr<Node> LoadKinds(const std::string& members, const std::string& children = "[]") {
        // The comma is added only when there are members, so an empty string still gives valid
        // JSON: {"type": "AllKinds"}.
        return Load(R"({"name": "Panel", "components": [{"type": "AllKinds")" +
                    (members.empty() ? "" : ", " + members) + "}], \"children\": " + children + "}");
    }
    std::string IssueText() const {
        std::string out;
        for (const auto& i : issues) out += i.ToString() + "\n";
        return out;
    }

    // Declared before the loader, which is constructed from it: members are built in this order
    // and destroyed in reverse, so the registry outlives the loader.
    ComponentRegistry registry;
    LayoutLoader loader;
    LayoutLoader::PictureSource pictures;
    std::map<std::string, SpritePtr> known;
    std::vector<LayoutIssue> issues;
};

TEST_F(LayoutLoaderTest, EveryFieldKindLoads) {
    struct Case {
        const char* members;
        std::function<bool(const AllKinds&)> check;
    };
    // Some forms accepted here are easy to miss: -3.0 counts as an integer because it has no
    // fraction, a colour of six digits is opaque, and in "#FF000080" the last pair is alpha, 0x80
    // = 128. The last case has no members and checks that the defaults survive.
    const Case cases[] = {
        {R"("i": 7)", [](const AllKinds& k) { return k.i == 7; }},
        {R"("i": -3.0)", [](const AllKinds& k) { return k.i == -3; }},
        {R"("f": 2.5)", [](const AllKinds& k) { return k.fl == 2.5f; }},
        {R"("f": 4)", [](const AllKinds& k) { return k.fl == 4.f; }},
        {R"("b": true)", [](const AllKinds& k) { return k.b; }},
        {R"("s": "héllo")", [](const AllKinds& k) { return k.s == "héllo"; }},
        {R"("s": "")", [](const AllKinds& k) { return k.s.empty(); }},
        {R"("c": "#FF000080")", [](const AllKinds& k) { return k.c == Color::FromBytes(255, 0, 0, 128); }},
        {R"("c": "#00ff00")", [](const AllKinds& k) { return k.c == Color(0, 1, 0, 1); }},
        {R"("c": [0.5, 0.25, 0, 0.75])",
         [](const AllKinds& k) { return k.c == Color(0.5f, 0.25f, 0, 0.75f); }},
        {R"("v2": [3, -4.5])", [](const AllKinds& k) { return k.v2 == Vec2(3, -4.5f); }},
        {R"("v3": [1, 2, 3])", [](const AllKinds& k) { return k.v3 == Vec3(1, 2, 3); }},
        {R"("v3": [1, 2])", [](const AllKinds& k) { return k.v3 == Vec3(1, 2, 9); }},
        {R"("sprite": "pic")", [](const AllKinds& k) { return k.sprite && k.sprite->name == "pic"; }},
        {R"("sprite": "")", [](const AllKinds& k) { return !k.sprite; }},
        {R"("scalar": true)",
         [](const AllKinds& k) { return k.scalar.kind == Scalar::Kind::Bool && k.scalar.boolean; }},
        {R"("scalar": 3.5)",
         [](const AllKinds& k) { return k.scalar.kind == Scalar::Kind::Number && k.scalar.number == 3.5; }},
        {R"("scalar": "x")",
         [](const AllKinds& k) { return k.scalar.kind == Scalar::Kind::String && k.scalar.text == "x"; }},
        {R"("scalar": null)", [](const AllKinds& k) { return k.scalar.kind == Scalar::Kind::None; }},
        {R"("mode": "fast")", [](const AllKinds& k) { return k.mode == Mode::Fast; }},
        {R"("mode": "off")", [](const AllKinds& k) { return k.mode == Mode::Off; }},
        {R"("node": "")", [](const AllKinds& k) { return !k.node; }},
        {"", [](const AllKinds& k) { return k.i == -1 && k.s == "default" && k.mode == Mode::Slow; }},
    };
    for (const Case& c : cases) {
        // The fixture's list lives through the whole test, so an issue left from one case would
        // fail the next.
        issues.clear();
        auto root = LoadKinds(c.members);
        ASSERT_NE(root, nullptr) << c.members;
        auto* k = root->GetComponent<AllKinds>();
        ASSERT_NE(k, nullptr) << c.members;
        EXPECT_TRUE(c.check(*k)) << c.members;
        EXPECT_TRUE(issues.empty()) << c.members << "\n" << IssueText();
    }
}

TEST_F(LayoutLoaderTest, ValueRecordsAndArrays) {
    auto root = LoadKinds(R"(
        "sprites": ["a", "b", "a", ""],
        "infos": [ { "name": "AttentionGame", "cost": 2, "color": "#0000FF", "sprite": "g1", "order": [2, 0, 1] },
                   { "name": "MemoryGame", "target": "@Start" },
                   {} ],
        "info": { "name": "solo", "order": [] },
        "nodes": ["@Start", "@", ""])",
                          R"([{"name": "Start"}])");
    ASSERT_NE(root, nullptr);
    const auto& k = *root->GetComponent<AllKinds>();
    // ASSERT on the size, since the lines below index into the array.
    ASSERT_EQ(k.sprites.size(), 4u);
    EXPECT_EQ(k.sprites[0], k.sprites[2]) << "one picture, shared";
    EXPECT_EQ(k.sprites[1]->name, "b");
    // An empty name gives a null picture but still takes its place in the array, so later indexes
    // do not shift.
    EXPECT_EQ(k.sprites[3], nullptr);
    ASSERT_EQ(k.infos.size(), 3u);
    EXPECT_EQ(k.infos[0].name, "AttentionGame");
    EXPECT_EQ(k.infos[0].cost, 2);
    EXPECT_EQ(k.infos[0].color, Color(0, 0, 1, 1));
    EXPECT_EQ(k.infos[0].sprite->name, "g1");
    EXPECT_EQ(k.infos[0].order, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(k.infos[1].target.get(), root->Find("Start"));
    EXPECT_EQ(k.infos[2].name, "") << "an empty record keeps the defaults";
    EXPECT_EQ(k.info.name, "solo");
    ASSERT_EQ(k.nodes.size(), 3u);
    EXPECT_EQ(k.nodes[0].get(), root->Find("Start"));
    // A bare "@" is the root of the template, while an empty string is a null reference that keeps
    // its slot and raises no issue.
    EXPECT_EQ(k.nodes[1].get(), root.get());
    EXPECT_FALSE(k.nodes[2]);
    EXPECT_TRUE(issues.empty()) << IssueText();
}

TEST_F(LayoutLoaderTest, ReferencesResolveToNodesAndComponentsAnywhereInTheTree) {
    // "A" points at its later sibling "B": only a second pass over the finished tree can find it.
    auto root = Load(R"({ "name": "Panel",
        "components": [ { "type": "AllKinds", "node": "@Start", "image": "@Start/Icon", "peer": "@B",
                          "info": { "target": "@Start/Icon" } } ],
        "children": [
          { "name": "Start", "children": [ { "name": "Icon", "components": [ { "type": "Text" }, { "type": "Image" } ] } ] },
          { "name": "A", "components": [ { "type": "AllKinds", "node": "@B", "peer": "@" } ] },
          { "name": "B", "components": [ { "type": "AllKinds", "node": "@A" } ] } ] })");
    ASSERT_NE(root, nullptr);
    Node* start = root->Find("Start");
    Node* icon = root->Find("Start/Icon");
    Node* a = root->Find("A");
    Node* b = root->Find("B");
    const auto& k = *root->GetComponent<AllKinds>();
    EXPECT_EQ(k.node.get(), start);
    // Icon carries a Text before its Image, so the lookup has to go by the field's type and not
    // take the first component it meets.
    EXPECT_EQ(k.image.get(), icon->GetComponent<Image>()) << "the first component of the field's type";
    EXPECT_EQ(k.peer.get(), b->GetComponent<AllKinds>());
    EXPECT_EQ(k.info.target.get(), icon);
    EXPECT_EQ(a->GetComponent<AllKinds>()->node.get(), b);
    // Paths start at the template's root and not at the node that holds the reference: "@" written
    // on A gives the root's component, not A's own.
    EXPECT_EQ(a->GetComponent<AllKinds>()->peer.get(), &k);
    EXPECT_EQ(b->GetComponent<AllKinds>()->node.get(), a);
    EXPECT_TRUE(issues.empty()) << IssueText();
}

TEST_F(LayoutLoaderTest, BadValuesKeepDefaultsAndNameTheirLocation) {
    struct Case {
        const char* members;
        const char* location;
        const char* message;
        std::function<bool(const AllKinds&)> keptDefault;
    };
    // Each entry holds one fault. 1e12 is a whole number but does not fit in 32 bits, and a short
    // or mixed array is refused as a whole, so [1, 2, "z"] leaves all of v3 unchanged. A bad
    // element of an array does not cost its neighbours: infos still has two records, and nodes
    // keeps "@Start" beside a null.
    const Case cases[] = {
        {R"("i": 2.5)", "/i", "expected an integer", [](const AllKinds& k) { return k.i == -1; }},
        {R"("i": "7")", "/i", "expected an integer", [](const AllKinds& k) { return k.i == -1; }},
        {R"("i": 1e12)", "/i", "32-bit range", [](const AllKinds& k) { return k.i == -1; }},
        {R"("f": "x")", "/f", "expected a number", [](const AllKinds& k) { return k.fl == -1; }},
        {R"("b": 1)", "/b", "true or false", [](const AllKinds& k) { return !k.b; }},
        {R"("s": 3)", "/s", "expected a string", [](const AllKinds& k) { return k.s == "default"; }},
        {R"("c": "#GG0000")", "/c", "colour",
         [](const AllKinds& k) { return k.c == Color(0.1f, 0.2f, 0.3f, 0.4f); }},
        {R"("c": [1, 0])", "/c", "colour", [](const AllKinds& k) { return k.c.r == 0.1f; }},
        {R"("v2": [1])", "/v2", "[x, y]", [](const AllKinds& k) { return k.v2 == Vec2(-1, -1); }},
        {R"("v3": [1, 2, "z"])", "/v3", "[x, y, z]",
         [](const AllKinds& k) { return k.v3 == Vec3(-1, -1, 9); }},
        {R"("mode": "medium")", "/mode", R"(one of "off", "slow", "fast")",
         [](const AllKinds& k) { return k.mode == Mode::Slow; }},
        {R"("sprite": 5)", "/sprite", "picture name", [](const AllKinds& k) { return !k.sprite; }},
        {R"("scalar": [1])", "/scalar", "null, a bool",
         [](const AllKinds& k) { return k.scalar.kind == Scalar::Kind::None; }},
        {R"("node": "Start")", "/node", "\"@path\"", [](const AllKinds& k) { return !k.node; }},
        {R"("infos": {})", "/infos", "an array", [](const AllKinds& k) { return k.infos.empty(); }},
        {R"("info": [])", "/info", "an object", [](const AllKinds& k) { return k.info.name.empty(); }},
        {R"("infos": [ {}, { "cost": "two" } ])", "/infos/1/cost", "expected an integer",
         [](const AllKinds& k) { return k.infos.size() == 2 && k.infos[1].cost == 0; }},
        {R"("node": "@Start/Nope")", "/node", "no node at \"@Start/Nope\"",
         [](const AllKinds& k) { return !k.node; }},
        {R"("image": "@Start")", "/image", "has no Image component",
         [](const AllKinds& k) { return !k.image; }},
        {R"("nodes": ["@Start", "@Gone"])", "/nodes/1", "no node at \"@Gone\"",
         [](const AllKinds& k) { return k.nodes.size() == 2 && k.nodes[0] && !k.nodes[1]; }},
    };
    for (const Case& c : cases) {
        issues.clear();
        // The Start child gives the reference cases a node that exists, so "@Start/Nope" fails at
        // its last step and "@Start" fails only for want of an Image.
        auto root = LoadKinds(c.members, R"([{"name": "Start"}])");
        ASSERT_NE(root, nullptr) << c.members;
        // Exactly one issue: a fault must be neither missed nor reported twice.
        ASSERT_EQ(issues.size(), 1u) << c.members << "\n" << IssueText();
        const LayoutIssue& issue = issues[0];
        EXPECT_EQ(issue.kind, LayoutIssue::Kind::Error);
        EXPECT_EQ(issue.file, "test.ab:templates.json");
        EXPECT_EQ(issue.templateName, "Panel");
        // The location is the site's path, then the component's index, then the member, for
        // example /templates/0/components/0/infos/1/cost.
        EXPECT_EQ(issue.location, std::string("/templates/0/components/0") + c.location) << c.members;
        // Only a fragment is compared, so the rest of the wording can change without touching the
        // table.
        EXPECT_NE(issue.message.find(c.message), std::string::npos) << c.members << ": " << issue.message;
        EXPECT_TRUE(c.keptDefault(*root->GetComponent<AllKinds>())) << c.members;
    }
}

TEST_F(LayoutLoaderTest, MissingPictureIsReportedAndShownAsPlaceholder) {
    auto root = LoadKinds(R"("sprite": "nothere")");
    ASSERT_EQ(issues.size(), 1u) << IssueText();
    EXPECT_EQ(issues[0].location, "/templates/0/components/0/sprite");
    EXPECT_NE(issues[0].message.find("picture \"nothere\" is missing"), std::string::npos);
    const auto& sprite = root->GetComponent<AllKinds>()->sprite;
    // The placeholder from the picture source is kept in the field and not replaced by null, so
    // there is still something to draw.
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->placeholder);
}

TEST_F(LayoutLoaderTest, IssueTextNamesFileTemplateLocationAndProblem) {
    // The returned tree is dropped at once; the issue holds its own text and can still be read
    // afterwards.
    LoadKinds(R"("node": "@Nope")");
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].ToString(),
              "test.ab:templates.json: template \"Panel\" at /templates/0/components/0/node: "
              "no node at \"@Nope\" under \"Panel\"");
}

TEST_F(LayoutLoaderTest, BrokenNodesAreReportedAndTheRestLoads) {
    struct Case {
        const char* json;
        const char* location;
        const char* message;
    };
    // Each layout pairs one fault with something healthy, a child "Ok" or a Text, to show that the
    // loader carries on. The test below picks the unknown type by its index, 6, so a case added
    // before it moves that number.
    const Case cases[] = {
        {R"({"name": "Panel", "children": {}, "components": [{"type": "Text", "text": "kept"}]})",
         "/templates/0/children", "array of nodes"},
        {R"({"name": "Panel", "children": [3, {"name": "Ok"}]})", "/templates/0/children/0", "node object"},
        {R"({"name": "Panel", "children": [{"active": false}, {"name": "Ok"}]})",
         "/templates/0/children/0/name", "needs a non-empty \"name\""},
        {R"({"name": "Panel", "active": "no", "children": [{"name": "Ok"}]})", "/templates/0/active",
         "true or false"},
        {R"({"name": "Panel", "rect": {"pos": [1]}, "children": [{"name": "Ok"}]})", "/templates/0/rect/pos",
         "[x, y]"},
        {R"({"name": "Panel", "rect": {"rot": "x"}, "children": [{"name": "Ok"}]})", "/templates/0/rect/rot",
         "degrees"},
        {R"({"name": "Panel", "components": [{"type": "Nope"}, {"type": "Text", "text": "kept"}],
             "children": [{"name": "Ok"}]})",
         "/templates/0/components/0/type", "unknown component type \"Nope\""},
        {R"({"name": "Panel", "components": [{"text": "x"}], "children": [{"name": "Ok"}]})",
         "/templates/0/components/0", "\"type\" string"},
    };
    for (const Case& c : cases) {
        issues.clear();
        auto root = Load(c.json);
        ASSERT_NE(root, nullptr) << c.json;
        ASSERT_EQ(issues.size(), 1u) << c.json << "\n" << IssueText();
        EXPECT_EQ(issues[0].location, c.location) << c.json;
        EXPECT_NE(issues[0].message.find(c.message), std::string::npos)
            << c.json << ": " << issues[0].message;
        // Either survivor will do, because the first layout has no usable children and only its
        // Text can remain.
        EXPECT_TRUE(root->Find("Ok") || root->GetComponent<Text>()) << "the rest is still built: " << c.json;
    }
    // The unknown type is skipped; the component after it still loads.
    issues.clear();
    auto root = Load(cases[6].json);
    ASSERT_NE(root->GetComponent<Text>(), nullptr);
    EXPECT_EQ(root->GetComponent<Text>()->text(), "kept");
    // The same unknown type was already reported in the loop, yet it is reported again here; the
    // once-per-loader rule tested further down is for unknown members.
    EXPECT_EQ(issues[0].kind, LayoutIssue::Kind::UnknownComponent);
}

TEST_F(LayoutLoaderTest, RectAndActiveFlagLoad) {
    auto root = Load(R"({"name": "Panel", "active": false,
        "rect": {"pos": [10, -20, 3], "size": [640, 180], "pivot": [0, 1], "scale": [2, 3], "rot": 45},
        "children": [{"name": "Child", "rect": {"pos": [1, 2], "rot": [10, 20, 30], "scale": [1, 1, 5]}}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(root->localPosition(), Vec3(10, -20, 3));
    EXPECT_EQ(root->size(), Vec2(640, 180));
    EXPECT_EQ(root->pivot(), Vec2(0, 1));
    // Two numbers set x and y and leave z at 1; the child below gives all three.
    EXPECT_EQ(root->localScale(), Vec3(2, 3, 1));
    // A single number for rot turns about z, so 45 becomes (0, 0, 45), while an array sets all
    // three angles.
    EXPECT_EQ(root->localEuler(), Vec3(0, 0, 45));
    Node* child = root->Find("Child");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(child->size(), Vec2(100, 100)) << "defaults";
    EXPECT_EQ(child->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(child->localEuler(), Vec3(10, 20, 30));
    EXPECT_EQ(child->localScale(), Vec3(1, 1, 5));
    EXPECT_TRUE(issues.empty()) << IssueText();
}

TEST_F(LayoutLoaderTest, UnknownMembersAreReportedOncePerTypeAndMember) {
    // The misspelt members sit at every level: the component, a nested record, an array element,
    // the rect and the node itself.
    const std::string json = R"({"name": "Panel",
        "components": [{"type": "AllKinds", "i": 1, "typo": 2, "info": {"nmae": "x"}, "infos": [{"cots": 1}]},
                       {"type": "Text", "typo": 3}],
        "rect": {"sise": [1, 1]}, "chidren": []})";
    auto root = Load(json);
    std::vector<std::string> where;
    for (const auto& i : issues) {
        EXPECT_EQ(i.kind, LayoutIssue::Kind::UnknownMember) << i.ToString();
        where.push_back(i.location);
    }
    // The order is part of the check: faults inside nested records come before those of the
    // component that holds them, and the node's own come last. "typo" appears twice because
    // AllKinds and Text are counted apart.
    EXPECT_EQ(where, (std::vector<std::string>{
                         "/templates/0/components/0/infos/0/cots", "/templates/0/components/0/info/nmae",
                         "/templates/0/components/0/typo", "/templates/0/components/1/typo",
                         "/templates/0/rect/sise", "/templates/0/chidren"}))
        << IssueText();
    EXPECT_EQ(root->GetComponent<AllKinds>()->i, 1) << "known members still load";
    // Only the test's list is emptied. The loader keeps its memory of what it has reported, so the
    // second load of the same JSON must stay silent.
    issues.clear();
    Load(json);
    EXPECT_TRUE(issues.empty()) << "reported once per loader\n" << IssueText();
}

TEST_F(LayoutLoaderTest, CloneOfALoadedTemplateRemapsInsideAndKeepsOutside) {
    World world;
    Node* outsider = world.root()->CreateChild("Outsider");
    auto tmpl = LoadKinds(R"("node": "@Start", "image": "@Start", "nodes": ["@", "@Start"])",
                          R"([{"name": "Start", "components": [{"type": "Image", "sprite": "pic"}]}])");
    auto* k = tmpl->GetComponent<AllKinds>();
    // Set from code because a layout path cannot reach a node outside its own template.
    k->outsider = outsider;
    EXPECT_FALSE(tmpl->activeInHierarchy()) << "a template never runs";

    // Two clones, so that a reference leading into the template or into the other copy would show
    // up.
    Node* first = Instantiate(*tmpl, world.root());
    Node* second = Instantiate(*tmpl, world.root());
    for (Node* copy : {first, second}) {
        const auto& ck = *copy->GetComponent<AllKinds>();
        Node* start = copy->Find("Start");
        EXPECT_EQ(ck.node.get(), start);
        EXPECT_EQ(ck.image.get(), start->GetComponent<Image>());
        EXPECT_EQ(ck.nodes[0].get(), copy);
        EXPECT_EQ(ck.nodes[1].get(), start);
        EXPECT_EQ(ck.outsider.get(), outsider) << "a reference out of the tree stays";
        // Nodes and components are copied, but both clones hold the very sprite the picture source
        // handed out.
        EXPECT_EQ(start->GetComponent<Image>()->sprite(), known["pic"]) << "the picture is shared";
    }
    EXPECT_NE(first->Find("Start"), second->Find("Start"));
    // Cloning must remap the copies' references without changing those of the template, which is
    // used again for the next clone.
    EXPECT_EQ(k->node.get(), tmpl->Find("Start")) << "the template is untouched";
}

TEST_F(LayoutLoaderTest, ToolkitComponentsReadTheirLayoutFields) {
    auto root = Load(R"({"name": "Panel", "components": [
        {"type": "Image", "sprite": "btn", "color": "#80808040", "raycastTarget": false, "fillMethod": "radial",
         "fillAmount": 0.25, "fillOrigin": 2},
        {"type": "Text", "text": "Start", "fontSize": 56, "alignment": "top-left", "wrap": false}]})");
    auto* image = root->GetComponent<Image>();
    auto* text = root->GetComponent<Text>();
    ASSERT_TRUE(image && text);
    EXPECT_EQ(image->sprite()->name, "btn");
    // Each pair of digits is one byte: 0x80 is 128 for red, green and blue, and 0x40 is 64 for
    // alpha.
    EXPECT_EQ(image->color(), Color::FromBytes(128, 128, 128, 64));
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_EQ(image->fillMethod(), FillMethod::Radial);
    EXPECT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(image->fillOrigin(), 2);
    EXPECT_EQ(text->text(), "Start");
    EXPECT_EQ(text->fontSize(), 56);
    EXPECT_EQ(text->alignment(), TextAlign::TopLeft);
    EXPECT_FALSE(text->wrap());
    EXPECT_TRUE(issues.empty()) << IssueText();
}

TEST_F(LayoutLoaderTest, ScenesBuildSeveralRootsSharingOneReferenceSpace) {
    Node container("Scene");
    Json roots = ParseJson(R"([{"name": "Canvas", "children": [{"name": "Fade"}]},
                               {"name": "Services", "components": [{"type": "AllKinds", "node": "@Canvas/Fade"}]}])",
                           "test");
    // The result counts the top-level nodes built, Canvas and Services; Fade is a child and does
    // not add to the 2.
    EXPECT_EQ(loader.BuildChildren(container, roots, LayoutSite{"scene.json", "", "/nodes"}, pictures), 2u);
    // The path starts at the container, so a component under Services can name a node under
    // Canvas, its sibling root.
    EXPECT_EQ(container.Find("Services")->GetComponent<AllKinds>()->node.get(),
              container.Find("Canvas/Fade"));
    EXPECT_TRUE(issues.empty()) << IssueText();
}

}  // namespace
}  // namespace ts
