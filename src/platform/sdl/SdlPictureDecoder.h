#pragma once
// Picture files decoded into pixels on worker threads, so that the pictures a scene is about to
// show load side by side, and while the window's renderer starts, instead of one after another on
// the frame thread when first drawn. Only pixels are made off the frame thread; textures are made
// from them on it.
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

struct DecodedPicture {
    Surface pixels;  // null when the file could not be decoded
    // For a large picture, the copy a texture cache makes to draw it covering the output (a
    // backdrop), made here so that the frame thread does not scale it; null when not asked for.
    Surface fitted;
    bool opaque = false;  // no pixel lets what is under it show through
    std::string error;    // why not, when null
};

// Pictures of this many pixels or more (backdrops) are drawn from copies at the size shown, which
// are scaled straight from the format they decode in: they are not widened ahead, which would
// hold four bytes for each of their millions of pixels.
inline constexpr long largePicture = 1 << 19;

// A browser build without threads does this work on the frame thread, when it is needed.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool haveThreads = false;
#else
inline constexpr bool haveThreads = true;
#endif
inline constexpr std::launch asyncWhereThreads =
    haveThreads ? std::launch::async : std::launch::deferred;

// One thread, the frame thread, asks for pictures and takes them.
class PictureDecoder {
  public:
    explicit PictureDecoder(unsigned workers = DefaultWorkers());
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // A few, leaving a core for the frame thread.
    static unsigned DefaultWorkers();
    // What a worker does with a file, here on the calling thread. An opaque picture of fewer than
    // four bytes a pixel, unless large, comes out as ARGB8888, the format textures are made in, so
    // that no conversion is left for the frame thread. A large one comes with a copy that covers
    // an output of `cover` pixels, if given and smaller.
    static DecodedPicture Decode(const std::string& file, SDL_Point cover = {0, 0});
    // The output's size in pixels, for the copies of large pictures decoded from now on.
    void Cover(int outputW, int outputH);

    // Starts the workers now rather than with the first prefetch.
    void StartWorkers();
    // Starts decoding the file in the background, unless it is already on its way.
    void Prefetch(const std::string& file);
    // The file's picture: the one a worker made (waiting for it while a worker is at it), or one
    // decoded here when no worker has begun on it.
    DecodedPicture Take(const std::string& file);
    // Starts decoding a picture the next scene is likely to show: it is kept, untaken, through
    // the DropUntaken calls of the scene showing now, until ComingSceneShown.
    void PrefetchAhead(const std::string& file);
    // The scene those pictures were for has come: the ones it does not take are dropped with the
    // next DropUntaken.
    void ComingSceneShown();
    // Forgets pictures asked for and never taken (a prefetch for a scene that turned out not to
    // show them), except those asked for ahead; one being decoded is let go when it is done.
    void DropUntaken();
    // Files asked for and not yet taken or dropped.
    size_t waiting() const;
    // Of those, the ones a worker has finished.
    size_t decoded() const;
    // Bytes of the pixels of those.
    size_t heldBytes() const;

  private:
    enum class State { queued, decoding, done };
    struct Job {
        State state = State::queued;
        bool dropped = false;
        bool ahead = false;
        DecodedPicture picture;
    };
    void Work();
    void Queue(const std::string& file, bool ahead);

    mutable std::mutex mutex_;
    std::condition_variable queued_;    // a file to decode, or the end
    std::condition_variable finished_;  // a worker finished a file
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Job> jobs_;
    std::vector<std::thread> workers_;  // started with the first prefetch, or before
    unsigned workerCount_;
    bool stopping_ = false;
    SDL_Point cover_{0, 0};
};

}  // namespace sdl
