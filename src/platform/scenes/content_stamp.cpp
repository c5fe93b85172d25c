#include "platform/scenes/content_stamp.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace tb {

namespace {

// 64-bit FNV-1a: byte by byte, so no word size or byte order of the machine enters the result,
// and at about a gigabyte a second still a few milliseconds for a few megabytes of content.
class Fnv1a64 {
public:
    void add(const unsigned char* bytes, size_t size) {
        std::uint64_t h = hash_;
        for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
        hash_ = h;
    }
    void add(std::string_view text) { add(reinterpret_cast<const unsigned char*>(text.data()), text.size()); }
    void addLittleEndian(std::uint64_t value) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
        add(bytes, sizeof bytes);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string contentStamp(const std::string& contentDir) {
    const fs::path root(contentDir);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) throw std::runtime_error("no content folder " + contentDir);
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(root).generic_string());
    if (ec) throw std::runtime_error("cannot list " + contentDir + ": " + ec.message());
    std::sort(files.begin(), files.end());

    Fnv1a64 hash;
    std::vector<unsigned char> buffer(1 << 16);
    for (const std::string& rel : files) {
        const fs::path path = root / rel;
        std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
        if (!in) throw std::runtime_error("cannot read " + path.string());
        // The path ends at a NUL, which no path holds, and the size comes before the bytes, so
        // no two different sets of files feed the hash the same sequence.
        hash.add(rel);
        hash.add(std::string_view("\0", 1));
        hash.addLittleEndian(fs::file_size(path, ec));
        if (ec) throw std::runtime_error("cannot read " + path.string());
        size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0)
            hash.add(buffer.data(), got);
        if (std::ferror(in.get())) throw std::runtime_error("cannot read " + path.string());
    }
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hash.value()));
    return hex.data();
}

}  // namespace tb
