/*
 * Keeps the record in one function-local static, so the reference that calls returns also shows
 * later additions and clearing.
 */
#include "FakeCalls.hpp"

#include <string>
#include <utility>

namespace fake {

namespace {

Calls& record() {
    static Calls made;
    return made;
}

}  // namespace

void recordCall(std::string call) {
    record().push_back(std::move(call));
}

const Calls& calls() {
    return record();
}

void clearCalls() {
    record().clear();
}

}  // namespace fake
