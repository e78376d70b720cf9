#include "tests/platform/net/NetTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace ts::testing_support {

Outcome Fetch(HttpClient& client, const std::string& url, bool picture) {
    Outcome out;
    auto take = [&](HttpResult& r) {
        ++out.callbacks;
        out.result = std::move(r);
    };
    const auto start = std::chrono::steady_clock::now();
    HttpHandle h = picture ? client.GetPicture(url, take) : client.GetText(url, take);
    EXPECT_EQ(out.callbacks, 0) << "answered before Poll: " << url;
    const auto end = start + std::chrono::seconds(10);
    while (out.callbacks == 0 && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    out.took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    PollFor(client, std::chrono::milliseconds(20));  // a second answer would show here
    EXPECT_TRUE(h->Done()) << url;
    return out;
}

void PollFor(HttpClient& client, std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string EncodePicture(int w, int h, const char* format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("ts_pic_" + std::to_string(getpid()) + "_" + std::to_string(w) + "x" +
                       std::to_string(h) + "." + format);
    const std::string f = format;
    int rc = -1;
    if (f == "png") rc = IMG_SavePNG(s, path.c_str());
    if (f == "jpg") rc = IMG_SaveJPG(s, path.c_str(), 95);
    if (f == "bmp") rc = SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    EXPECT_EQ(rc, 0) << "cannot write " << path << ": " << SDL_GetError();
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace ts::testing_support
