// twinsight: the game. See Options.cpp for the flags.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

namespace {

// The game for these arguments, or null with the exit status in `rc` (bad flags, --help).
ts::App* MakeApp(int argc, char** argv, int& rc) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ts::AppOptions options;
    std::string error;
    if (!ts::ParseOptions(args, options, error)) {
        std::cerr << "twinsight: " << error << "\n" << ts::Usage();
        rc = 2;
        return nullptr;
    }
    if (options.help) {
        std::cout << ts::Usage();
        return nullptr;
    }
    return new ts::App(std::move(options));
}

}  // namespace

int main(int argc, char** argv) {
    int rc = 0;
    // Nothing here needs cleaning up around Run: the browser build hands its main loop to the
    // browser from inside Run, which goes back to the browser without returning, and Run's locals
    // stay in place only if no frame below it has anything to unwind.
    ts::App* app = MakeApp(argc, argv, rc);
    if (!app) return rc;
    rc = app->Run();
    delete app;
    return rc;
}
