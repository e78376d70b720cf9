// The world's shared state: one object of each kind per world, gone with it after its nodes.
#include "platform/scene/WorldServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/ScopedCurrent.h"
#include "platform/scene/World.h"

namespace ts {
namespace {

std::vector<std::string>* gLog = nullptr;

struct Counter {
    int value = 0;
    ~Counter() {
        if (gLog) gLog->push_back("Counter gone");
    }
};
struct Switches {
    bool on = false;
    ~Switches() {
        if (gLog) gLog->push_back("Switches gone");
    }
};

// What a screen does as it is destroyed: it still reaches its world's state.
class Leaver : public Cloneable<Leaver> {
public:
    void OnDestroy() override {
        const int value = ServicesOf(node()).Get<Counter>().value;
        if (gLog) gLog->push_back("OnDestroy saw " + std::to_string(value));
    }
};

struct Holder {
    static inline WorldField<Switches, bool, &Switches::on> on;
};

class WorldServicesTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
};

TEST_F(WorldServicesTest, EachWorldHasItsOwnStateWhichOutlivesItsNodes) {
    {
        World world;
        ScopedCurrent<World> use(world);
        Counter& counter = CurrentServices().Get<Counter>();
        EXPECT_EQ(&counter, &world.services().Get<Counter>()) << "made once, then the same object";
        counter.value = 3;
        Holder::on = true;
        world.root()->CreateChild("Screen")->AddComponent<Leaver>();

        {
            World other;
            ScopedCurrent<World> useOther(other);
            EXPECT_EQ(other.services().Get<Counter>().value, 0) << "a new world starts from the defaults";
            EXPECT_FALSE(Holder::on) << "a static field reads the current world's copy";
            Node* inOther = other.root()->CreateChild("Elsewhere");
            EXPECT_EQ(&ServicesOf(inOther), &other.services());
            EXPECT_EQ(&ServicesOf(world.root()), &world.services()) << "a node reaches its own world's";
        }
        log.clear();
        EXPECT_TRUE(Holder::on);
        Node detached("Template");
        EXPECT_EQ(&ServicesOf(&detached), &world.services()) << "a node in no world: the current one's";
    }
    // The screen went first and still saw the counter; then the state, newest first.
    EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy saw 3", "Switches gone", "Counter gone"}));
}

}  // namespace
}  // namespace ts
