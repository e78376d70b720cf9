#pragma once
// Whether the device has some network. The ad service asks it to choose its "no network" message.
namespace ts {

class Network {
public:
    virtual ~Network() = default;
    virtual bool IsReachable() = 0;

    static Network& Current();
    static Network* SetCurrent(Network* network);
};

}  // namespace ts
