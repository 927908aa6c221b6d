#include "tools/picmrg/jpeg_frames.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/board/picture/jpeg_image.h"
#include "platform/deck/tape/ffmpeg.h"

namespace kestrel {
namespace {

constexpr unsigned kMostThreads = 16;
constexpr std::size_t kWaitingPerThread = 2;

struct Job {
    PictureMaker make;
    Picture picture;
    Bytes jpeg;
    bool done = false;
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
    Bytes compress(const Picture& picture, const LevelTables& levels) {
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
        return jpeg_encode(source, {.quality = quality_, .fast_transform = true});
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

struct JpegFrames::State {
    int width = 0;
    int height = 0;
    int quality = 0;
    LevelTables levels;
    std::mutex mutex;
    std::condition_variable work;           // for the threads
    std::condition_variable done;           // for the one who receives
    std::deque<std::unique_ptr<Job>> sent;  // in order, done or not
    std::deque<Job*> queue;                 // not yet taken by a thread
    // Jobs received, kept for the next frames: a new one's picture would be filled with black only to be
    // overwritten.
    std::vector<std::unique_ptr<Job>> spare;
    // The receiver is woken only for what it waits for: the job at the front, or the last picture made.
    const Job* awaited = nullptr;
    std::atomic<std::size_t> unmade = 0;
    std::atomic<bool> awaiting_made = false;
    bool stopping = false;
    std::vector<std::thread> threads;

    void made() {
        if (unmade.fetch_sub(1) == 1 && awaiting_made) {
            const std::lock_guard lock(mutex);
            done.notify_one();
        }
    }

    void serve() {
        Compressor compressor(width, height, quality);
        std::unique_lock lock(mutex);
        while (true) {
            work.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;
            Job* job = queue.front();
            queue.pop_front();
            lock.unlock();
            const Picture& picture = job->make(job->picture);
            made();
            Bytes jpeg = compressor.compress(picture, levels);
            job->make = nullptr;
            lock.lock();
            job->jpeg = std::move(jpeg);
            job->done = true;
            if (job == awaited) done.notify_one();
        }
    }
};

JpegFrames::JpegFrames(int width, int height, int quality) : state_(std::make_unique<State>()) {
    state_->width = width;
    state_->height = height;
    state_->quality = quality;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    for (unsigned i = 0; i < count; ++i) state_->threads.emplace_back([this] { state_->serve(); });
}

JpegFrames::~JpegFrames() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->queue.clear();
    }
    state_->work.notify_all();
    for (std::thread& thread : state_->threads) thread.join();
}

void JpegFrames::send(PictureMaker make) {
    State& s = *state_;
    ++s.unmade;
    {
        const std::lock_guard lock(s.mutex);
        if (s.spare.empty()) s.spare.push_back(std::make_unique<Job>());
        std::unique_ptr<Job> job = std::move(s.spare.back());
        s.spare.pop_back();
        job->make = std::move(make);
        job->done = false;
        s.queue.push_back(job.get());
        s.sent.push_back(std::move(job));
    }
    s.work.notify_one();
}

void JpegFrames::wait_until_made() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.awaiting_made = true;
    s.done.wait(lock, [&] { return s.unmade == 0; });
    s.awaiting_made = false;
}

Bytes JpegFrames::receive() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    if (s.sent.empty()) return {};
    const Job* front = s.awaited = s.sent.front().get();
    s.done.wait(lock, [&] { return front->done; });
    s.awaited = nullptr;
    Bytes jpeg = std::move(s.sent.front()->jpeg);
    s.spare.push_back(std::move(s.sent.front()));
    s.sent.pop_front();
    return jpeg;
}

std::size_t JpegFrames::waiting() const {
    const std::lock_guard lock(state_->mutex);
    return state_->sent.size();
}

std::size_t JpegFrames::room() const {
    return state_->threads.size() * kWaitingPerThread;
}

}  // namespace kestrel
