#pragma once
// Helpers shared by the HTTP tests: run a request to its end, make pictures in memory.
#include <SDL.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace ts {
// Readable failure messages.
inline std::ostream& operator<<(std::ostream& out, HttpError error) {
    return out << HttpErrorName(error);
}
}  // namespace ts

namespace ts::testing_support {

struct Outcome {
    HttpResult result;
    int callbacks = 0;
    std::chrono::milliseconds took{0};
};

// Starts one request and polls until it is answered (or 10 s pass).
Outcome Fetch(HttpClient& client, const std::string& url, bool picture = false);

// Polls for about `time`, for checking that nothing more happens.
void PollFor(HttpClient& client, std::chrono::milliseconds time);

// A w x h picture: red on the left half, blue on the right, encoded as PNG, JPEG or BMP.
std::string EncodePicture(int w, int h, const char* format);
// A GIF of colour indices (row by row) over `palette` (RGB triples), LZW-compressed as encoders do
// (the table grows to 12 bits and is cleared when full); `transparent` >= 0 adds a graphic control
// block naming that index, `interlaced` stores the rows in the four interlace passes.
std::string EncodeGif(int w, int h, const std::vector<uint8_t>& indices, const std::string& palette,
                      int transparent = -1, bool interlaced = false);

}  // namespace ts::testing_support
