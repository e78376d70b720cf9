// Instantiate copies every component with Clone(). A field that a layout sets must arrive in the copy:
// every registered component type is filled with a value other than its default in every reflected
// field, cloned, and read back through Reflect.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

// Where a visitor is in the fields: "count", "cells[1].size".
class FieldPath : public Fields {
protected:
    // Joins the open parts and then the name. Inside element 1 of a top-level list `cells` the
    // stack holds "cells" and "[1]", so the name "size" gives "cells[1].size". A null name yields
    // the joined stack alone, which names the element itself.
    std::string Path(const char* name) const {
        std::string path;
        for (const std::string& part : stack_) path += part;
        if (name) path += (path.empty() ? "" : ".") + std::string(name);
        return path;
    }
    // Resize runs before the count is recorded and before any element is visited. Since `size` is
    // a reference, a filler can change the length here while a reader leaves it alone. The count
    // goes out under the list's path plus '#', so a list that lost elements differs even when the
    // remaining ones match.
    bool EnterArray(const char* name, size_t& size) override {
        Resize(size);
        stack_.push_back(Path(name));
        Leaf(stack_.back() + "#", std::to_string(size));
        return true;
    }
    void EnterElement(size_t index) override { stack_.push_back("[" + std::to_string(index) + "]"); }
    void LeaveElement() override { stack_.pop_back(); }
    void LeaveArray() override { stack_.pop_back(); }
    bool EnterRecord(const char* name) override {
        stack_.push_back(Path(name) + ".");
        return true;
    }
    void LeaveRecord() override { stack_.pop_back(); }

    virtual void Resize(size_t&) {}
    // Does nothing here, so a filling visitor drops the counts that EnterArray reports; ReadFields
    // overrides it to keep them.
    virtual void Leaf(const std::string&, const std::string&) {}

private:
    std::vector<std::string> stack_;
};

// Sets every field to a value its type does not start with: numbers from a counter, flipped flags,
// the next enumerator, two elements in every list, and references to objects of the wanted type on
// `targets`.
class FillFields : public FieldPath {
public:
    // `targets` is not owned. It must outlive this visitor and already hold its objects when the
    // filling starts.
    explicit FillFields(Node* targets) : targets_(targets) {}
    // Paths of references for which no target was found. They are collected rather than failed on
    // the spot, so one run names them all.
    std::vector<std::string> unresolved;

    // The counter is shared by most of the overloads, so two int fields get different numbers
    // (1000, then 1001) and a Clone that swaps them is noticed.
    void Visit(const char*, int& v) override { v = 1000 + next_++; }
    void Visit(const char*, float& v) override { v = 1000.5f + static_cast<float>(next_++); }
    void Visit(const char*, bool& v) override { v = !v; }
    void Visit(const char*, std::string& v) override { v = "text " + std::to_string(next_++); }
    // The remainder keeps x between 0 and 0.49, so every channel stays within 0 to 1 and the four
    // differ from each other. A counter of 57 gives x = 0.07 and the colour 0.37, 0.27, 0.17,
    // 0.47.
    void Visit(const char*, Color& v) override {
        const float x = static_cast<float>(next_++ % 50) / 100.f;
        v = {0.3f + x, 0.2f + x, 0.1f + x, 0.4f + x};
    }
    void Visit(const char*, Vec2& v) override { v = {1000.f + static_cast<float>(next_++), -3}; }
    void Visit(const char*, Vec3& v) override { v = {1000.f + static_cast<float>(next_++), -3, 7}; }
    // An empty sprite is enough, because ReadFields compares the address: the copy has to share
    // this very object.
    void Visit(const char*, SpritePtr& v) override { v = std::make_shared<Sprite>(); }
    void Visit(const char*, Scalar& v) override {
        v.kind = Scalar::Kind::Number;
        v.number = 1000 + next_++;
    }
    // The resolver looks on `targets_` for an object to refer to. Without a resolver or a match
    // the reference keeps its old value and its path is noted.
    void VisitRef(const char* name, RefBase& ref, RefResolver resolve) override {
        Object* target = resolve ? resolve(targets_) : nullptr;
        if (!target) {
            unresolved.push_back(Path(name));
            return;
        }
        RefAccess::SetId(ref, target->id());
    }
    void VisitEnum(const char*, int& v, std::initializer_list<std::string_view> names) override {
        // Wraps after the last name: with three names, 2 becomes 0. An enum with a single name has
        // no other value and stays as it is.
        if (names.size() > 1) v = (v + 1) % static_cast<int>(names.size());
    }

private:
    // Two elements, so that a copy which keeps only the first one, or repeats it, is told from a
    // full copy.
    void Resize(size_t& size) override { size = 2; }
    Node* targets_;
    int next_ = 0;
};

