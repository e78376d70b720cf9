/*
 * Resolves include and repeat forms by a recursive walk that copies the JSON into a new tree.
 * ExpandLayout starts the walk for each template; Node copies an object, Children and Repeat fill
 * its child list, and Include reads another file and goes back into Node with that file's tree.
 * Parameters and the Site are passed down by const reference, so a nested value never leaks to
 * siblings. Only the Expansion is shared: problems collect there while the walk goes on, so one
 * run can report several mistakes.
 */
#include "tools/packer/Includes.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/assets/LayoutLoader.h"

namespace ts::packer {

namespace fs = std::filesystem;

namespace {

// More copies than this is a typo, not a layout.
constexpr long long kMaxRepeat = 10000;

using Params = std::map<std::string, std::string>;

// Where a piece of JSON comes from: the file it is written in and the includes that led there.
struct Site {
    std::string file;                // as messages name it: the layout, or a path under content/
    std::vector<std::string> chain;  // "layout template \"X\"", then each included path in turn
};

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

// Holds `out_` by reference, so the Expansion must outlive this object; ExpandLayout keeps both as
// locals.
class Expander {
public:
    Expander(fs::path root, Expansion& out) : root_(std::move(root)), out_(out) {}

    // `pointer` is the location in `site.file` as written, not in the result, so messages still
    // lead to the right text after lists have grown.
    Json Node(const Json& node, const Params& params, const Site& site, const std::string& pointer) {
        if (node.is_object() && node.contains("include")) return Include(node, params, site, pointer);
        if (!node.is_object()) return Substituted(node, params, site, pointer);
        Json result = Json::object();
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string at = pointer + "/" + JsonPointerToken(it.key());
            // Forms are resolved only inside a "children" array. An object with an "include"
            // member elsewhere, say in a component, is plain data and only has its strings
            // substituted.
            if (it.key() == "children" && it.value().is_array())
                result[it.key()] = Children(it.value(), params, site, at);
            else
                result[it.key()] = Substituted(it.value(), params, site, at);
        }
        return result;
    }

private:
    void Problem(const Site& site, const std::string& pointer, const std::string& message) {
        std::string line = site.file + " at " + (pointer.empty() ? "/" : pointer) + ": " + message;
        // The chain starts with the template's label, so a size of 1 means no include was entered
        // and there is nothing to add.
        if (site.chain.size() > 1) line += " (include chain: " + Joined(site.chain, " -> ") + ")";
        out_.problems.push_back(std::move(line));
    }

    Json Children(const Json& list, const Params& params, const Site& site, const std::string& pointer) {
        Json result = Json::array();
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            // Counts entries as written: after a repeat of 3 at index 0, the next entry lands at
            // index 3 of `result` but is still reported as index 1.
            const std::string at = pointer + "/" + std::to_string(i);
            if (entry.is_object() && entry.contains("repeat"))
                Repeat(entry, params, site, at, result);
            else
                result.push_back(Node(entry, params, site, at));
        }
        return result;
    }

    void Repeat(const Json& form, const Params& params, const Site& site, const std::string& pointer,
                Json& into) {
        out_.changed = true;
        bool ok = true;
        for (auto it = form.begin(); it != form.end(); ++it) {
            if (it.key() != "repeat" && it.key() != "node") {
                Problem(site, pointer + "/" + JsonPointerToken(it.key()),
                        "unknown member \"" + it.key() + "\" of a repeat (it takes \"repeat\" and \"node\")");
                ok = false;
            }
        }
        const Json& count = form["repeat"];
        // The type test must come first, since reading a number from a text would throw. 2.5 and
        // "3" are refused; 0 is accepted and yields no nodes.
        if (!count.is_number_integer() || count.get<long long>() < 0 || count.get<long long>() > kMaxRepeat) {
            Problem(site, pointer + "/repeat",
                    "\"repeat\" is a whole number from 0 to " + std::to_string(kMaxRepeat));
            ok = false;
        }
        auto node = form.find("node");
        if (node == form.end() || !node->is_object()) {
            Problem(site, pointer, "a repeat needs a \"node\" object to copy");
            ok = false;
        }
        if (!ok) return;
        const long long n = count.get<long long>();
        for (long long i = 1; i <= n; ++i) {
            // Each copy starts from the outer parameters, so an inner repeat hides the outer "i"
            // only within its own node. With a count of 2 the copies see i = 1, i0 = 0 and then i
            // = 2, i0 = 1.
            Params numbered = params;
            numbered["i"] = std::to_string(i);
            numbered["i0"] = std::to_string(i - 1);
            // The copies share the pointer of the one written node, so a mistake inside it is
            // reported once per copy.
            into.push_back(Node(*node, numbered, site, pointer + "/node"));
        }
    }

