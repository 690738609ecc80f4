#ifndef BLOCKHOP_FAKE_CALLS_HPP
#define BLOCKHOP_FAKE_CALLS_HPP

#include <string>
#include <vector>

// One record, in order, of the calls that the fakes of a test program were
// made, each as the line it is recorded under, so that a test sees the whole
// order of a run across every library faked.
namespace fake {

using Calls = std::vector<std::string>;

void recordCall(std::string call);
const Calls& calls();
void clearCalls();

}  // namespace fake

#endif
