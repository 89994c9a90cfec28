/*
 * Wraps a platform FileReader in an SDL_RWops, so that SDL's libraries read it through callbacks.
 * The reader is asked for bytes at an explicit offset, so the stream keeps its own position beside
 * it: seeking sets that position and reading advances it.
 */
#include "platform/sdl/SdlFiles.h"

#include <algorithm>

#include "engine/PlatformServices.h"

namespace sdl {
namespace {

// Allocated in OpenFile, reached through the stream's data1 and deleted in Close.
struct Source {
    std::unique_ptr<FileReader> reader;
    Sint64 at = 0;
};

Source& SourceOf(SDL_RWops* rw) { return *static_cast<Source*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL SizeOf(SDL_RWops* rw) { return Sint64(SourceOf(rw).reader->Size()); }

Sint64 SDLCALL Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    if (whence != RW_SEEK_SET && whence != RW_SEEK_CUR && whence != RW_SEEK_END)
        return SDL_SetError("unknown seek origin");
    Source& s = SourceOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.at : SizeOf(rw);
    // Only positions before the start are refused; one past the end is kept, and Read returns 0
    // there.
    if (base + offset < 0) return SDL_SetError("seek before the start of the file");
    return s.at = base + offset;
}

// Whole objects only, as SDL's own memory streams read.
size_t SDLCALL Read(SDL_RWops* rw, void* into, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    Source& s = SourceOf(rw);
    std::uint64_t size64 = s.reader->Size();
    if (std::uint64_t(s.at) >= size64) return 0;
    // With 10 bytes left, size 4 and count 5 this gives 2 objects; the last 2 bytes stay unread.
    // The check above keeps the unsigned subtraction from wrapping.
    size_t objects = std::min<std::uint64_t>(count, (size64 - std::uint64_t(s.at)) / size);
    size_t got = s.reader->ReadAt(std::uint64_t(s.at), into, objects * size);
    s.at += Sint64(got);
    return got / size;
}

size_t SDLCALL Write(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("a game file is read only");
    return 0;
}

int SDLCALL Close(SDL_RWops* rw) {
    // Must precede SDL_FreeRW, since the pointer to the Source lives inside rw.
    delete &SourceOf(rw);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

RWops OpenFile(const std::filesystem::path& file) {
    std::unique_ptr<FileReader> reader = Platform().files.Open(file);
    if (!reader) {
        SDL_SetError("Couldn't open %s", file.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = SizeOf;
    rw->seek = Seek;
    rw->read = Read;
    rw->write = Write;
    rw->close = Close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new Source{std::move(reader)};
    return RWops(rw);
}

}  // namespace sdl
