#ifndef BLOCKHOP_PROBE_ACTOR_HPP
#define BLOCKHOP_PROBE_ACTOR_HPP

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Actor.hpp"

// What a world did to its probes: every call in order, and how often each
// probe was destroyed.
struct Ledger {
    std::vector<std::string> calls;
    std::map<std::string, int> deletions;
};

// An actor that writes every call the world makes on it into a ledger. The
// argument of interact is named if it is a probe, otherwise shown by its box.
class ProbeActor : public Actor {
public:
    ProbeActor(std::string aname, Ledger& aledger, int axleft = 0, int aytop = 0, int awidth = 10,
               int aheight = 10)
        : Actor(axleft, aytop, awidth, aheight), name(std::move(aname)), ledger(aledger) {}
    ~ProbeActor() override {
        ledger.calls.push_back("delete " + name);
        ++ledger.deletions[name];
    }
    ProbeActor(const ProbeActor&) = delete;
    ProbeActor& operator=(const ProbeActor&) = delete;

    void draw() override {
        ledger.calls.push_back("draw " + name);
    }
    void step() override {
        ledger.calls.push_back("step " + name);
    }
    void interact(Actor* actor) override {
        ledger.calls.push_back("interact " + name + " " + describe(actor));
    }

    // How an actor that is not a probe is shown: by the edges of its box.
    static std::string boxName(int xleft, int ytop, int xright, int ybottom) {
        return "box(" + std::to_string(xleft) + ", " + std::to_string(ytop) + ", " +
               std::to_string(xright) + ", " + std::to_string(ybottom) + ")";
    }

private:
    static std::string describe(const Actor* actor) {
        if (const auto* probe = dynamic_cast<const ProbeActor*>(actor)) {
            return probe->name;
        }
        return boxName(actor->getXLeft(), actor->getYTop(), actor->getXRight(),
                       actor->getYBottom());
    }

    std::string name;
    Ledger& ledger;
};

#endif