    // Sorts the members into overrides and parameters, settles the path, reads the file, expands
    // its tree and lays the overrides on top. A failure returns a null Json in the node's place,
    // together with a recorded problem.
    Json Include(const Json& form, const Params& params, const Site& site, const std::string& pointer) {
        out_.changed = true;
        Params merged = params;
        Json overrides = Json::object();
        bool ok = true;
        for (auto it = form.begin(); it != form.end(); ++it) {
            const std::string& key = it.key();
            const std::string at = pointer + "/" + JsonPointerToken(key);
            if (key == "name" || key == "active" || key == "rect") {
                // These texts stand in the including file, so they are resolved with its
                // parameters; the values under "params" do not apply to them.
                overrides[key] = Substituted(it.value(), params, site, at);
            } else if (key == "params") {
                if (!it.value().is_object()) {
                    Problem(site, at, "\"params\" is an object of texts");
                    ok = false;
                    continue;
                }
                for (auto p = it.value().begin(); p != it.value().end(); ++p) {
                    if (!p.value().is_string()) {
                        Problem(site, at + "/" + JsonPointerToken(p.key()), "a parameter's value is a text");
                        ok = false;
                        continue;
                    }
                    // Resolved against `params`, not `merged`, so entries cannot see each other
                    // and their order does not matter. With KEY = "A" outside, "KEY": "${KEY}1"
                    // hands "A1" to the included file.
                    merged[p.key()] =
                        Substituted(p.value(), params, site, at + "/" + JsonPointerToken(p.key()))
                            .get<std::string>();
                }
            } else if (key != "include") {
                Problem(site, at,
                        "unknown member \"" + key +
                            "\" of an include (it takes \"include\", \"name\", \"active\", \"rect\", "
                            "\"params\")");
                ok = false;
            }
        }
        const Json path = Substituted(form["include"], params, site, pointer + "/include");
        // A path that is not a text becomes empty here and is refused by the test below.
        const std::string relative = path.is_string() ? path.get<std::string>() : std::string();
        const fs::path p(relative);
        bool climbs = false;
        for (const fs::path& part : p) climbs = climbs || part == "..";
        if (relative.empty() || p.is_absolute() || climbs) {
            Problem(site, pointer + "/include",
                    "\"include\" is a path under the content folder, not " + path.dump());
            return Json();
        }
        // Tested after the path so that a bad member and a bad path are both reported, but before
        // any file is opened.
        if (!ok) return Json();

        Site inner{relative, site.chain};
        inner.chain.push_back(relative);
        // Compares the new path with the earlier ones, stopping one short to leave itself out. If
        // a.json includes b.json and that includes a.json, the chain is label, a.json, b.json,
        // a.json, and index 1 matches; without this the recursion would not end.
        for (size_t i = 0; i + 1 < inner.chain.size(); ++i) {
            if (inner.chain[i] == relative) {
                Problem(Site{site.file, inner.chain}, pointer + "/include", "circular include");
                return Json();
            }
        }
        std::string text;
        if (!Read(root_ / p, text)) {
            Problem(Site{site.file, inner.chain}, pointer + "/include",
                    relative + " is missing or unreadable");
            return Json();
        }
        const Json included = ParseJson(text, relative);
        if (!included.is_object()) {
            Problem(inner, "", "an included file holds one node object");
            return Json();
        }
        // The pointer starts again at the root because messages from here on name the included
        // file.
        Json result = Node(included, merged, inner, "");
        // Applied after the expansion, so an override also wins over one set by an include at the
        // file's own root. A "rect" is replaced whole, not merged.
        if (result.is_object())
            for (auto it = overrides.begin(); it != overrides.end(); ++it) result[it.key()] = it.value();
        return result;
    }

