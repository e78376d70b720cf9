#include "platform/assets/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/assets/Checksum.h"
#include "platform/log/Log.h"

namespace ts {
namespace {

// The caller must have checked that four bytes exist at `at`. The cast stops a byte above 0x7F
// from sign-extending over the higher ones. Bytes 00 00 04 38 give 1080.
uint32_t Be32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

}  // namespace

bool PngChunksSound(std::string_view b, std::string& error) {
    // Starts past the 8-byte signature, which SizeWithinCaps has already compared. Each chunk is a
    // length (4), a type (4), the data and a checksum (4), hence the 12.
    size_t at = 8;
    while (at + 12 <= b.size()) {
        const uint32_t length = Be32(b, at);
        // Written as a subtraction so a huge length cannot wrap the sum; the loop condition keeps
        // the right side from going below zero. With 50 bytes and `at` 33, a length up to 5 fits.
        if (length > b.size() - at - 12) break;
        const std::string_view type = b.substr(at + 4, 4);
        // The checksum covers type and data but not the length field.
        if (Crc32(b.substr(at + 4, 4 + length)) != Be32(b, at + 8 + length)) {
            error = "PNG chunk " + std::string(type) + " at byte " + std::to_string(at) +
                    " is damaged (bad checksum)";
            return false;
        }
        if (type == "IEND") return true;
        at += 12 + length;
    }
    error = "PNG picture is cut short (no IEND chunk)";
    return false;
}

namespace {

// The decoder would allocate the whole picture the header announces before reading a single row.
bool SizeWithinCaps(std::string_view b, std::string& error) {
    // 24 bytes reach just past the height: signature 8, chunk length 4, type 4, width 4, height 4.
    if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1A\n", 8) ||
        b.substr(12, 4) != "IHDR") {
        error = "not a PNG picture";
        return false;
    }
    const uint32_t w = Be32(b, 16), h = Be32(b, 20);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w == 0 || h == 0) {
        error = "PNG picture of " + size + " has no pixels";
        return false;
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        error = "PNG picture of " + size + " is over the side cap of " + std::to_string(kMaxPictureSide);
        return false;
    }
    // Both sides are at most 8192 here, so the product cannot overflow. 8192x2048 is exactly the
    // cap and passes; 8192x2049 fails.
    if (static_cast<long long>(w) * h > kMaxPicturePixels) {
        error =
            "PNG picture of " + size + " is over the cap of " + std::to_string(kMaxPicturePixels) + " pixels";
        return false;
    }
    return true;
}

bool Checked(std::string_view bytes, std::string& error) {
    // SDL takes the size of a memory block as an int, so anything longer would be cut by the cast
    // in DecodeSurface.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty file" : "file too large";
        return false;
    }
    return SizeWithinCaps(bytes, error) && PngChunksSound(bytes, error);
}

// Checked bytes to a surface in a sprite's format; safe on any thread (SDL keeps errors per thread).
SDL_Surface* DecodeSurface(std::string_view bytes, std::string& error) {
    // SDL reads straight from `bytes` without copying, so they must outlive this call.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // The PNG decoder by name: a typed load would try other formats whose signatures it finds.
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    surface = ToSpriteFormat(surface);
    if (!surface) error = SDL_GetError();
    return surface;
}

// One picture's decode, done once by whoever comes first: a worker, or the thread that needs it.
class DecodeJob final : public PendingPixels, public std::enable_shared_from_this<DecodeJob> {
public:
    // `widen`: an opaque picture is widened to 32 bits, the format a window's renderer takes as it is
    // (it would otherwise convert it on the main thread when making the texture).
    DecodeJob(std::string bytes, std::string name, bool widen)
        : bytes_(std::move(bytes)), name_(std::move(name)), widen_(widen) {}
    ~DecodeJob() override {
        if (surface_) SDL_FreeSurface(surface_);
    }

    // A worker's turn: false when someone else has started it.
    bool Claim() {
        std::lock_guard lock(mutex_);
        if (state_ != State::Waiting) return false;
        state_ = State::Running;
        return true;
    }
    void Run() {
        std::string error;
        SDL_Surface* surface = DecodeSurface(bytes_, error);
        if (surface && widen_ && surface->format->format == SDL_PIXELFORMAT_RGB24) {
            SDL_Surface* wide = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
            if (wide) {
                SDL_FreeSurface(surface);
                surface = wide;
            }
        }
        std::lock_guard lock(mutex_);
        surface_ = surface;
        error_ = std::move(error);
        if (!surface_) std::string().swap(bytes_);  // kept for Again() while the picture is good
        state_ = State::Done;
        done_.notify_all();
    }
    void SetQueued(bool queued) {
        std::lock_guard lock(mutex_);
        queued_ = queued;
    }

