/*
 * Builds node trees from JSON in two passes. Each call of Build or BuildChildren makes a
 * LayoutSession, which walks the JSON recursively, creates nodes and components, and runs each
 * component's Reflect with a JsonFieldReader that supplies the plain values. The components then
 * wait in a list until the tree is complete, when Reflect runs again to turn "@path" strings into
 * object ids. Problems in the data go to the loader's sink with a JSON pointer to the spot, and
 * building continues past them. The JSON must stay alive and unchanged until the call returns.
 */
#include "platform/assets/LayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "platform/log/Log.h"

namespace ts {

// Gives, for example, `ui.json: template "Panel" at /children/0: message`. An empty location is
// shown as "/", and an empty file name as "layout".
std::string LayoutIssue::ToString() const {
    std::string out = file.empty() ? std::string("layout") : file;
    if (!templateName.empty()) out += ": template \"" + templateName + "\"";
    out += " at " + (location.empty() ? std::string("/") : location) + ": " + message;
    return out;
}

// Escapes a member name for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Working in a single
// pass keeps the "~" of a freshly written "~1" from being escaped again.
std::string JsonPointerToken(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

namespace {

// A short description of a JSON value for messages: `"abc"`, `12.5`, `an object`.
std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array of " + std::to_string(j.size());
        default: {
            // The replace handler matters: the default one throws on invalid UTF-8, and then
            // describing a bad value would itself fail.
            std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
            // 37 bytes plus the three dots make exactly 40, the longest text a message shows.
            if (text.size() > 40) text = text.substr(0, 37) + "...";
            return text;
        }
    }
}

// Reads up to `maxCount` numbers of a JSON array; false when it is not such an array.
bool ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, size_t& count) {
    // Size and element types are checked before the first write, so a refused array leaves `out`
    // untouched. Slots beyond `count` keep what the caller put there, which is how callers supply
    // defaults for a missing last number.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (const Json& e : j)
        if (!e.is_number()) return false;
    count = j.size();
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(j[i].get<double>());
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(std::string_view s, Color& out) {
    // Seven characters are "#RRGGBB" and nine add alpha, which otherwise stays 255. For "#FF8000"
    // the loop runs three times and gives 255, 128, 0, 255. `out` is assigned only once every
    // digit has parsed.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

}  // namespace

// One Build call: the issues it raises carry its site; the components it made wait here for the
// second pass, which resolves their references once the whole tree exists.
class LayoutSession {
public:
    // The site and the picture source are held by reference, so both must outlive the session; the
    // loader keeps the session on its own stack for one call.
    LayoutSession(LayoutLoader& loader, const LayoutSite& site, const LayoutLoader::PictureSource& pictures)
        : loader_(loader), site_(site), pictures_(pictures) {}

    void Issue(LayoutIssue::Kind kind, const std::string& pointer, std::string message) {
        LayoutIssue issue;
        issue.kind = kind;
        issue.file = site_.file;
        issue.templateName = site_.templateName;
        issue.location = pointer;
        issue.message = std::move(message);
        loader_.Report(std::move(issue));
    }
    void Error(const std::string& pointer, std::string message) {
        Issue(LayoutIssue::Kind::Error, pointer, std::move(message));
    }
    void UnknownMember(std::string_view owner, const std::string& member, const std::string& pointer) {
        // The key uses the field path without array indices, such as "T.items[].x", so the same
        // stray member in many elements of a list shares one key instead of flooding the log.
        if (!loader_.FirstReportOf(std::string(owner) + "." + member)) return;
        Issue(LayoutIssue::Kind::UnknownMember, pointer,
              "unknown member \"" + member + "\" of " + std::string(owner) + " (ignored)");
    }

    std::unique_ptr<Node> BuildNode(const Json& j, const std::string& pointer);
    void ResolveReferences(Node& root);

    // An empty picture source gives null, which the reader then reports as a missing picture.
    SpritePtr Picture(std::string_view name) { return pictures_ ? pictures_(name) : nullptr; }
    const ComponentRegistry& registry() const { return loader_.registry(); }

private:
    // `component` is owned by its node and `json` points into the caller's document, so neither
    // may go away before ResolveReferences has run.
    struct Pending {
        Component* component;
        const Json* json;
        std::string pointer;
        std::string type;
    };
    void ReadRect(Node& node, const Json& rect, const std::string& pointer);
    void AddComponents(Node& node, const Json& list, const std::string& pointer);

    LayoutLoader& loader_;
    const LayoutSite& site_;
    const LayoutLoader::PictureSource& pictures_;
    std::vector<Pending> pending_;
};

namespace {

// Reads one component's fields from its JSON object, walking the JSON alongside the component's
// Reflect. The first pass sets values and checks shapes; the second only resolves references.
class JsonFieldReader final : public Fields {
public:
    enum class Pass { Values, References };

    JsonFieldReader(LayoutSession& session, Pass pass, std::string type, const Json& object,
                    const std::string& pointer, Node* root)
        : s_(session), pass_(pass), type_(std::move(type)), root_(root) {
        // The bottom frame is the component's own object. "type" counts as claimed from the start
        // because AddComponents has already read it; otherwise every component would report it as
        // unknown.
        frames_.push_back({&object, pointer, "", Scope::Object, {"type"}});
    }

    // After Reflect: members of the component that no field claimed.
    void Finish() {
        // Only the first pass reports, or each stray member would be looked at twice.
        if (pass_ == Pass::Values && !frames_.empty()) ReportUnclaimed(frames_.front());
    }

    void Visit(const char* name, int& v) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        // A double holds every 32-bit integer exactly, so all number forms can share one range
        // check. 3.0 is accepted as 3, and 3.5 is refused.
        double d = 0;
        if (j->is_number_integer() || j->is_number_unsigned()) {
            // The JSON library counts unsigned numbers as integers too. They are read as uint64_t
            // because a value above the int64_t maximum would turn negative and could slip past
            // the range check.
            d = j->is_number_unsigned() ? static_cast<double>(j->get<uint64_t>())
                                        : static_cast<double>(j->get<int64_t>());
        } else if (j->is_number_float()) {
            d = j->get<double>();
            if (d != std::floor(d)) return Expected(ptr, "an integer", *j);
        } else {
            return Expected(ptr, "an integer", *j);
        }
        // Must come before the cast, since converting an out-of-range double to int is undefined
        // behaviour.
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return Expected(ptr, "an integer in the 32-bit range", *j);
        v = static_cast<int>(d);
    }
    void Visit(const char* name, float& v) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        if (!j->is_number()) return Expected(ptr, "a number", *j);
        v = static_cast<float>(j->get<double>());
    }
    void Visit(const char* name, bool& v) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        if (!j->is_boolean()) return Expected(ptr, "true or false", *j);
        v = j->get<bool>();
    }
    void Visit(const char* name, std::string& v) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        if (!j->is_string()) return Expected(ptr, "a string", *j);
        v = j->get<std::string>();
    }
    void Visit(const char* name, Color& v) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        if (j->is_string()) {
            if (!ParseHexColor(j->get_ref<const std::string&>(), v))
                Expected(ptr, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", *j);
            return;
        }
        // The fourth value stays 1 when the array has only three numbers, so [r, g, b] is opaque.
        float c[4] = {1, 1, 1, 1};
        size_t n = 0;
        if (!ReadNumbers(*j, c, 3, 4, n)) return Expected(ptr, "a colour \"#RRGGBBAA\" or [r, g, b, a]", *j);
        v = Color(c[0], c[1], c[2], c[3]);
    }
    void Visit(const char* name, Vec2& v) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        float c[2];
        size_t n = 0;
        if (!ReadNumbers(*j, c, 2, 2, n)) return Expected(ptr, "[x, y]", *j);
        v = Vec2(c[0], c[1]);
    }
    void Visit(const char* name, Vec3& v) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        float c[3] = {0, 0, v.z};  // [x, y] keeps z
        size_t n = 0;
        if (!ReadNumbers(*j, c, 2, 3, n)) return Expected(ptr, "[x, y] or [x, y, z]", *j);
        v = Vec3(c[0], c[1], c[2]);
    }
    void Visit(const char* name, SpritePtr& v) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        // Null or "" clears the picture on purpose, unlike an absent member, which leaves the
        // field's default in place.
        if (j->is_null() || (j->is_string() && j->get_ref<const std::string&>().empty())) {
            v.reset();
            return;
        }
        if (!j->is_string()) return Expected(ptr, "a picture name", *j);
        const std::string& picture = j->get_ref<const std::string&>();
        SpritePtr sprite = s_.Picture(picture);
        // The error adds the place in the layout. The result is stored all the same, so a
        // placeholder replaces the default and a null sprite clears the field.
        if (!sprite || sprite->placeholder) s_.Error(ptr, "picture \"" + picture + "\" is missing");
        v = std::move(sprite);
    }
    void Visit(const char* name, Scalar& v) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        // Filled apart from `v`, so an array or object leaves the field's default whole.
        Scalar out;
        if (j->is_null()) {
            out.kind = Scalar::Kind::None;
        } else if (j->is_boolean()) {
            out.kind = Scalar::Kind::Bool;
            out.boolean = j->get<bool>();
        } else if (j->is_number()) {
            out.kind = Scalar::Kind::Number;
            out.number = j->get<double>();
        } else if (j->is_string()) {
            out.kind = Scalar::Kind::String;
            out.text = j->get<std::string>();
        } else {
            return Expected(ptr, "null, a bool, a number or a string", *j);
        }
        v = std::move(out);
    }
    void VisitRef(const char* name, RefBase& ref, RefResolver resolve) override {
        std::string ptr;
        // Uses Lookup rather than Values because references have work in both passes: the first
        // checks the shape and handles "none", the second finds the target.
        const Json* j = Lookup(name, ptr);
        if (!j) return;
        const bool none = j->is_null() || (j->is_string() && j->get_ref<const std::string&>().empty());
        const bool path = j->is_string() && !none && j->get_ref<const std::string&>()[0] == '@';
        if (pass_ == Pass::Values) {
            if (none)
                ref.Reset();
            else if (!path)
                Expected(ptr, "a reference \"@path\" (or \"\" for none)", *j);
            return;
        }
        // Bad shapes were already reported in the first pass, so the second skips them silently.
        if (!path || !root_) return;
        // The path starts at the root of the resolved tree, not at the component's own node. "@"
        // alone means that root, and "@Panel/Ok" looks up "Panel/Ok" from it.
        const std::string target = j->get<std::string>().substr(1);
        Node* node = target.empty() ? root_ : root_->Find(target);
        if (!node) {
            s_.Error(ptr, "no node at \"@" + target + "\" under \"" + root_->name() + "\"");
            return;
        }
        // The resolver picks from the node the object this field's type wants; null means the node
        // exists but holds nothing suitable.
        Object* object = resolve(node);
        if (!object) {
            std::string_view want = s_.registry().NameOfTarget(resolve);
            s_.Error(ptr, "node \"@" + target + "\" has no " +
                              (want.empty() ? std::string("component of the field's type")
                                            : std::string(want) + " component"));
            return;
        }
        // Only the object's id goes into the reference, not a pointer to it.
        RefAccess::SetId(ref, object->id());
    }
    void VisitEnum(const char* name, int& v, std::initializer_list<std::string_view> names) override {
        std::string ptr;
        const Json* j = Values(name, ptr);
        if (!j) return;
        if (j->is_string()) {
            // The stored value is the position in `names`, so with "Left", "Center", "Right" the
            // text "Center" gives 1. The list in Reflect must therefore follow the numbering of
            // the enum. A number in the JSON is refused, even one in range.
            const std::string& text = j->get_ref<const std::string&>();
            int i = 0;
            for (std::string_view n : names) {
                if (n == text) {
                    v = i;
                    return;
                }
                ++i;
            }
        }
        std::string list;
        for (std::string_view n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        Expected(ptr, "one of " + list, *j);
    }

    // Returning true pushes a frame that LeaveArray must pop; returning false pushes none.
    bool EnterArray(const char* name, size_t& size) override {
        std::string ptr;
        const Json* j = Lookup(name, ptr);
        if (!j) return false;
        if (!j->is_array()) {
            if (pass_ == Pass::Values) Expected(ptr, "an array", *j);
            return false;
        }
        frames_.push_back({j, ptr, ChildPath(name), Scope::Array, {}});
        // In the second pass `size` stays as the caller passed it in.
        if (pass_ == Pass::Values) size = j->size();
        return true;
    }
    void EnterElement(size_t index) override {
        const Frame& array = frames_.back();
        // An index past the end of the JSON array gets a frame with a null value. Lookups inside
        // it find nothing, and LeaveElement still has a frame to pop.
        const Json* e = array.value && index < array.value->size() ? &(*array.value)[index] : nullptr;
        frames_.push_back(
            {e, array.pointer + "/" + std::to_string(index), array.path + "[]", Scope::Element, {}});
    }
    void LeaveElement() override { Pop(); }
    void LeaveArray() override { Pop(); }
    bool EnterRecord(const char* name) override {
        std::string ptr;
        const Json* j = Lookup(name, ptr);
        if (!j) return false;
        if (!j->is_object()) {
            if (pass_ == Pass::Values) Expected(ptr, "an object with the record's fields", *j);
            return false;
        }
        // For a record that is itself an array element `name` is null: Lookup returns the element,
        // and the path stays "items[]" with nothing added.
        frames_.push_back({j, ptr, ChildPath(name), Scope::Object, {}});
        return true;
    }
    void LeaveRecord() override {
        // Has to run before Pop, which discards the list of claimed names. The bottom frame is
        // left to Finish.
        if (pass_ == Pass::Values && frames_.size() > 1) ReportUnclaimed(frames_.back());
        Pop();
    }

private:
    enum class Scope { Object, Array, Element };
    // One level of the walk. `pointer` carries real indices to locate an error, while `path`
    // writes "[]" so that all elements share one name. `claimed` collects the names Reflect asked
    // for at this level.
    struct Frame {
        const Json* value;
        std::string pointer;
        std::string path;  // field path for messages: "_infos[].sprite"
        Scope scope;
        std::vector<std::string> claimed;
    };

    void Pop() {
        // The bottom frame is never removed, so frames_.back() is valid throughout the reader's
        // life.
        if (frames_.size() > 1) frames_.pop_back();
    }
    std::string ChildPath(const char* name) const {
        const std::string& parent = frames_.back().path;
        if (!name) return parent;
        return parent.empty() ? std::string(name) : parent + "." + name;
    }

    // The JSON value for field `name` in the current scope (an array element when `name` is null);
    // null when absent, which keeps the field's default.
    const Json* Lookup(const char* name, std::string& pointer) {
        Frame& f = frames_.back();
        if (!f.value) return nullptr;
        if (!name) {
            // A null name has a meaning only inside an array element, where it stands for the
            // element itself.
            if (f.scope != Scope::Element) return nullptr;
            pointer = f.pointer;
            return f.value;
        }
        if (f.scope != Scope::Object || !f.value->is_object()) return nullptr;
        // Claimed before the value is looked at, so a member of the wrong type gives one
        // "expected" error and is not also reported as unknown.
        f.claimed.emplace_back(name);
        auto it = f.value->find(name);
        if (it == f.value->end()) return nullptr;
        pointer = f.pointer + "/" + JsonPointerToken(name);
        return &*it;
    }
    const Json* Values(const char* name, std::string& pointer) {
        // Makes every plain field return early in the second pass, so values set in the first are
        // not written again.
        if (pass_ != Pass::Values) return nullptr;
        return Lookup(name, pointer);
    }
    void Expected(const std::string& pointer, const std::string& what, const Json& found) {
        s_.Error(pointer, "expected " + what + ", found " + Describe(found) + " (default kept)");
    }
    void ReportUnclaimed(const Frame& f) {
        if (!f.value || !f.value->is_object()) return;
        for (auto it = f.value->begin(); it != f.value->end(); ++it) {
            const std::string& key = it.key();
            if (std::find(f.claimed.begin(), f.claimed.end(), key) != f.claimed.end()) continue;
            // Inside "items[]" a stray "colour" becomes "items[].colour", while the pointer names
            // the exact element, such as "/items/3/colour".
            std::string member = f.path.empty() ? key : f.path + "." + key;
            s_.UnknownMember(type_, member, f.pointer + "/" + JsonPointerToken(key));
        }
    }

    LayoutSession& s_;
    Pass pass_;
    std::string type_;
    Node* root_;
    std::vector<Frame> frames_;
};

}  // namespace

