// Listener lists changed while they run, and handlers wired in layouts.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace ts {
namespace {

using uitest::LogLines;
using uitest::Stage;

// Exercises the two ways of attaching behaviour to an Event: listeners added from code, whose list
// may change in the middle of a dispatch, and persistent handlers, which are data naming a target
// node plus either an action or a component type and method. The Event tests log calls as letters
// or a sum and compare successive dispatches. The handler tests fire real Button and Toggle events
// on a Stage, with Panel as the receiving component. A type name is only found while a PanelLookup
// is installed, so the tests that call Panel methods create one before the event fires.
TEST(EventTest, ListenersMayChangeTheListWhileItRuns) {
    struct Case {
        const char* what;
        // What listener A does when it runs (only in the first dispatch); ids are of A, B, C.
        std::function<void(Event<>&, ListenerId a, ListenerId b, ListenerId c, std::string& calls)> a;
        // Letters logged by the first dispatch, in call order. In the nested case it is AABCBC:
        // the outer A starts an inner dispatch that runs A, B and C, and then the outer one
        // carries on with B and C.
        const char* first;
        // Letters of a second dispatch, in which A only logs itself, so this shows the list that
        // the first dispatch left behind.
        const char* second;
    };
    const Case cases[] = {
        {"A removes itself",
         [](Event<>& e, ListenerId a, ListenerId, ListenerId, std::string&) { e.RemoveListener(a); }, "ABC",
         "BC"},
        {"A removes a later listener, which does not run",
         [](Event<>& e, ListenerId, ListenerId b, ListenerId, std::string&) { e.RemoveListener(b); }, "AC",
         "AC"},
        {"A adds a listener, which runs from the next dispatch",
         [](Event<>& e, ListenerId, ListenerId, ListenerId, std::string& calls) {
             // D refers to the test's own string through the reference parameter, so it can still
             // write there in the second dispatch, after this lambda has returned. A acts only
             // once, so a single D is added.
             e.AddListener([&calls] { calls += 'D'; });
         },
         "ABC", "ABCD"},
        {"A adds one and removes it again",
         [](Event<>& e, ListenerId, ListenerId, ListenerId, std::string& calls) {
             // The id must be usable at once, although the new listener has not taken part in any
             // dispatch yet.
             e.RemoveListener(e.AddListener([&calls] { calls += 'D'; }));
         },
         "ABC", "ABC"},
        {"A clears the list",
         [](Event<>& e, ListenerId, ListenerId, ListenerId, std::string&) { e.RemoveAllListeners(); }, "A",
         ""},
        {"A dispatches the same event again",
         [](Event<>& e, ListenerId, ListenerId, ListenerId, std::string&) { e.Invoke(); }, "AABCBC", "ABC"},
        {"A throws",
         [](Event<>&, ListenerId, ListenerId, ListenerId, std::string&) { throw std::runtime_error("x"); },
         "ABC", "ABC"},
    };
    for (const auto& c : cases) {
        LogLines logs;
        Event<> e;
        std::string calls;
        bool firstRun = true;
        // Declared before the listeners are added because A captures them by reference: b and cc
        // get their values after A is registered but before it first runs.
        ListenerId a = 0, b = 0, cc = 0;
        a = e.AddListener([&] {
            calls += 'A';
            if (!firstRun) return;
            // Must be cleared before the action runs. The action may dispatch the same event
            // again, and the inner A would otherwise repeat it without end.
            firstRun = false;
            c.a(e, a, b, cc, calls);
        });
        b = e.AddListener([&] { calls += 'B'; });
        cc = e.AddListener([&] { calls += 'C'; });
        // There is no try block here, so the throwing case also requires that the exception stays
        // inside Invoke and that B and C still run.
        e.Invoke();
        EXPECT_EQ(calls, c.first) << c.what;
        calls.clear();
        e.Invoke();
        EXPECT_EQ(calls, c.second) << c.what;
    }
}

TEST(EventTest, RemovingAnUnknownListenerIsHarmless) {
    Event<int> e;
    int sum = 0;
    ListenerId id = e.AddListener([&](int v) { sum += v; });
    // The list holds a single listener, so id + 100 matches nothing; the result tells whether
    // something was removed.
    EXPECT_FALSE(e.RemoveListener(id + 100));
    e.Invoke(2);
    EXPECT_TRUE(e.RemoveListener(id));
    // An id is spent after its first removal. The later Invoke(5) then reaches nobody and the sum
    // stays at 2.
    EXPECT_FALSE(e.RemoveListener(id));
    e.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(e.listenerCount(), 0u);
}

// --- persistent handlers ---------------------------------------------------------------------

// A game component with one layout method.
class Panel : public Cloneable<Panel> {
public:
    std::string calls;
    // Returning false means the method name is unknown here; the "OnStop" case relies on that
    // being logged as a failure.
    bool Invoke(std::string_view method, const Scalar& arg) override {
        if (method != "OnStart") return false;
        // The argument's kind becomes part of the text, so tests see both which call came and what
        // it carried: no argument gives "()", true gives "(true)", and 3.0 is cut to an int and
        // gives "(3)".
        calls += arg.kind == Scalar::Kind::None     ? "()"
                 : arg.kind == Scalar::Kind::Bool   ? (arg.boolean ? "(true)" : "(false)")
                 : arg.kind == Scalar::Kind::Number ? "(" + std::to_string(static_cast<int>(arg.number)) + ")"
                                                    : "(" + arg.text + ")";
        return true;
    }
};

// Installs a lookup that knows the one type above, as the component registry would.
struct PanelLookup {
    PanelLookup() {
        // Yields null both for a type name other than "Panel" and for a node that has no Panel.
        SetComponentLookup([](Node* n, std::string_view type) -> Component* {
            return type == "Panel" ? n->GetComponent<Panel>() : nullptr;
        });
    }
    // Clears the lookup instead of restoring an earlier one, so two of these must not overlap.
    ~PanelLookup() { SetComponentLookup(nullptr); }
};

Scalar Bool(bool v) {
    Scalar s;
    s.kind = Scalar::Kind::Bool;
    s.boolean = v;
    return s;
}

Scalar Number(double v) {
    Scalar s;
    s.kind = Scalar::Kind::Number;
    s.number = v;
    return s;
}

TEST(PersistentHandlerTest, ButtonHandlersRunInOrderAndFailuresAreLoggedAndSkipped) {
    struct Case {
        const char* what;
        // A function rather than a ready handler, because the nodes it points at are created anew
        // for each case.
        std::function<PersistentHandler(Node* target, Node* gone)> handler;
        bool lookup;
        const char* panelCalls;  // what the panel saw
        bool targetActive;
        const char* log1;  // pieces of the expected log line, or empty when none is expected
        const char* log2;
    };
    const Case cases[] = {
        {"SetActive false",
         [](Node* t, Node*) {
             // The panel is still expected to get the "(9)" call that follows, so a target that
             // has just been switched off keeps receiving method calls.
             return PersistentHandler{t, "SetActive", "", "", Bool(false)};
         },
         true, "", false, "", ""},
        {"a method without argument",
         [](Node* t, Node*) {
             return PersistentHandler{t, "", "Panel", "OnStart", {}};
         },
         true, "()", true, "", ""},
        {"a method with an argument",
         [](Node* t, Node*) {
             return PersistentHandler{t, "", "Panel", "OnStart", Number(3)};
         },
         true, "(3)", true, "", ""},
        {"a target that is gone",
         [](Node*, Node* gone) {
             // The expected line names the button's path and event rather than the target's path,
             // since the target is destroyed by the time of the tap.
             return PersistentHandler{gone, "", "Panel", "OnStart", {}};
         },
         true, "", true, "Menu/Start onClick", "Panel.OnStart"},
        {"an unknown method",
         [](Node* t, Node*) {
             return PersistentHandler{t, "", "Panel", "OnStop", {}};
         },
         true, "", true, "Menu/Target", "Panel.OnStop"},
        {"a component type the target lacks",
         [](Node* t, Node*) {
             return PersistentHandler{t, "", "Shop", "Open", {}};
         },
         true, "", true, "Menu/Target", "Shop"},
        {"no registry installed",
         [](Node* t, Node*) {
             return PersistentHandler{t, "", "Panel", "OnStart", {}};
         },
         false, "", true, "Menu/Target", "Panel"},
        {"an unknown action",
         [](Node* t, Node*) {
             return PersistentHandler{t, "Explode", "", "", {}};
         },
         true, "", true, "Explode", "Menu/Target"},
        {"SetActive with no bool",
         [](Node* t, Node*) {
             // A click carries no value that could stand in for the missing bool, unlike a toggle
             // change, so the action fails and the target stays active.
             return PersistentHandler{t, "SetActive", "", "", {}};
         },
         true, "", true, "SetActive", "Menu/Target"},
    };
    for (const auto& c : cases) {
        LogLines logs;
        Stage s;
        // Optional, so that the "no registry" case runs without any lookup; otherwise it is
        // removed again at the end of each case.
        std::optional<PanelLookup> lookup;
        if (c.lookup) lookup.emplace();
        Node* menu = s.world.root()->CreateChild("Menu");
        Node* target = menu->CreateChild("Target");
        auto* panel = target->AddComponent<Panel>();
        Node* gone = menu->CreateChild("Gone");
        auto* button = s.Box(menu, "Start", {0, 0}, {100, 100})->AddComponent<Button>();
        button->onClick().persistent.push_back(c.handler(target, gone));
        // A handler after the one under test and a code listener: both run whatever happened.
        button->onClick().persistent.push_back({target, "", "Panel", "OnStart", Number(9)});
        int listened = 0;
        button->onClick().AddListener([&] { ++listened; });
        // Destroyed only after the handler was stored, so the handler has pointed at a live node
        // and lost it.
        Destroy(gone);
        s.Frame();
        s.Tap({0, 0});
        // The trailing handler also finds Panel through the lookup. Without one it is skipped too,
        // and only the code listener runs.
        std::string expectCalls = std::string(c.panelCalls) + (c.lookup ? "(9)" : "");
        EXPECT_EQ(panel->calls, expectCalls) << c.what;
        EXPECT_EQ(target->activeSelf(), c.targetActive) << c.what;
        EXPECT_EQ(listened, 1) << c.what;
        // An empty first piece demands that nothing at all was logged, not merely that no text is
        // checked.
        if (*c.log1) {
            EXPECT_TRUE(logs.Has(c.log1, c.log2)) << c.what << ": " << uitest::Join(logs.lines);
        } else {
            EXPECT_TRUE(logs.lines.empty()) << c.what << ": " << uitest::Join(logs.lines);
        }
    }
}

TEST(PersistentHandlerTest, AToggleGivesItsValueToHandlersWithoutAnArgument) {
    PanelLookup lookup;
    Stage s;
    Node* target = s.world.root()->CreateChild("Target");
    auto* panel = target->AddComponent<Panel>();
    auto* toggle = s.world.root()->CreateChild("Switch")->AddComponent<Toggle>();
    // With an empty argument the toggle's new value is filled in, so the same handler switches the
    // target on and off.
    toggle->onValueChanged().persistent.push_back({target, "SetActive", "", "", {}});
    toggle->onValueChanged().persistent.push_back({target, "", "Panel", "OnStart", {}});
    toggle->onValueChanged().persistent.push_back({target, "", "Panel", "OnStart", Number(1)});
    toggle->SetIsOn(true);
    EXPECT_TRUE(target->activeSelf());
    // SetActive runs first and turns the target off, yet the two Panel handlers after it still add
    // "(false)(1)".
    toggle->SetIsOn(false);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(panel->calls, "(true)(1)(false)(1)") << "a handler's own argument wins over the event's";
}

// A code listener captures the object it was added to; a copy must not call it.
TEST(PersistentHandlerTest, InstantiateKeepsLayoutHandlersRemappedAndDropsCodeListeners) {
    Stage s;
    Node* tmpl = s.world.root()->CreateChild("Tmpl");
    Node* panel = tmpl->CreateChild("Panel");
    auto* button = s.Box(tmpl, "Close", {0, 0}, {100, 100})->AddComponent<Button>();
    button->onClick().persistent.push_back({panel, "SetActive", "", "", Bool(false)});
    int originalCalls = 0;
    // The counter is captured by reference, so a listener wrongly carried over to the copy would
    // raise it as well.
    button->onClick().AddListener([&] { ++originalCalls; });
    // Both buttons lie at the same place; with the template off, the tap can only reach the copy.
    // The copy is switched on explicitly below.
    tmpl->SetActive(false);

    Node* copy = Instantiate(*tmpl, s.world.root());
    copy->SetActive(true);
    auto* copied = copy->Find("Close")->GetComponent<Button>();
    EXPECT_EQ(copied->onClick().listenerCount(), 0u);
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(copied->onClick().persistent.size(), 1u);
    EXPECT_EQ(copied->onClick().persistent[0].target.get(), copy->Find("Panel"));
    s.Tap({0, 0});
    EXPECT_FALSE(copy->Find("Panel")->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(originalCalls, 0);
}

}  // namespace
}  // namespace ts