    bool Ready() const override {
        std::lock_guard lock(mutex_);
        // True when Take will not have to wait for a worker: the result is there, or nobody is due
        // to decode it and Take does so itself.
        return state_ == State::Done || (state_ == State::Waiting && !queued_);
    }

    // Passes ownership of the surface to the caller and is good for one call: a second would find
    // null and yield a placeholder. A job still queued is claimed here, and the worker that
    // reaches it later skips it.
    SDL_Surface* Take(bool& placeholder) override {
        if (Claim()) Run();  // nobody has started it: decoded here rather than waited for
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return state_ == State::Done; });
        SDL_Surface* surface = std::exchange(surface_, nullptr);
        if (surface) return surface;
        LogError("picture " + name_ + " cannot be decoded: " + error_);
        placeholder = true;
        SpritePtr stand = MakePlaceholderSprite(name_);
        return std::exchange(stand->surface, nullptr);
    }

    void Prefetch() override;

    // The bytes move to the new decode: this one is spent once taken.
    std::shared_ptr<PendingPixels> Again() override {
        std::lock_guard lock(mutex_);
        if (state_ != State::Done || bytes_.empty()) return nullptr;
        return std::make_shared<DecodeJob>(std::move(bytes_), name_, widen_);
    }

private:
    enum class State { Waiting, Running, Done };
    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Waiting;
    bool queued_ = false;
    std::string bytes_;
    std::string name_;
    bool widen_ = false;
    SDL_Surface* surface_ = nullptr;
    std::string error_;
};

// The picture workers: first come, first decoded. A job whose sprite is gone is skipped.
class DecodeWorkers {
public:
    explicit DecodeWorkers(int count) {
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    }
    // Workers finish the picture in hand and leave the rest. Once they are joined the queue needs
    // no lock, and clearing the queued mark lets Ready turn true for jobs no worker will reach.
    ~DecodeWorkers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
        for (const auto& weak : queue_)
            if (auto job = weak.lock()) job->SetQueued(false);  // left to whoever needs it
    }
    void Add(const std::shared_ptr<DecodeJob>& job) {
        job->SetQueued(true);
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(job);
        }
        wake_.notify_one();
    }

private:
    void Work() {
        for (;;) {
            std::shared_ptr<DecodeJob> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                // The strong reference keeps the job alive through Run even if its sprite goes
                // meanwhile.
                job = queue_.front().lock();
                queue_.pop_front();
            }
            // Outside the queue's lock, so a long decode holds up neither Add nor the other
            // workers.
            if (job && job->Claim()) job->Run();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<DecodeJob>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

std::unique_ptr<DecodeWorkers>& Workers() {
    static std::unique_ptr<DecodeWorkers> workers;
    return workers;
}

void DecodeJob::Prefetch() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Waiting || queued_) return;
    }
    if (Workers()) Workers()->Add(shared_from_this());
}

}  // namespace

SpritePtr DecodePicture(std::string_view bytes, std::string name, std::string& error) {
    if (!Checked(bytes, error)) return nullptr;
    SDL_Surface* surface = DecodeSurface(bytes, error);
    if (!surface) return nullptr;
    SpritePtr sprite = MakeSprite(std::move(name), surface);
    if (!sprite) error = SDL_GetError();
    return sprite;
}

SpritePtr DecodePictureLater(std::string bytes, std::string name, std::string& error) {
    if (!Checked(bytes, error)) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->width = static_cast<int>(Be32(bytes, 16));
    sprite->height = static_cast<int>(Be32(bytes, 20));
    sprite->name = name;
    // Widening is settled now, by whether workers exist at this moment; stopping them later does
    // not change it.
    auto job = std::make_shared<DecodeJob>(std::move(bytes), std::move(name), Workers() != nullptr);
    if (Workers()) Workers()->Add(job);
    sprite->pending = std::move(job);
    return sprite;
}

void SetPictureWorkers(int count) {
    // Joins the old workers first, so this can wait for decodes in progress. Their leftover jobs
    // do not move to the new pool.
    Workers().reset();
    if (count <= 0) return;
    // Once here, before any worker: the decoder's first use sets up shared state.
    IMG_Init(IMG_INIT_PNG);
    Workers() = std::make_unique<DecodeWorkers>(count);
}

SpritePtr MakePlaceholderSprite(std::string name) {
    constexpr int kSide = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SpritePtr sprite;
    if (surface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 200, 200, 255));
        // The name is copied, not moved, because the fallback below still needs it if this yields
        // null.
        sprite = MakeSprite(name, surface);
    }
    if (!sprite) {  // out of memory: a sprite without pixels still says what is missing
        sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->width = sprite->height = kSide;
    }
    sprite->placeholder = true;
    return sprite;
}

}  // namespace ts