// Builds one node and, by recursion, everything below it. Null comes back only for a value that is
// not an object; other mistakes are reported and the node is kept. References are still unset on
// return.
std::unique_ptr<Node> LayoutSession::BuildNode(const Json& j, const std::string& pointer) {
    if (!j.is_object()) {
        Error(pointer, "expected a node object, found " + Describe(j) + " (skipped)");
        return nullptr;
    }
    // The name is read ahead of the other members because the Node constructor takes it; the loop
    // below therefore skips "name".
    std::string name = "Node";
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get_ref<const std::string&>().empty())
        Error(pointer + "/name", "a node needs a non-empty \"name\" string; called \"Node\"");
    else
        name = nameIt->get<std::string>();

    auto node = std::make_unique<Node>(std::move(name));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        const std::string ptr = pointer + "/" + JsonPointerToken(key);
        if (key == "name") {
            continue;
        } else if (key == "active") {
            if (value.is_boolean())
                node->SetActive(value.get<bool>());
            else
                Error(ptr, "expected true or false, found " + Describe(value) + " (stays active)");
        } else if (key == "rect") {
            ReadRect(*node, value, ptr);
        } else if (key == "flipInRightToLeft") {
            if (value.is_boolean())
                node->SetFlipsInRightToLeft(value.get<bool>());
            else
                Error(ptr, "expected true or false, found " + Describe(value) + " (not flipped)");
        } else if (key == "direction") {
            // "ltr" keeps a subtree's geometry in a right-to-left language; "rtl" forces mirroring.
            if (value == "ltr")
                node->SetDirection(LayoutDirection::LeftToRight);
            else if (value == "rtl")
                node->SetDirection(LayoutDirection::RightToLeft);
            else if (value != "inherit")
                Error(ptr,
                      "expected \"ltr\", \"rtl\" or \"inherit\", found " + Describe(value) + " (inherits)");
        } else if (key == "components") {
            AddComponents(*node, value, ptr);
        } else if (key == "children") {
            if (!value.is_array()) {
                Error(ptr, "expected an array of nodes, found " + Describe(value));
                // Gives up only this node's children; its remaining members are still read.
                continue;
            }
            // The pointer uses the index in the JSON array, so a skipped child does not shift the
            // positions reported for the ones after it.
            for (size_t i = 0; i < value.size(); ++i)
                if (auto child = BuildNode(value[i], ptr + "/" + std::to_string(i)))
                    node->AddChild(std::move(child));
        } else {
            UnknownMember("node", key, ptr);
        }
    }
    return node;
}

