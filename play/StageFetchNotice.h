#pragma once
// What a stage screen shows while its stage's pictures are still on their way (the browser build
// fetches each stage bundle when its stage is about to be drawn): a line saying they are coming,
// or, when the fetch failed, that they could not be downloaded, with Retry. A Menu button (and the
// back key, which the stage screen routes here) leaves the screen. Built in code over the whole
// screen, so it covers the empty stage and takes every tap.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class StageFetchNotice : public Cloneable<StageFetchNotice> {
public:
    // A notice over `screen`, as its last child; `retry` and `leave` are what its buttons do.
    static StageFetchNotice* Build(Node* screen, std::function<void()> retry, std::function<void()> leave);

    // The coming line, or the failure with Retry.
    void SetFailed(bool failed);
    bool failed() const { return failed_; }

private:
    Ref<Text> message_;
    Ref<Node> retry_;
    bool failed_ = false;
};

}  // namespace ts