// Reads every field as text, by path.
class ReadFields : public FieldPath {
public:
    std::map<std::string, std::string> values;

    void Visit(const char* n, int& v) override { Leaf(Path(n), std::to_string(v)); }
    void Visit(const char* n, float& v) override { Leaf(Path(n), std::to_string(v)); }
    void Visit(const char* n, bool& v) override { Leaf(Path(n), v ? "true" : "false"); }
    void Visit(const char* n, std::string& v) override { Leaf(Path(n), '"' + v + '"'); }
    void Visit(const char* n, Color& v) override {
        Leaf(Path(n), std::to_string(v.r) + "," + std::to_string(v.g) + "," + std::to_string(v.b) + "," +
                          std::to_string(v.a));
    }
    void Visit(const char* n, Vec2& v) override {
        Leaf(Path(n), std::to_string(v.x) + "," + std::to_string(v.y));
    }
    void Visit(const char* n, Vec3& v) override {
        Leaf(Path(n), std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z));
    }
    void Visit(const char* n, SpritePtr& v) override {
        // The address is part of the text, so an equal but separate sprite counts as a difference.
        Leaf(Path(n), v ? "sprite@" + std::to_string(reinterpret_cast<uintptr_t>(v.get())) : "none");
    }
    void Visit(const char* n, Scalar& v) override {
        Leaf(Path(n), std::to_string(static_cast<int>(v.kind)) + ":" + std::to_string(v.number) + v.text);
    }
    void VisitRef(const char* n, RefBase& ref, RefResolver) override {
        // A reference whose object cannot be reached reads as "none", whatever id it holds.
        Leaf(Path(n), ref.object() ? "object " + std::to_string(ref.id().index) : "none");
    }
    void VisitEnum(const char* n, int& v, std::initializer_list<std::string_view>) override {
        Leaf(Path(n), "enum " + std::to_string(v));
    }

private:
    // Every overload above and the list counts end here. A path visited twice keeps its last
    // value.
    void Leaf(const std::string& path, const std::string& value) override { values[path] = value; }
};

// Returns a snapshot of plain text, so the defaults stay valid after the same component has been
// filled.
std::map<std::string, std::string> Read(Component& c) {
    ReadFields read;
    c.Reflect(read);
    return read.values;
}

TEST(CloneTest, EveryRegisteredComponentKeepsEveryReflectedFieldInItsCopy) {
    ComponentRegistry registry;
    RegisterGameComponents(registry);
    testing::TestGame game;
    // One object of every type, under an inactive node, as what the references point at.
    Node* targets = game.root()->CreateChild("Targets");
    targets->SetActive(false);
    // All types are added before the first fill, because a component may refer to a type that
    // comes later in the registry.
    for (const std::string& name : registry.Names()) targets->AddComponent(registry.Create(name));

    // With no names the loop below would pass without checking anything.
    ASSERT_FALSE(registry.Names().empty());
    for (const std::string& name : registry.Names()) {
        SCOPED_TRACE(name);
        std::unique_ptr<Component> original = registry.Create(name);
        const std::map<std::string, std::string> defaults = Read(*original);
        FillFields fill(targets);
        original->Reflect(fill);
        EXPECT_TRUE(fill.unresolved.empty()) << "no target for " << ::testing::PrintToString(fill.unresolved);
        const std::map<std::string, std::string> filled = Read(*original);
        for (const auto& [path, value] : filled) {
            auto it = defaults.find(path);
            // Elements that the fill added have no default to compare with. Counts are exempt
            // because a list that starts with two elements rightly keeps its "2".
            if (it != defaults.end() && path.back() != '#') {
                EXPECT_NE(it->second, value) << path << " could not be given a value of its own";
            }
        }

        std::unique_ptr<Component> copy = original->Clone();
        ASSERT_TRUE(copy);
        const std::map<std::string, std::string> copied = Read(*copy);
        // Walks the filled fields, counts included, so a field missing from the copy is reported
        // by its path.
        for (const auto& [path, value] : filled) {
            auto it = copied.find(path);
            ASSERT_NE(it, copied.end()) << path << " is missing from the copy";
            EXPECT_EQ(it->second, value) << path << " is not copied";
        }
    }
}

}  // namespace
}  // namespace ts
