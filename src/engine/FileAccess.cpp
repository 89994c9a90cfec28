/*
 * Gives platforms that read files only whole a default Open: Read fetches the file up to the
 * limit, and a reader that owns those bytes serves them piece by piece.
 */
#include "engine/FileAccess.h"

#include <algorithm>
#include <cstring>

namespace {

class BytesReader : public FileReader {
  public:
    explicit BytesReader(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t ReadAt(std::uint64_t offset, void* into, std::size_t count) override {
        // Checked first, or the subtraction below would wrap. With 10 bytes, offset 8 and count 5
        // yield 2.
        if (offset >= bytes_.size()) return 0;
        count = std::min<std::size_t>(count, bytes_.size() - std::size_t(offset));
        std::memcpy(into, bytes_.data() + offset, count);
        return count;
    }

  private:
    std::string bytes_;
};

}  // namespace

std::unique_ptr<FileReader> FileAccess::Open(const std::filesystem::path& file) const {
    std::optional<FileBytes> read = Read(file, kMaxOpenBytes);
    // Part of a file would decode as a damaged one: better none.
    if (!read || read->cut) return nullptr;
    return std::make_unique<BytesReader>(std::move(read->bytes));
}