void LayoutSession::ReadRect(Node& node, const Json& rect, const std::string& pointer) {
    if (!rect.is_object()) {
        Error(pointer, "expected an object with pos, size, pivot, scale, rot; found " + Describe(rect));
        return;
    }
    // Members are handled one by one: an absent or malformed one leaves that property of the node
    // as it was, and the others still apply.
    for (auto it = rect.begin(); it != rect.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        const std::string ptr = pointer + "/" + JsonPointerToken(key);
        // Presets z to 0, so "pos": [10, 20] gives (10, 20, 0).
        float c[3] = {0, 0, 0};
        size_t n = 0;
        if (key == "pos") {
            if (ReadNumbers(v, c, 2, 3, n))
                node.SetLocalPosition({c[0], c[1], c[2]});
            else
                Error(ptr, "expected [x, y] or [x, y, z], found " + Describe(v));
        } else if (key == "size") {
            if (ReadNumbers(v, c, 2, 2, n))
                node.SetSize({c[0], c[1]});
            else
                Error(ptr, "expected [w, h], found " + Describe(v));
        } else if (key == "pivot") {
            if (ReadNumbers(v, c, 2, 2, n))
                node.SetPivot({c[0], c[1]});
            else
                Error(ptr, "expected [px, py], found " + Describe(v));
        } else if (key == "scale") {
            // A two-number scale needs z to be 1, since the preset 0 would flatten the node: [2,
            // 2] gives (2, 2, 1).
            c[2] = 1;
            if (ReadNumbers(v, c, 2, 3, n))
                node.SetLocalScale({c[0], c[1], c[2]});
            else
                Error(ptr, "expected [sx, sy] or [sx, sy, sz], found " + Describe(v));
        } else if (key == "rot") {
            // A single number turns the node about z, so 90 gives (0, 0, 90). An array must hold
            // all three angles.
            if (v.is_number())
                node.SetLocalEuler({0, 0, static_cast<float>(v.get<double>())});
            else if (ReadNumbers(v, c, 3, 3, n))
                node.SetLocalEuler({c[0], c[1], c[2]});
            else
                Error(ptr, "expected degrees z or [x, y, z], found " + Describe(v));
        } else {
            UnknownMember("rect", key, ptr);
        }
    }
}