    // `value` with every "${KEY}" in its strings replaced; a key with no value is a problem.
    Json Substituted(const Json& value, const Params& params, const Site& site, const std::string& pointer) {
        if (value.is_string()) return Substituted(value.get_ref<const std::string&>(), params, site, pointer);
        if (value.is_array()) {
            Json result = Json::array();
            for (size_t i = 0; i < value.size(); ++i)
                result.push_back(Substituted(value[i], params, site, pointer + "/" + std::to_string(i)));
            return result;
        }
        if (value.is_object()) {
            Json result = Json::object();
            for (auto it = value.begin(); it != value.end(); ++it)
                result[it.key()] =
                    Substituted(it.value(), params, site, pointer + "/" + JsonPointerToken(it.key()));
            return result;
        }
        return value;
    }

    // Inserted text goes straight to `out` and is not scanned again, so a "${...}" inside a
    // parameter's value stays as it is. With i = "3", "Row${i}!" is built from "Row", "3" and the
    // rest, "!".
    Json Substituted(const std::string& s, const Params& params, const Site& site,
                     const std::string& pointer) {
        std::string out;
        size_t from = 0;
        for (;;) {
            const size_t open = s.find("${", from);
            // Without a further "${", `close` becomes npos as well and ends the loop. An opening
            // that has no "}" also ends it and stays in the text without a problem.
            const size_t close = open == std::string::npos ? open : s.find('}', open + 2);
            if (close == std::string::npos) break;
            out.append(s, from, open - from);
            const std::string key = s.substr(open + 2, close - open - 2);
            if (auto found = params.find(key); found != params.end()) {
                out += found->second;
            } else {
                Problem(site, pointer, "unknown parameter \"${" + key + "}\"");
                out.append(s, open, close + 1 - open);
            }
            from = close + 1;
        }
        out.append(s, from, std::string::npos);
        return Json(std::move(out));
    }

    static bool Read(const fs::path& path, std::string& out) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return false;
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::ostringstream ss;
        ss << in.rdbuf();
        out = std::move(ss).str();
        return !in.bad();
    }

    fs::path root_;
    Expansion& out_;
};

}  // namespace

Expansion ExpandLayout(const Json& doc, const std::string& file, const fs::path& contentRoot) {
    Expansion out;
    auto list = doc.is_object() ? doc.find("templates") : doc.end();
    if (list == doc.end() || !list->is_array()) {
        out.doc = doc;
        return out;
    }
    Expander expander(contentRoot, out);
    Json templates = Json::array();
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& t = (*list)[i];
        std::string label = file;
        if (t.is_object()) {
            const auto name = t.find("name");
            const auto include = t.find("include");
            if (name != t.end() && name->is_string())
                label += " template \"" + name->get<std::string>() + "\"";
            else if (include != t.end() && include->is_string())
                label += " template from " + include->get<std::string>();
        }
        // A template starts with no parameters, so a complete "${KEY}" outside any include or
        // repeat is a problem.
        templates.push_back(expander.Node(t, {}, Site{file, {label}}, "/templates/" + std::to_string(i)));
    }
    // Copying the whole document first keeps its other top-level members.
    out.doc = doc;
    out.doc["templates"] = std::move(templates);
    return out;
}

}  // namespace ts::packer
