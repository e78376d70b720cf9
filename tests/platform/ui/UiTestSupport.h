#pragma once
// A world with input and an event system, stepped by hand, and a recorder of pointer events.
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"

namespace ts::uitest {

// Keeps the log lines written while it lives, off stderr.
class LogLines {
public:
    LogLines() {
        SetLogToStderr(false);
        id_ = AddLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() {
        RemoveLogSink(id_);
        SetLogToStderr(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    bool Has(std::string_view a, std::string_view b = {}) const {
        for (const auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

struct Stage {
    World world;
    Input input;
    EventSystem events;

    Stage() {
        World::SetCurrent(&world);
        Input::SetCurrent(&input);
        EventSystem::SetCurrent(&events);
    }
    ~Stage() {
        World::SetCurrent(nullptr);
        Input::SetCurrent(nullptr);
        EventSystem::SetCurrent(nullptr);
    }

    // The frame phases this folder cares about, in the frame's order.
    void Frame() {
        input.BeginFrame();
        events.Process(input, world);
        world.RunStarts();
        world.RunUpdates();
        world.FlushDestroys();
        RunLayouts(world);
    }

    // Press and release at one point within one frame.
    void Tap(Vec2 p) {
        input.PointerDown(p.x, p.y);
        input.PointerUp(p.x, p.y);
        Frame();
    }

    // A node with a rectangle of `size` centred at `pos` in its parent, carrying an Image.
    Node* Box(Node* parent, std::string name, Vec2 pos, Vec2 size, bool image = true) {
        Node* n = (parent ? parent : world.root())->CreateChild(std::move(name));
        n->SetLocalPosition(pos);
        n->SetSize(size);
        if (image) n->AddComponent<Image>();
        return n;
    }
};

// Writes "<node>:<event>" for each pointer event it receives into a shared list.
class Recording : public Component {
public:
    std::vector<std::string>* log = nullptr;
    PointerEvent last;
    void Write(const char* what, PointerEvent& e) {
        last = e;
        if (log) log->push_back(node()->name() + ":" + what);
    }
};

class ClickRecorder : public Cloneable<ClickRecorder, Recording>,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    void OnPointerDown(PointerEvent& e) override { Write("down", e); }
    void OnPointerUp(PointerEvent& e) override { Write("up", e); }
    void OnPointerClick(PointerEvent& e) override { Write("click", e); }
};

class DragRecorder : public Cloneable<DragRecorder, Recording>,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(PointerEvent& e) override { Write("begin", e); }
    void OnDrag(PointerEvent& e) override { Write("drag", e); }
    void OnEndDrag(PointerEvent& e) override { Write("end", e); }
};

inline std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

}  // namespace ts::uitest