void LayoutSession::AddComponents(Node& node, const Json& list, const std::string& pointer) {
    if (!list.is_array()) {
        Error(pointer, "expected an array of components, found " + Describe(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        const std::string ptr = pointer + "/" + std::to_string(i);
        auto typeIt = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || typeIt == c.end() || !typeIt->is_string()) {
            Error(ptr,
                  "a component is an object with a \"type\" string; found " + Describe(c) + " (skipped)");
            continue;
        }
        const std::string& type = typeIt->get_ref<const std::string&>();
        std::unique_ptr<Component> component = registry().Create(type);
        if (!component) {
            Issue(LayoutIssue::Kind::UnknownComponent, ptr + "/type",
                  "unknown component type \"" + type + "\" (skipped)");
            continue;
        }
        // The node takes ownership here, before the fields are read, so `raw` stays usable for the
        // second pass for as long as the node keeps the component.
        Component* raw = node.AddComponent(std::move(component));
        // An exception from one component's Reflect is held here: that component keeps the fields
        // read so far, and the rest of the tree is still built.
        try {
            JsonFieldReader reader(*this, JsonFieldReader::Pass::Values, type, c, ptr, nullptr);
            raw->Reflect(reader);
            reader.Finish();
        } catch (const std::exception& e) {
            Error(ptr, "reading the fields of " + type + " failed: " + e.what());
        } catch (...) {
            Error(ptr, "reading the fields of " + type + " failed");
        }
        // Queued even when reading its values failed, so its references still get their chance.
        pending_.push_back({raw, &c, ptr, type});
    }
}

void LayoutSession::ResolveReferences(Node& root) {
    // Runs once all nodes exist, so a reference may point to a node that comes later in the JSON
    // than the component holding it.
    for (const Pending& p : pending_) {
        try {
            JsonFieldReader reader(*this, JsonFieldReader::Pass::References, p.type, *p.json, p.pointer,
                                   &root);
            p.component->Reflect(reader);
        } catch (const std::exception& e) {
            Error(p.pointer, "resolving the references of " + p.type + " failed: " + e.what());
        } catch (...) {
            Error(p.pointer, "resolving the references of " + p.type + " failed");
        }
    }
    // Drops the pointers into the caller's JSON, which may be freed after the call.
    pending_.clear();
}

LayoutLoader::LayoutLoader(const ComponentRegistry& registry)
    : registry_(registry), sink_([](const LayoutIssue& issue) { LogWarning(issue.ToString()); }) {}

void LayoutLoader::Report(LayoutIssue issue) {
    // Counted even when no sink is set, so the total does not depend on whether anyone listens.
    ++issueCount_;
    if (sink_) sink_(issue);
}

std::unique_ptr<Node> LayoutLoader::Build(const Json& node, const LayoutSite& site,
                                          const PictureSource& pictures) {
    // Each call has its own session, so the list of waiting components never mixes two layouts.
    LayoutSession session(*this, site, pictures);
    try {
        std::unique_ptr<Node> root = session.BuildNode(node, site.pointer);
        // Null here means the JSON was not an object, which BuildNode has already reported.
        if (root) session.ResolveReferences(*root);
        return root;
    } catch (const std::exception& e) {
        session.Error(site.pointer, std::string("layout could not be built: ") + e.what());
    } catch (...) {
        session.Error(site.pointer, "layout could not be built");
    }
    // Reached only after an exception; the unfinished tree has been freed by its unique_ptr.
    // Ordinary data errors do not lead here, since they still return a tree.
    return nullptr;
}

size_t LayoutLoader::BuildChildren(Node& container, const Json& roots, const LayoutSite& site,
                                   const PictureSource& pictures) {
    LayoutSession session(*this, site, pictures);
    if (!roots.is_array()) {
        session.Error(site.pointer, "expected an array of nodes, found " + Describe(roots));
        return 0;
    }
    size_t added = 0;
    try {
        for (size_t i = 0; i < roots.size(); ++i) {
            if (auto child = session.BuildNode(roots[i], site.pointer + "/" + std::to_string(i))) {
                // Attached before references are resolved, so that paths starting at the container
                // can reach all the new roots as well as the children it already had.
                container.AddChild(std::move(child));
                ++added;
            }
        }
        // "@" names the container here, not the root that holds the component, so "@A/B" is looked
        // up from the container.
        session.ResolveReferences(container);
    } catch (const std::exception& e) {
        session.Error(site.pointer, std::string("layout could not be built: ") + e.what());
    } catch (...) {
        session.Error(site.pointer, "layout could not be built");
    }
    // Skipped entries are not counted. After an exception the children already attached stay in
    // the container and are included.
    return added;
}

}  // namespace ts
