// Includes and repeats: the packer turns them into plain node trees before the loader checks the
// layout, and a broken one fails the pack naming the file, the key or the chain of includes.
#include <gtest/gtest.h>

#include <map>

#include "platform/assets/AssetBundles.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/assets/AssetsTestSupport.h"
#include "tools/packer/Includes.h"
#include "tools/packer/Packer.h"

namespace ts::packer {
namespace {

using test::LogRecorder;
using test::ScratchDir;
using test::WriteAll;
using Files = std::map<std::string, std::string>;  // path under the content folder -> text

// The line breaks keep a searched fragment from matching across the end of one problem and the
// start of the next.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Writes the case's files, then expands the layout from memory: "ui.json" is only the name that
// problems are reported under, not a file in the folder. The layout text has to be valid JSON,
// since this parse throws on bad text; broken JSON belongs in the files, which the expansion reads
// itself.
Expansion Expand(const ScratchDir& content, const Files& files, const std::string& layout) {
    for (const auto& [path, text] : files) WriteAll(content / path, text);
    return ExpandLayout(Json::parse(layout), "ui.json", content.path());
}

// Compares the whole first template, so a leftover include, params or repeat member fails just as
// a wrong name does.
TEST(IncludesTest, FormsResolveToPlainNodeTrees) {
    struct Case {
        const char* what;
        Files files;
        const char* layout;    // its first template is compared
        const char* expected;  // that template after resolution
    };
    // In the nested case Outer.json sees A=a, B=outer and C=c. Its include of Inner.json sets B
    // again, to "inner-${A}", which is filled in with the outer A, so "${A}|${B}|${C}" becomes
    // "a|inner-a|c". In the repeated include ${i} counts from 1 and ${i0} from 0: the first copy
    // is named Cell0 and gets N=n1, and the file's own "Text${i}-${N}" turns into "Text1-n1". A
    // repeat of 0 leaves no node behind.
    const Case cases[] = {
        {"include with the root's name, active flag and rect replaced",
         {{"parts/Win.json",
           R"({"name": "Win", "active": true, "rect": {"size": [9, 9]}, "children": [{"name": "Ok"}]})"}},
         R"({"templates": [{"name": "P", "children": [
             {"include": "parts/Win.json", "name": "Won", "active": false, "rect": {"size": [1, 2]}}]}]})",
         R"({"name": "P", "children": [
             {"name": "Won", "active": false, "rect": {"size": [1, 2]}, "children": [{"name": "Ok"}]}]})"},
        {"a template that is an include",
         {{"parts/Win.json", R"({"name": "Win", "children": [{"name": "Ok"}]})"}},
         R"({"templates": [{"include": "parts/Win.json"}]})",
         R"({"name": "Win", "children": [{"name": "Ok"}]})"},
        {"params fill every string of the included tree, nowhere else",
         {{"parts/Label.json",
           R"({"name": "${N}", "components": [{"type": "Button", "onClick": [{"target": "@${N}/x", "arg": ["${N}${N}", 3]}]}]})"}},
         R"({"templates": [{"name": "P", "children": [{"include": "parts/Label.json", "params": {"N": "Go"}}]}]})",
         R"({"name": "P", "children": [
             {"name": "Go", "components": [{"type": "Button", "onClick": [{"target": "@Go/x", "arg": ["GoGo", 3]}]}]}]})"},
        {"nested includes see their parent's params, their own winning",
         {{"parts/Outer.json",
           R"({"name": "Outer", "children": [{"include": "parts/Inner.json", "params": {"B": "inner-${A}"}}]})"},
          {"parts/Inner.json", R"({"name": "${A}|${B}|${C}"})"}},
         R"({"templates": [{"name": "P", "children": [
             {"include": "parts/Outer.json", "params": {"A": "a", "B": "outer", "C": "c"}}]}]})",
         R"({"name": "P", "children": [{"name": "Outer", "children": [{"name": "a|inner-a|c"}]}]})"},
        {"repeat numbers its copies from 1 and from 0",
         {},
         R"({"templates": [{"name": "P", "children": [{"name": "First"},
             {"repeat": 3, "node": {"name": "Day${i}", "components": [{"type": "Toggle", "graphic": "@Grid/Day${i0}"}]}},
             {"name": "Last"}]}]})",
         R"({"name": "P", "children": [{"name": "First"},
             {"name": "Day1", "components": [{"type": "Toggle", "graphic": "@Grid/Day0"}]},
             {"name": "Day2", "components": [{"type": "Toggle", "graphic": "@Grid/Day1"}]},
             {"name": "Day3", "components": [{"type": "Toggle", "graphic": "@Grid/Day2"}]},
             {"name": "Last"}]})"},
        {"a repeated include: the numbers reach the included file",
         {{"parts/Cell.json", R"({"name": "Cell", "children": [{"name": "Text${i}-${N}"}]})"}},
         R"({"templates": [{"name": "P", "children": [
             {"repeat": 2, "node": {"include": "parts/Cell.json", "name": "Cell${i0}", "params": {"N": "n${i}"}}},
             {"repeat": 0, "node": {"name": "Never"}}]}]})",
         R"({"name": "P", "children": [{"name": "Cell0", "children": [{"name": "Text1-n1"}]},
                                       {"name": "Cell1", "children": [{"name": "Text2-n2"}]}]})"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, because several cases write different text under the same
        // path, such as parts/Win.json.
        ScratchDir content;
        Expansion e = Expand(content, c.files, c.layout);
        EXPECT_TRUE(e.problems.empty()) << c.what << "\n" << Joined(e.problems);
        // Every case here holds an include or a repeat, so the expansion has to report that it
        // altered the document.
        EXPECT_TRUE(e.changed) << c.what;
        EXPECT_EQ(e.doc["templates"][0], Json::parse(c.expected)) << c.what;
    }
}

