#include "tools/picmrg/jpeg_frames.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/board/picture/jpeg_image.h"
#include "platform/deck/tape/ffmpeg.h"

namespace kestrel {
namespace {

constexpr unsigned kMostThreads = 16;
constexpr std::size_t kWaitingPerThread = 2;

struct Job {
    static constexpr int kSent = 0;
    static constexpr int kDone = 1;

    PictureMaker make;
    Picture picture;
    Bytes jpeg;
    std::atomic<int> state = kDone;
};

// Motion JPEG takes the full range of levels; the board's pictures keep to the studio range.
struct LevelTables {
    std::array<uint8_t, 256> luma{};
    std::array<uint8_t, 256> chroma{};
    LevelTables() {
        for (int v = 0; v < 256; ++v) {
            luma[v] = static_cast<uint8_t>(std::clamp((v - 16) * 255 / 219, 0, 255));
            chroma[v] = static_cast<uint8_t>(std::clamp((v - 128) * 255 / 224 + 128, 0, 255));
        }
    }
};

// Luma from the studio range to the full one, as the table has it, eight samples at a time in one register,
// where a table takes one sample at a time.
constexpr int kLumaRun = 8;
using Samples = uint8_t __attribute__((vector_size(kLumaRun)));
using Lanes = uint16_t __attribute__((vector_size(2 * kLumaRun)));

void full_luma_run(const uint8_t* in, uint8_t* out) {
    Samples samples;
    std::memcpy(&samples, in, sizeof samples);
    Lanes studio = __builtin_convertvector(samples, Lanes);
    studio = studio < 16 ? 16 : studio > 235 ? 235 : studio;
    const Samples full = __builtin_convertvector((studio - 16) * 255 / 219, Samples);
    std::memcpy(out, &full, sizeof full);
}

void full_luma_plane(ConstPlane from, uint8_t* to, const std::array<uint8_t, 256>& levels) {
    for (int row = 0; row < from.height; ++row) {
        const uint8_t* in = from.data + row * from.pitch;
        uint8_t* out = to + static_cast<std::ptrdiff_t>(row) * from.width;
        int x = 0;
        for (; x + kLumaRun <= from.width; x += kLumaRun) full_luma_run(in + x, out + x);
        for (; x < from.width; ++x) out[x] = levels[in[x]];
    }
}

// Each sample of `from` becomes a square of `scale` by `scale` samples.
// Each source row is widened once and its copies below are copied whole: no division per sample.
void widen_plane(ConstPlane from, uint8_t* to, int scale, const std::array<uint8_t, 256>& levels) {
    const int width = from.width * scale;
    for (int row = 0; row < from.height; ++row) {
        const uint8_t* in = from.data + row * from.pitch;
        uint8_t* out = to + static_cast<std::ptrdiff_t>(row) * scale * width;
        for (int x = 0; x < from.width; ++x) std::fill_n(out + x * scale, scale, levels[in[x]]);
        for (int copy = 1; copy < scale; ++copy) std::copy_n(out, width, out + copy * width);
    }
}

// The board's chroma has a quarter of the picture's width and height; the movie's has half.
constexpr int kChromaStretch = kChromaScale / 2;

// What one thread needs of its own.
class Compressor {
public:
    Compressor(int width, int height, int quality)
        : width_(width),
          height_(height),
          chroma_width_((width + 1) / 2),
          chroma_height_((height + 1) / 2),
          quality_(quality) {
        const auto chroma = static_cast<std::size_t>(chroma_width_ * chroma_height_);
        planes_ = {std::vector<uint8_t>(static_cast<std::size_t>(width * height)),
                   std::vector<uint8_t>(chroma), std::vector<uint8_t>(chroma)};
        if (width != kPictureWidth || height != kPictureHeight)
            scaler_.reset(sws_getContext(kPictureWidth, kPictureHeight, AV_PIX_FMT_YUV410P, width, height,
                                         AV_PIX_FMT_YUVJ420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
    }
    // Into `jpeg`, whose memory serves again; empty when that failed.
    void compress(const Picture& picture, const LevelTables& levels, Bytes& jpeg) {
        const ConstPlanes in = picture.planes();
        const int strides[3] = {width_, chroma_width_, chroma_width_};
        if (scaler_) {
            const uint8_t* sources[3] = {in.y.data, in.u.data, in.v.data};
            const int pitches[3] = {in.y.pitch, in.u.pitch, in.v.pitch};
            uint8_t* targets[3] = {planes_[0].data(), planes_[1].data(), planes_[2].data()};
            sws_scale(scaler_.get(), sources, pitches, 0, kPictureHeight, targets, strides);
        } else {
            full_luma_plane(in.y, planes_[0].data(), levels.luma);
            widen_plane(in.u, planes_[1].data(), kChromaStretch, levels.chroma);
            widen_plane(in.v, planes_[2].data(), kChromaStretch, levels.chroma);
        }
        const JpegSource source{
            .input = JpegInput::Colour420,
            .planes = {.y = {planes_[0].data(), width_, width_, height_},
                       .u = {planes_[1].data(), chroma_width_, chroma_width_, chroma_height_},
                       .v = {planes_[2].data(), chroma_width_, chroma_width_, chroma_height_}}};
        jpeg_encode(source, {.quality = quality_, .fast_transform = true}, jpeg);
    }

private:
    int width_;
    int height_;
    int chroma_width_;
    int chroma_height_;
    int quality_;
    std::array<std::vector<uint8_t>, 3> planes_;
    FfmpegPtr<SwsContext> scaler_;
};

}  // namespace

// The frames waiting lie in a ring, which the sender fills and the threads take from in order, each frame
// handed over by counters alone: no thread waits for a lock that another holds, and a thread sleeps only
// when it has nothing to do.
struct JpegFrames::State {
    int width = 0;
    int height = 0;
    int quality = 0;
    LevelTables levels;
    std::vector<Job> ring;
    std::atomic<uint32_t> sent = 0;    // frames sent so far
    std::atomic<uint32_t> taken = 0;   // of those, taken by a thread
    uint32_t received = 0;             // of those, received
    std::atomic<uint32_t> unmade = 0;  // frames sent whose picture is not made yet
    std::atomic<int> sleeping = 0;     // threads waiting for a frame to be sent
    std::atomic<bool> stopping = false;
    std::vector<std::thread> threads;

