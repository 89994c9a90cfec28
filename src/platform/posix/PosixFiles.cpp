/*
 * Answers questions about files and reads them through POSIX calls and the standard library,
 * reporting failure in the returned value. Small or bounded reads go through Read, which copies
 * the content up to a limit. Open instead hands out a reader that keeps a descriptor and fetches
 * pieces on request. Both accept regular files only, after following links.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/posix/Posix.h"

namespace fs = std::filesystem;

namespace {

// Owns the descriptor and closes it on destruction; a copy would close the same number twice,
// hence no copying. The size is the one measured at opening.
class PosixReader : public FileReader {
  public:
    PosixReader(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~PosixReader() override { ::close(fd_); }
    PosixReader(const PosixReader&) = delete;
    PosixReader& operator=(const PosixReader&) = delete;

    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, void* into, std::size_t count) override {
        std::size_t done = 0;
        while (done < count) {
            // pread takes its own offset and leaves the descriptor's position alone. It may return
            // less than asked, so the loop continues after the bytes already stored.
            ssize_t got =
                ::pread(fd_, static_cast<char*>(into) + done, count - done, off_t(offset + done));
            // A signal interrupted the call before any data came, so it is tried again. End of
            // file or another error ends the loop, and the caller sees a short count.
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += std::size_t(got);
        }
        return done;
    }

  private:
    int fd_;
    std::uint64_t size_;
};

}  // namespace

FileStatus PosixFiles::Status(const fs::path& file, Links links) const {
    std::error_code ec;
    const fs::file_status st =
        links == Links::follow ? fs::status(file, ec) : fs::symlink_status(file, ec);
    switch (st.type()) {
        case fs::file_type::not_found:
            return {PathKind::missing, {}};
        // The path itself is unusable (a name too long, a loop of links).
        case fs::file_type::none:
            return {PathKind::unusable, ec.message()};
        case fs::file_type::regular:
            return {PathKind::regular, {}};
        case fs::file_type::directory:
            return {PathKind::directory, {}};
        case fs::file_type::fifo:
            return {PathKind::fifo, {}};
        case fs::file_type::character:
        case fs::file_type::block:
            return {PathKind::device, {}};
        // Reached only when links are not followed; otherwise the target's type is reported.
        case fs::file_type::symlink:
            return {PathKind::symlink, {}};
        default:
            return {PathKind::other, {}};
    }
}

std::optional<FileBytes> PosixFiles::Read(const fs::path& file, std::size_t maxBytes) const {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // In pieces up to the limit: a sparse file of gigabytes, or one still growing, is not read.
    FileBytes out;
    char piece[64 * 1024];
    while (out.bytes.size() < maxBytes) {
        // With a limit of 100000, the first piece asks for 65536 bytes and the second for 34464.
        std::size_t want = std::min(sizeof piece, maxBytes - out.bytes.size());
        in.read(piece, std::streamsize(want));
        out.bytes.append(piece, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) return std::nullopt;
    // A stream still good here stopped at the limit, so one peek tells whether more follows. A
    // file of exactly the limit's length is not cut.
    out.cut = in && in.peek() != std::ifstream::traits_type::eof();
    return out;
}

std::optional<fs::file_time_type> PosixFiles::ModifiedTime(const fs::path& file) const {
    std::error_code ec;
    auto t = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return t;
}

std::unique_ptr<FileReader> PosixFiles::Open(const fs::path& file) const {
    // Not blocking: opening a FIFO would wait for a writer that never comes.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the type and size belong to the very
    // file that will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixReader>(fd, std::uint64_t(st.st_size));
}