// A case must produce every fragment it lists; other problems may stand beside them, in any order.
// A location is counted from the root of the file at fault: /templates/0/... in the layout, but
// /children/0/... in an included file, whose root is the node itself.
TEST(IncludesTest, BrokenFormsNameTheFileTheKeyAndTheIncludeChain) {
    struct Case {
        const char* what;
        Files files;
        const char* layout;
        std::vector<std::string> expected;  // fragments of the problems
    };
    // A.json asks for B.json. The first case leaves B.json out to get a missing include two levels
    // down; the second adds a B.json that includes A.json again, which closes the circle.
    const Files chain = {{"parts/A.json", R"({"name": "A", "children": [{"include": "parts/B.json"}]})"}};
    // The chain of a circular include ends with the file that was already open, so the repeated
    // name shows where the circle closes: A, B, A. The case with misspelt members puts four faulty
    // children in one template and expects them all, so the expansion has to carry on after the
    // first problem.
    const Case cases[] = {
        {"missing include, two deep",
         {chain.begin(), chain.end()},
         R"({"templates": [{"name": "P", "children": [{"include": "parts/A.json"}]}]})",
         {"parts/A.json at /children/0/include: parts/B.json is missing",
          "include chain: ui.json template \"P\" -> parts/A.json -> parts/B.json"}},
        {"circular include",
         {{"parts/A.json", chain.at("parts/A.json")},
          {"parts/B.json", R"({"name": "B", "children": [{"include": "parts/A.json"}]})"}},
         R"({"templates": [{"name": "P", "children": [{"include": "parts/A.json"}]}]})",
         {"parts/B.json at /children/0/include: circular include",
          "ui.json template \"P\" -> parts/A.json -> parts/B.json -> parts/A.json"}},
        {"a file that includes itself",
         {{"parts/Self.json", R"({"name": "S", "children": [{"include": "parts/Self.json"}]})"}},
         R"({"templates": [{"include": "parts/Self.json"}]})",
         {"circular include", "parts/Self.json -> parts/Self.json"}},
        {"unknown param inside an include",
         {{"parts/Label.json", R"({"name": "L", "children": [{"name": "${NAME}-${COLOUR}"}]})"}},
         R"({"templates": [{"name": "P", "children": [{"include": "parts/Label.json", "params": {"NAME": "x"}}]}]})",
         {"parts/Label.json at /children/0/name: unknown parameter \"${COLOUR}\""}},
        {"unknown param in the layout itself",
         {},
         R"({"templates": [{"name": "P", "children": [{"name": "Day${i}"}]}]})",
         {"ui.json at /templates/0/children/0/name: unknown parameter \"${i}\""}},
        {"include path leaving the content folder",
         {},
         R"({"templates": [{"name": "P", "children": [{"include": "../secret.json"}, {"include": "/etc/x.json"}]}]})",
         {"at /templates/0/children/0/include: \"include\" is a path under the content folder",
          "at /templates/0/children/1/include: \"include\" is a path under the content folder"}},
        {"misspelt members and bad values",
         {{"parts/A.json", R"({"name": "A"})"}},
         R"({"templates": [{"name": "P", "children": [
             {"include": "parts/A.json", "param": {"X": "1"}},
             {"include": "parts/A.json", "params": {"X": 1}},
             {"repeat": -1, "node": {"name": "N"}},
             {"repeat": 2, "nodes": {"name": "N"}}]}]})",
         {"/children/0/param: unknown member \"param\" of an include",
          "/children/1/params/X: a parameter's value is a text",
          "/children/2/repeat: \"repeat\" is a whole number",
          "/children/3/nodes: unknown member \"nodes\" of a repeat", "a repeat needs a \"node\" object"}},
        {"an included file that is not a node",
         {{"parts/List.json", R"([{"name": "A"}])"}, {"parts/Bad.json", "{ \"name\": "}},
         R"({"templates": [{"name": "P", "children": [{"include": "parts/List.json"}, {"include": "parts/Bad.json"}]}]})",
         {"parts/List.json at /: an included file holds one node object",
          "parts/Bad.json at /: an included file holds one node object"}},
    };
    for (const Case& c : cases) {
        ScratchDir content;
        LogRecorder quiet;
        Expansion e = Expand(content, c.files, c.layout);
        const std::string all = Joined(e.problems);
        // The fragments are plain substrings, so a case may leave out the start of a location, as
        // "/children/0/param" does.
        for (const std::string& fragment : c.expected)
            EXPECT_NE(all.find(fragment), std::string::npos) << c.what << ": " << fragment << "\n" << all;
    }
}