    Job& job(uint32_t number) { return ring[number % ring.size()]; }

    // The number of the next frame to compress; nothing once the frames are ending.
    std::optional<uint32_t> take() {
        uint32_t next = taken.load();
        while (true) {
            const uint32_t until = sent.load();
            if (stopping) return std::nullopt;
            if (next != until) {
                if (taken.compare_exchange_weak(next, next + 1)) return next;
                continue;
            }
            ++sleeping;
            if (sent.load() == until && !stopping) sent.wait(until);
            --sleeping;
            next = taken.load();
        }
    }

    void serve() {
        Compressor compressor(width, height, quality);
        while (const std::optional<uint32_t> number = take()) {
            Job& job = this->job(*number);
            const Picture& picture = job.make(job.picture);
            if (unmade.fetch_sub(1) == 1) unmade.notify_all();
            compressor.compress(picture, levels, job.jpeg);
            job.state.store(Job::kDone);
            job.state.notify_one();
        }
    }
};

JpegFrames::JpegFrames(int width, int height, int quality) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.width = width;
    s.height = height;
    s.quality = quality;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    s.ring = std::vector<Job>(count * kWaitingPerThread);
    for (unsigned i = 0; i < count; ++i) s.threads.emplace_back([&s] { s.serve(); });
}

JpegFrames::~JpegFrames() {
    State& s = *state_;
    s.stopping = true;
    // A change of the count wakes the threads that sleep on it.
    ++s.sent;
    s.sent.notify_all();
    for (std::thread& thread : s.threads) thread.join();
}

void JpegFrames::send(PictureMaker make) {
    State& s = *state_;
    Job& job = s.job(s.sent.load());
    job.make = std::move(make);
    job.state.store(Job::kSent);
    ++s.unmade;
    const uint32_t backlog = ++s.sent - s.taken.load();
    // A thread is woken only when those awake have frames enough: each wake-up costs the sender time, and
    // may take its processor.
    const int sleeping = s.sleeping.load();
    const auto awake = static_cast<uint32_t>(static_cast<int>(s.threads.size()) - sleeping);
    if (sleeping > 0 && backlog >= awake) s.sent.notify_one();
}

void JpegFrames::wait_until_made() {
    State& s = *state_;
    for (uint32_t left = s.unmade.load(); left != 0; left = s.unmade.load()) s.unmade.wait(left);
}

ByteView JpegFrames::receive() {
    State& s = *state_;
    if (waiting() == 0) return {};
    Job& job = s.job(s.received);
    job.state.wait(Job::kSent);
    ++s.received;
    return job.jpeg;
}

std::size_t JpegFrames::waiting() const {
    return state_->sent.load() - state_->received;
}

std::size_t JpegFrames::room() const {
    return state_->ring.size();
}

}  // namespace kestrel
