// Opens arbitrary bytes as a bundle (a zip archive read through PhysicsFS): lists it, loads every
// template it names and every picture it holds, then closes it and releases what nothing uses.
#include <string>
#include <vector>

#include "platform/assets/Archive.h"
#include "tests/fuzz/GameHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ts::fuzz::GameHarness& game = ts::fuzz::Game();
    const std::string path = ts::fuzz::WriteTemp("fuzz.ab", ts::fuzz::Text(data, size));
    std::vector<std::string> pictures;
    {
        std::string error;
        if (auto archive = ts::Archive::Open(path, error)) {
            for (const std::string& name : archive->List()) {
                std::string bytes;
                archive->Read(name, bytes, error, 1 << 20);
                if (name.size() > 4 && name.ends_with(".png") && pictures.size() < 16)
                    pictures.push_back(name.substr(0, name.size() - 4));
            }
        }
    }
    {
        ts::Bundle bundle = game.assets->Open(path);
        std::vector<std::string> names = bundle.TemplateNames();
        if (names.size() > 16) names.resize(16);
        for (const std::string& name : names) (void)bundle.LoadTemplate(name);
        for (const std::string& name : pictures) (void)bundle.LoadPicture(name);
        (void)bundle.LoadPicture("missing");
        bundle.Close(false);
    }
    game.assets->ReleaseUnreferenced();
    return 0;
}
