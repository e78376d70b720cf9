#pragma once
// The command line that starts a program built with the tests. In a cross build (TS_EMULATOR set
// by the build) the program runs through the same user-mode emulator that runs the tests themselves.
#include <string>
#include <vector>

namespace ts::testing {

inline std::vector<std::string> ProgramCommand(const std::string& program) {
#ifdef TS_EMULATOR
    return {TS_EMULATOR, program};
#else
    return {program};
#endif
}

}  // namespace ts::testing