// End to end: the bundle holds the resolved tree, the loader resolves references made by a stamp,
// and a reference an included file gets wrong fails the pack like any other.
TEST(IncludesTest, PackedLayoutsAreResolvedAndCheckedByTheLoader) {
    ComponentRegistry registry;
    RegisterPackerComponents(registry);
    ScratchDir dir;
    // The reference inside the cell uses the number of the repeat around it: in the second copy
    // "@Grid/Day${i}/On" becomes "@Grid/Day2/On", which resolves because the include renames that
    // copy to Day2.
    WriteAll(dir / "content/ui/parts/Cell.json",
             R"({"name": "Cell", "components": [{"type": "Toggle", "graphic": "@Grid/Day${i}/On"}],
                 "children": [{"name": "On", "components": [{"type": "Image"}]}]})");
    // Cell.json is named from the content folder, not from the folder of Calendar.json, so the
    // pack below is given that root as its last argument.
    WriteAll(dir / "content/ui/Calendar.json",
             R"({"name": "Calendar", "children": [{"name": "Grid", "children": [
        {"repeat": 3, "node": {"include": "ui/parts/Cell.json", "name": "Day${i}"}}]}]})");
    PackResult r = PackLayout(dir / "content/ui/Calendar.json", "", registry, dir / "content");
    ASSERT_TRUE(r.ok) << Joined(r.problems);
    WriteAll(dir / "ui.ab", r.archive);
    AssetBundles assets(registry);
    Bundle ui = assets.Open(dir / "ui.ab");
    TemplatePtr calendar = ui.LoadTemplate("Calendar");
    for (const char* day : {"Grid/Day1", "Grid/Day2", "Grid/Day3"}) {
        Node* cell = calendar->Find(day);
        ASSERT_NE(cell, nullptr) << day;
        // Compares pointers: each toggle must hold the Image of its own cell, not that of a
        // neighbouring copy.
        EXPECT_EQ(cell->GetComponent<Toggle>()->graphic(), cell->Find("On")->GetComponent<Image>()) << day;
    }

    // Overwrites the included file under the same path. The cell now has no children and points at
    // Off, so Calendar.json, left as it was, fails through what it includes.
    WriteAll(dir / "content/ui/parts/Cell.json",
             R"({"name": "Cell", "components": [{"type": "Toggle", "graphic": "@Grid/Day${i}/Off"}]})");
    LogRecorder quiet;
    r = PackLayout(dir / "content/ui/Calendar.json", "", registry, dir / "content");
    EXPECT_FALSE(r.ok);
    // Looking for the second copy shows that the number was filled in before the reference was
    // checked; the text as written, with ${i}, would not match.
    EXPECT_NE(Joined(r.problems).find("no node at \"@Grid/Day2/Off\""), std::string::npos)
        << Joined(r.problems);
}

}  // namespace
}  // namespace ts::packer
