#include "platform/sdl/SdlPictureDecoder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "engine/Resources.h"
#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/SdlTextures.h"

namespace sdl {

namespace {

// Whether no pixel lets what is under it show through; in doubt, not.
bool AllOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (SDL_HasColorKey(s)) return false;
    if (f->palette) {
        for (int i = 0; i < f->palette->ncolors; ++i)
            if (f->palette->colors[i].a != 0xff) return false;
        return true;
    }
    if (!f->Amask) return true;
    if (f->BytesPerPixel != 4) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

}  // namespace

// Without threads no worker starts, and every picture is decoded when it is taken.
PictureDecoder::PictureDecoder(unsigned workers)
    : workerCount_(haveThreads ? std::max(1u, workers) : 0) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& t : workers_) t.join();
}

unsigned PictureDecoder::DefaultWorkers() {
    unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

DecodedPicture PictureDecoder::Decode(const std::string& file, SDL_Point cover) {
    DecodedPicture out;
    if (int w = 0, h = 0;
        Resources::PngSize(file, w, h) && long(w) * h > Resources::kMaxPicturePixels) {
        out.error = std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the " +
                    std::to_string(Resources::kMaxPicturePixels) + " a picture may have";
        return out;
    }
    if (RWops opened = OpenFile(file)) out.pixels.reset(IMG_Load_RW(opened.release(), 1));
    if (!out.pixels) {
        out.error = IMG_GetError();  // kept per thread by SDL
        return out;
    }
    out.opaque = AllOpaque(out.pixels.get());
    // A palette or three-byte picture would be converted when its texture is made; done here,
    // that work leaves the frame thread. Only opaque ones: nothing of their alpha can be lost.
    if (out.opaque && out.pixels->format->BytesPerPixel != 4 &&
        long(out.pixels->w) * out.pixels->h < largePicture) {
        Surface wide(SDL_ConvertSurfaceFormat(out.pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (wide) out.pixels = std::move(wide);
    }
    // SDL's software renderer blends a picture onto the window on its SIMD path only when their
    // channels are in the same order (the window's is ARGB's); a GPU takes either order, and
    // without a worker (the browser, drawing on the GPU) this would only slow the frame thread.
    if (haveThreads && out.pixels->format->format == SDL_PIXELFORMAT_ABGR8888) {
        Surface argb(SDL_ConvertSurfaceFormat(out.pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (argb) out.pixels = std::move(argb);
    }
    const int w = out.pixels->w, h = out.pixels->h;
    if (cover.x > 0 && cover.y > 0 && long(w) * h >= largePicture) {
        // Sized as TextureCache::ForSize sizes a copy shown covering the output.
        float scale = std::min(1.f, std::max(float(cover.x) / float(w), float(cover.y) / float(h)));
        int cw = std::max(1, int(std::lround(float(w) * scale)));
        int ch = std::max(1, int(std::lround(float(h) * scale)));
        if (double(cw) * ch * 2 <= double(w) * h) out.fitted = ScaledCopy(out.pixels.get(), cw, ch);
    }
    return out;
}

void PictureDecoder::Cover(int outputW, int outputH) {
    std::lock_guard lock(mutex_);
    cover_ = {outputW, outputH};
}

void PictureDecoder::StartWorkers() {
    std::lock_guard lock(mutex_);
    while (!stopping_ && workers_.size() < workerCount_) workers_.emplace_back([this] { Work(); });
}

void PictureDecoder::Prefetch(const std::string& file) { Queue(file, false); }

void PictureDecoder::PrefetchAhead(const std::string& file) { Queue(file, true); }

void PictureDecoder::Queue(const std::string& file, bool ahead) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (auto it = jobs_.find(file); it != jobs_.end()) {
            it->second.dropped = false;
            it->second.ahead = it->second.ahead || ahead;
            return;
        }
        jobs_[file].ahead = ahead;
        // What a scene shows now comes before what the next one may show.
        if (ahead) {
            queue_.push_back(file);
        } else {
            auto firstAhead = std::find_if(queue_.begin(), queue_.end(),
                                           [&](const std::string& f) { return jobs_.at(f).ahead; });
            queue_.insert(firstAhead, file);
        }
        if (workers_.size() < workerCount_ && workers_.size() < queue_.size())
            workers_.emplace_back([this] { Work(); });
    }
    queued_.notify_one();
}

DecodedPicture PictureDecoder::Take(const std::string& file) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(file);
    if (it != jobs_.end() && it->second.state == State::queued) {
        // Sooner decoded here than after waiting for a worker to come to it.
        queue_.erase(std::find(queue_.begin(), queue_.end(), file));
        jobs_.erase(it);
        it = jobs_.end();
    }
    if (it == jobs_.end()) {
        // No copy for the output: the caller may want another size, and it would scale twice.
        lock.unlock();
        return Decode(file);
    }
    it->second.dropped = false;
    finished_.wait(lock, [&] { return jobs_.at(file).state == State::done; });
    it = jobs_.find(file);
    DecodedPicture picture = std::move(it->second.picture);
    jobs_.erase(it);
    return picture;
}

void PictureDecoder::ComingSceneShown() {
    std::lock_guard lock(mutex_);
    for (auto& [file, job] : jobs_) job.ahead = false;
}

void PictureDecoder::DropUntaken() {
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [&](const std::string& file) { return !jobs_.at(file).ahead; });
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->second.ahead) {
            ++it;
            continue;
        }
        it->second.dropped = true;
        it = it->second.state == State::decoding ? std::next(it) : jobs_.erase(it);
    }
}

size_t PictureDecoder::waiting() const {
    std::lock_guard lock(mutex_);
    return size_t(std::count_if(jobs_.begin(), jobs_.end(),
                                [](const auto& item) { return !item.second.dropped; }));
}

size_t PictureDecoder::decoded() const {
    std::lock_guard lock(mutex_);
    return size_t(std::count_if(jobs_.begin(), jobs_.end(), [](const auto& item) {
        return !item.second.dropped && item.second.state == State::done;
    }));
}

size_t PictureDecoder::heldBytes() const {
    std::lock_guard lock(mutex_);
    size_t total = 0;
    for (const auto& [file, job] : jobs_)
        if (job.state == State::done)
            for (const Surface& s : {std::cref(job.picture.pixels), std::cref(job.picture.fitted)})
                if (s) total += size_t(s->pitch) * size_t(s->h);
    return total;
}

// SDL keeps an error message per thread, made on a worker when a file cannot be decoded; a thread
// SDL did not start must free it itself.
void PictureDecoder::Work() {
    struct FreesSdlThreadData {
        ~FreesSdlThreadData() { SDL_TLSCleanup(); }
    } atExit;
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::string file = std::move(queue_.front());
        queue_.pop_front();
        jobs_.at(file).state = State::decoding;
        SDL_Point cover = cover_;
        lock.unlock();
        DecodedPicture picture = Decode(file, cover);
        lock.lock();
        Job& job = jobs_.at(file);
        if (job.dropped) {
            jobs_.erase(file);
            continue;
        }
        job.picture = std::move(picture);
        job.state = State::done;
        finished_.notify_all();
    }
}

}  // namespace sdl
