/*
 * Writes samples as a mono 16-bit PCM WAV file and reads mono or stereo files of that kind back
 * into one array of doubles per channel. Numbers are assembled byte by byte in little-endian
 * order, so the result does not depend on the host. Both directions use the same scale of 32767,
 * and both report failure by returning false with a message in `error`. The writer builds the
 * whole file in memory first, and the reader loads it whole before walking its chunks.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace ts::soundgen {
namespace {

// Keeps the low 16 bits and drops the rest, which lets Put32 and the sample loop pass wider
// values.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
// Copies exactly four characters without a terminator, so `tag` must have at least four.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// Reads without a bounds check; callers make sure the bytes exist first.
uint32_t Get16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}
uint32_t Get32(const uint8_t* p) {
    return Get16(p) | Get16(p + 2) << 16;
}

}  // namespace

bool WriteWav(const std::string& path, const Signal& samples, std::string& error) {
    constexpr uint32_t kChannels = 1, kBits = 16;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8 give 36.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, kChannels);
    Put32(b, kRate);
    Put32(b, kRate * kChannels * kBits / 8);
    Put16(b, kChannels * kBits / 8);
    Put16(b, kBits);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (double x : samples) {
        // Clamping first stops loud samples from wrapping round to the opposite sign: 1.5 becomes
        // 32767 and -1.5 becomes -32767.
        const long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
        Put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    const std::string tmp = path + ".tmp";
    {
        // The data goes to a temporary name beside the target, so a failed write leaves an
        // existing file alone. The inner scope closes the stream before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!f) {
            error = "cannot write " + tmp;
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + tmp + " to " + path;
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool ReadWav(const std::string& path, WavData& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "missing";
        return false;
    }
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The size test has to come first, since the tag comparisons read up to byte 12.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFmt = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::string tag(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos) + 4);
        const size_t size = Get32(&b[pos + 4]);
        const size_t body = pos + 8;
        // Comparing with the bytes left avoids adding a size taken from the file to an offset. The
        // loop condition guarantees that `body` is within the buffer.
        if (size > b.size() - body) {
            error = "chunk '" + tag + "' runs past the end of the file";
            return false;
        }
        if (tag == "fmt ") {
            if (size < 16) {
                error = "short fmt chunk";
                return false;
            }
            out.format = static_cast<int>(Get16(&b[body]));
            out.channels = static_cast<int>(Get16(&b[body + 2]));
            out.rate = static_cast<int>(Get32(&b[body + 4]));
            out.bits = static_cast<int>(Get16(&b[body + 14]));
            haveFmt = true;
        } else if (tag == "data") {
            // The layout of the samples is known only from the fmt chunk, so it has to come first.
            // Other chunks are skipped.
            if (!haveFmt) {
                error = "data before fmt";
                return false;
            }
            if (out.format != 1 || out.bits != 16 || out.channels < 1 || out.channels > 2) {
                error = "not 16-bit PCM mono or stereo (format " + std::to_string(out.format) + ", " +
                        std::to_string(out.bits) + " bits, " + std::to_string(out.channels) + " channels)";
                return false;
            }
            const size_t ch = static_cast<size_t>(out.channels);
            // Integer division drops an incomplete frame at the end.
            const size_t frames = size / (2 * ch);
            out.channel.assign(ch, std::vector<double>(frames));
            for (size_t i = 0; i < frames; ++i) {
                for (size_t c = 0; c < ch; ++c) {
                    // Channels alternate sample by sample: in stereo, frame 3 of channel 1 is
                    // sample 7, at byte 14 of the chunk.
                    const auto v = static_cast<int16_t>(Get16(&b[body + 2 * (i * ch + c)]));
                    out.channel[c][i] = v / 32767.0;
                }
            }
            return true;
        }
        // Chunks are padded to an even length that the size field does not count: a chunk of 5
        // bytes takes up 6.
        pos = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

}  // namespace ts::soundgen
