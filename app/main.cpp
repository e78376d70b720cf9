// twinsight: the game. See Options.cpp for the flags.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

// Exits with 2 after a bad command line, its message and the usage going to stderr; help goes to
// stdout with 0, otherwise the game's result is returned.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ts::AppOptions options;
    std::string error;
    if (!ts::ParseOptions(args, options, error)) {
        std::cerr << "twinsight: " << error << "\n" << ts::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << ts::Usage();
        return 0;
    }
    return ts::App(std::move(options)).Run();
}
