/*
 * Decodes SQLite's file format by hand, distrusting each number it reads. Pages turns a page
 * number into bytes, from the log or the main file; readBtreePage checks the page header and
 * collects cell offsets; entries turns those into child numbers and records by way of payload and
 * decodeRecord. salvageRows drives this three times: over the schema to find the root, over the
 * table's tree, and, if that walk met an unreadable page or had no root, over the remaining pages.
 * The helpers report damage as empty optionals, and salvageRows does the counting. Its `seen` and
 * `overflowPages` sets last through all three passes, which stops loops and keeps a page from
 * serving two purposes.
 */
#include "platform/store/salvage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tb::store {

namespace {

// The page types of the file format.
constexpr uint8_t kIndexInterior = 2;
constexpr uint8_t kTableInterior = 5;
constexpr uint8_t kIndexLeaf = 10;
constexpr uint8_t kTableLeaf = 13;
constexpr uint32_t kDefaultPageSize = 4096;
constexpr size_t kFileHeader = 100;
// Beyond this a payload is not read at all: no row of ours is that large.
constexpr uint64_t kMaxPayload = 2 * kMaxStoredBytes + 64;

// Numbers in the file are big-endian. The casts come before the shifts because a plain byte
// promotes to int, where a shift by 24 could run into the sign bit.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// SQLite's variable-length integer: up to nine bytes, seven bits each, the ninth all eight.
bool readVarint(std::string_view bytes, size_t& pos, uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        // Running out of bytes is a failure, but `pos` has already moved by then, so callers must
        // give up on the cell or record.
        if (pos >= bytes.size()) return false;
        const auto b = static_cast<uint8_t>(bytes[pos++]);
        // Eight bytes of seven bits make 56, and the ninth adds 8 for the full 64. A short
        // example: 0x81 0x00 gives 1, then 1 << 7 | 0 = 128.
        if (i == 8) {
            value = value << 8 | b;
            return true;
        }
        value = value << 7 | (b & 0x7f);
        if (!(b & 0x80)) return true;
    }
    return true;
}

// A power of two has a single bit set, so `size & (size - 1)` is 0 for it alone.
bool validPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

class File {
public:
    explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    // Closing a descriptor drops the POSIX locks this process holds on the file, so no SQLite
    // connection in the process should have the same file open during a salvage.
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Moves the file position, which does no harm because read() uses pread with explicit offsets.
    off_t size() const { return fd_ < 0 ? 0 : ::lseek(fd_, 0, SEEK_END); }
    // Exactly `n` bytes at `offset`, or nothing.
    std::optional<std::string> read(off_t offset, size_t n) const {
        std::string out(n, '\0');
        size_t done = 0;
        while (done < n) {
            ssize_t got = ::pread(fd_, out.data() + done, n - done, offset + static_cast<off_t>(done));
            // 0 means the end of the file: a page cut short by truncation counts as unreadable
            // instead of being padded with zeros.
            if (got <= 0) return std::nullopt;
            done += static_cast<size_t>(got);
        }
        return out;
    }

private:
    int fd_;
};

// The pages as SQLite would see them: the file, with the log's committed frames over it.
class Pages {
public:
    // The order matters: the header gives the page size the log is checked against, the log may
    // then replace that size and set the page count, and the last two lines repair or fill in what
    // is left. Without a valid header the defaults stay, and the log can still supply pages.
    explicit Pages(const std::string& path) : main_(path), wal_(path + "-wal") {
        std::optional<std::string> header = main_.isOpen() ? main_.read(0, kFileHeader) : std::nullopt;
        if (header && header->compare(0, 16, std::string_view("SQLite format 3\0", 16)) == 0) {
            const auto* h = reinterpret_cast<const uint8_t*>(header->data());
            // The field has 16 bits and cannot hold 65536, so the format writes 1 for it.
            uint32_t size = be16(h + 16) == 1 ? 65536 : be16(h + 16);
            if (validPageSize(size)) {
                pageSize_ = size;
                reserved_ = h[20];
                freelistTrunk_ = be32(h + 32);
            }
        }
        readLog();
        // The format requires at least 480 usable bytes per page, and the size arithmetic in
        // payload relies on it. A reserved count that leaves less, such as 200 on a 512-byte page,
        // is taken as damage and dropped.
        if (usable() < 480) reserved_ = 0;
        // Without a committed frame the file's length decides; an incomplete last page is not
        // counted.
        if (count_ == 0) count_ = static_cast<uint32_t>(main_.size() / pageSize_);
    }

    uint32_t count() const { return count_; }
    uint32_t usable() const { return pageSize_ - reserved_; }
    uint32_t freelistTrunk() const { return freelistTrunk_; }

    std::optional<std::string> page(uint32_t number) const {
        // Pages are numbered from 1. Links in the file use 0 for "none", so following an empty
        // link ends here.
        if (number == 0 || number > count_) return std::nullopt;
        if (auto frame = frames_.find(number); frame != frames_.end()) return wal_.read(frame->second, pageSize_);
        return main_.read(static_cast<off_t>(number - 1) * pageSize_, pageSize_);
    }

private:
    // The log's header and frames carry checksums; only frames up to the last valid commit count.
    void readLog() {
        if (!wal_.isOpen()) return;
        std::optional<std::string> header = wal_.read(0, 32);
        if (!header) return;
        const auto* h = reinterpret_cast<const uint8_t*>(header->data());
        const uint32_t magic = be32(h);
        // The lowest bit of the magic number tells the byte order of the checksum words; the other
        // bits are fixed.
        if ((magic & ~1u) != 0x377f0682u) return;
        const bool bigEndian = magic & 1;
        const uint32_t size = be32(h + 8);
        // A page size other than the default came from the main header, so the log must agree with
        // it. 4096 may just mean that the header was unreadable, and then the log's size is taken.
        if (!validPageSize(size) || (pageSize_ != kDefaultPageSize && size != pageSize_)) return;
        uint32_t s0 = 0, s1 = 0;
        // s0 and s1 are never reset: each frame's checksum continues from the one before. A single
        // bad frame therefore ends the usable log, even if later frames are intact.
        checksum(bigEndian, h, 24, s0, s1);
        if (s0 != be32(h + 24) || s1 != be32(h + 28)) return;
        pageSize_ = size;
        std::unordered_map<uint32_t, off_t> pending;
        for (off_t at = 32;; at += 24 + size) {
            std::optional<std::string> frame = wal_.read(at, 24 + size);
            if (!frame) break;
            const auto* f = reinterpret_cast<const uint8_t*>(frame->data());
            if (std::memcmp(f + 8, h + 16, 8) != 0) break;  // a frame of an earlier log
            checksum(bigEndian, f, 8, s0, s1);
            // Only the first 8 bytes of the frame header and the page itself enter the sum, not
            // the salts or the stored checksum.
            checksum(bigEndian, f + 24, size, s0, s1);
            if (s0 != be32(f + 16) || s1 != be32(f + 20)) break;
            // Points past the 24-byte frame header to the page data. A later frame for the same
            // page replaces the earlier one.
            pending[be32(f)] = at + 24;
            // A nonzero size marks the last frame of a transaction. Only then do the pending
            // frames become visible; those after the last commit are dropped with `pending`.
            if (const uint32_t pagesAfterCommit = be32(f + 4); pagesAfterCommit != 0) {
                for (const auto& [number, offset] : pending) frames_[number] = offset;
                pending.clear();
                count_ = pagesAfterCommit;
            }
        }
    }

    // Works on pairs of 32-bit words, so `n` has to be a multiple of 8, as 24, 8 and the page
    // sizes are. s1 must be updated after s0 because it adds the new s0.
    static void checksum(bool bigEndian, const uint8_t* p, size_t n, uint32_t& s0, uint32_t& s1) {
        for (size_t i = 0; i + 8 <= n; i += 8) {
            uint32_t x0, x1;
            if (bigEndian) {
                x0 = be32(p + i);
                x1 = be32(p + i + 4);
            } else {
                std::memcpy(&x0, p + i, 4);
                std::memcpy(&x1, p + i + 4, 4);
            }
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    }

    File main_;
    File wal_;
    uint32_t pageSize_ = kDefaultPageSize;
    uint32_t reserved_ = 0;
    uint32_t freelistTrunk_ = 0;
    uint32_t count_ = 0;
    std::unordered_map<uint32_t, off_t> frames_;
};

// One B-tree page's header and cell offsets, checked against the page's bounds.
struct BtreePage {
    std::string bytes;
    uint8_t type = 0;
    std::vector<uint16_t> cells;
    uint32_t rightChild = 0;

    bool interior() const { return type == kIndexInterior || type == kTableInterior; }
    bool index() const { return type == kIndexInterior || type == kIndexLeaf; }
};

std::optional<BtreePage> readBtreePage(const Pages& pages, uint32_t number) {
    std::optional<std::string> bytes = pages.page(number);
    if (!bytes) return std::nullopt;
    BtreePage page;
    page.bytes = std::move(*bytes);
    const auto* p = reinterpret_cast<const uint8_t*>(page.bytes.data());
    // On page 1 the tree header follows the 100-byte file header.
    const size_t start = number == 1 ? kFileHeader : 0;
    page.type = p[start];
    if (page.type != kIndexInterior && page.type != kTableInterior && page.type != kIndexLeaf &&
        page.type != kTableLeaf)
        return std::nullopt;
    // Interior pages have four more header bytes, for the rightmost child.
    const size_t header = page.interior() ? 12 : 8;
    const size_t count = be16(p + start + 3);
    // The end of the cell pointer array: a leaf with 3 cells, not on page 1, gives 0 + 8 + 6 = 14.
    // A damaged cell count that runs past the page is caught before the array is read.
    const size_t firstCell = start + header + 2 * count;
    if (firstCell > pages.usable()) return std::nullopt;
    if (page.interior()) page.rightChild = be32(p + start + 8);
    for (size_t i = 0; i < count; ++i) {
        const uint16_t at = be16(p + start + header + 2 * i);
        // A cell can start neither inside the header or pointer array nor in the reserved tail.
        // One bad offset rejects the whole page, since its header can no longer be relied on.
        if (at < firstCell || at >= pages.usable()) return std::nullopt;
        page.cells.push_back(at);
    }
    return page;
}

// The whole payload of a cell, local part and overflow chain; nothing when the chain is broken.
std::optional<std::string> payload(const Pages& pages, const BtreePage& page, size_t at, uint64_t total,
                                   std::unordered_set<uint32_t>& overflowPages) {
    // Checked before anything is read, which also bounds the length of the overflow chain.
    if (total > kMaxPayload) return std::nullopt;
    const uint64_t u = pages.usable();
    const uint64_t maxLocal = page.index() ? (u - 12) * 64 / 255 - 23 : u - 35;
    const uint64_t minLocal = (u - 12) * 32 / 255 - 23;
    uint64_t local = total;
    if (total > maxLocal) {
        // The format's rule for how much stays on the page, chosen so that the overflow pages fill
        // up where possible. On an index page with u = 4096, maxLocal is 1002 and minLocal 489. A
        // total of 5000 gives k = 489 + 4511 % 4092 = 908, which fits, and the other 4092 bytes
        // fill one overflow page. A total of 2000 gives k = 2000, too much, so 489 stay.
        const uint64_t k = minLocal + (total - minLocal) % (u - 4);
        local = k <= maxLocal ? k : minLocal;
    }
    const bool overflows = local < total;
    // The extra 4 bytes are the number of the first overflow page, right after the local part.
    if (at + local + (overflows ? 4 : 0) > u) return std::nullopt;
    std::string out = page.bytes.substr(at, local);
    if (!overflows) return out;
    uint32_t next = be32(reinterpret_cast<const uint8_t*>(page.bytes.data()) + at + local);
    while (out.size() < total) {
        if (!overflowPages.insert(next).second) return std::nullopt;  // a loop, or a page used twice
        std::optional<std::string> more = pages.page(next);
        if (!more) return std::nullopt;
        const size_t take = std::min<uint64_t>(u - 4, total - out.size());
        // Each overflow page starts with the number of the next one, so its data begins at byte 4.
        out.append(*more, 4, take);
        next = be32(reinterpret_cast<const uint8_t*>(more->data()));
    }
    // The chain ends where the payload does: a last page that points on is not the one written.
    if (next != 0) return std::nullopt;
    return out;
}

// A record: its header of serial types, then the values. Exactly `columns` of them.
std::optional<std::vector<Cell>> decodeRecord(std::string_view record, size_t columns) {
    size_t pos = 0;
    uint64_t headerSize = 0;
    // The header size includes its own varint, hence the lower bound of `pos`.
    if (!readVarint(record, pos, headerSize) || headerSize < pos || headerSize > record.size()) return std::nullopt;
    std::vector<uint64_t> types;
    while (pos < headerSize) {
        uint64_t type = 0;
        // Testing the count here stops a damaged header from growing `types` beyond `columns`.
        if (!readVarint(record, pos, type) || types.size() == columns) return std::nullopt;
        types.push_back(type);
    }
    // A last type that runs over the end of the header leaves `pos` past it.
    if (pos != headerSize || types.size() != columns) return std::nullopt;
    std::vector<Cell> cells(columns);
    size_t body = headerSize;
    for (size_t i = 0; i < columns; ++i) {
        const uint64_t t = types[i];
        Cell& c = cells[i];
        static constexpr size_t kIntSizes[] = {0, 1, 2, 3, 4, 6, 8};
        if (t == 0) {
            c.type = Cell::Type::Null;
        } else if (t <= 6) {
            const size_t n = kIntSizes[t];
            if (body + n > record.size()) return std::nullopt;
            // Starts from all ones when the top bit is set, which extends the sign: the single
            // byte 0xFE becomes -2.
            uint64_t v = static_cast<uint8_t>(record[body]) & 0x80 ? ~uint64_t(0) : 0;
            for (size_t b = 0; b < n; ++b) v = v << 8 | static_cast<uint8_t>(record[body + b]);
            c.type = Cell::Type::Integer;
            c.integer = static_cast<long long>(v);
            body += n;
        } else if (t == 7) {
            if (body + 8 > record.size()) return std::nullopt;
            uint64_t bits = 0;
            for (size_t b = 0; b < 8; ++b) bits = bits << 8 | static_cast<uint8_t>(record[body + b]);
            c.type = Cell::Type::Real;
            std::memcpy(&c.real, &bits, 8);
            body += 8;
        } else if (t == 8 || t == 9) {
            // The constants 0 and 1 are encoded in the type alone and take no bytes in the body.
            c.type = Cell::Type::Integer;
            c.integer = t == 9;
        } else if (t >= 12) {
            // Even types are blobs, odd ones text: 17 is a text of (17 - 12) / 2 = 2 bytes. The
            // length is compared with what remains, not added to `body`, because a huge value
            // could wrap the sum.
            const uint64_t n = (t - 12) / 2;
            if (n > record.size() - body) return std::nullopt;
            c.type = t % 2 ? Cell::Type::Text : Cell::Type::Blob;
            c.size = n;
            c.bytes.assign(record.substr(body, n));
            body += n;
        } else {
            return std::nullopt;  // 10 and 11 are reserved
        }
    }
    // Bytes left over mean that the types and the body do not belong together.
    if (body != record.size()) return std::nullopt;
    return cells;
}

// The cells of a page: for each, its child (interior pages) and its record (where it has one).
struct Entry {
    uint32_t child = 0;
    std::optional<std::vector<Cell>> record;
};

// Returns one entry per cell, even for a cell that cannot be decoded, so that the caller can count
// it. On interior pages the child is kept when the record fails, and the subtree below stays
// reachable.
std::vector<Entry> entries(const Pages& pages, const BtreePage& page, size_t columns,
                           std::unordered_set<uint32_t>& overflowPages) {
    std::vector<Entry> out;
    std::string_view bytes(page.bytes.data(), pages.usable());
    for (uint16_t at : page.cells) {
        Entry e;
        size_t pos = at;
        if (page.interior()) {
            if (pos + 4 > bytes.size()) {
                out.push_back(std::move(e));
                continue;
            }
            e.child = be32(reinterpret_cast<const uint8_t*>(bytes.data()) + pos);
            pos += 4;
        }
        if (page.type == kTableInterior) {
            out.push_back(std::move(e));  // a rowid only: no record
            continue;
        }
        uint64_t total = 0, rowid = 0;
        // Only table leaves store a rowid, between the payload size and the payload.
        if (readVarint(bytes, pos, total) && (page.type != kTableLeaf || readVarint(bytes, pos, rowid))) {
            if (auto p = payload(pages, page, pos, total, overflowPages)) e.record = decodeRecord(*p, columns);
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Follows the chain of trunk pages, each holding the next trunk, a leaf count and the leaf
// numbers. A repeated or unreadable trunk ends the walk, and the pages found so far are still
// returned.
std::unordered_set<uint32_t> freePages(const Pages& pages) {
    std::unordered_set<uint32_t> out;
    for (uint32_t trunk = pages.freelistTrunk(); trunk != 0 && out.insert(trunk).second;) {
        std::optional<std::string> bytes = pages.page(trunk);
        if (!bytes) break;
        const auto* p = reinterpret_cast<const uint8_t*>(bytes->data());
        // Limits the count to what fits on a page, 1022 leaves for 4096 usable bytes, so that a
        // damaged count does not read past it.
        const uint32_t leaves = std::min<uint32_t>(be32(p + 4), (pages.usable() - 8) / 4);
        for (uint32_t i = 0; i < leaves; ++i) out.insert(be32(p + 8 + 4 * i));
        trunk = be32(p);
    }
    return out;
}

}  // namespace

Salvage salvageRows(const std::string& path) {
    Pages pages(path);
    Salvage out;
    std::unordered_set<uint32_t> seen;  // pages that belong somewhere: walked, overflow, schema
    std::unordered_set<uint32_t> overflowPages;

    // The schema table starts on page 1 and names the root page of `prefs`.
    uint32_t root = 0;
    std::vector<uint32_t> todo{1};
    while (!todo.empty()) {
        const uint32_t number = todo.back();
        todo.pop_back();
        if (!seen.insert(number).second) continue;
        std::optional<BtreePage> page = readBtreePage(pages, number);
        // The schema is an ordinary rowid table, so an index page here is not part of it. Pages
        // skipped here are not counted; if the root stays unknown, the last pass takes over.
        if (!page || page->index()) continue;
        for (Entry& e : entries(pages, *page, 5, overflowPages)) {
            if (e.child) todo.push_back(e.child);
            if (!e.record) continue;
            const std::vector<Cell>& r = *e.record;
            // Schema columns are type, name, tbl_name, rootpage and sql, so r[3] is the root page.
            if (r[0].bytes == "table" && r[1].bytes == "prefs" && r[3].type == Cell::Type::Integer &&
                r[3].integer > 0 && r[3].integer <= UINT32_MAX)
                root = static_cast<uint32_t>(r[3].integer);
        }
        if (page->rightChild) todo.push_back(page->rightChild);
    }

    std::unordered_set<std::string> keys;
    // Used by both the tree walk and the sweep. A row whose key is not text skips the duplicate
    // test and is passed on. The key is copied into `keys` before the cell is moved out.
    auto take = [&](std::vector<Entry>& found) {
        for (Entry& e : found) {
            if (!e.record) {
                ++out.unreadableRows;
                continue;
            }
            std::vector<Cell>& r = *e.record;
            // A row already found on a walked page is the live one.
            if (r[0].type == Cell::Type::Text && !keys.insert(r[0].bytes).second) continue;
            out.rows.push_back({std::move(r[0]), std::move(r[1]), std::move(r[2])});
        }
    };

    bool complete = root != 0;
    if (root) todo.push_back(root);
    while (!todo.empty()) {
        const uint32_t number = todo.back();
        todo.pop_back();
        if (!seen.insert(number).second) continue;
        std::optional<BtreePage> page = readBtreePage(pages, number);
        if (!page || !page->index()) {
            // The children of this page are unknown now, so the sweep below has to look for them.
            ++out.unreadablePages;
            complete = false;
            continue;
        }
        std::vector<Entry> found = entries(pages, *page, 3, overflowPages);
        for (const Entry& e : found)
            if (e.child) todo.push_back(e.child);
        if (page->rightChild) todo.push_back(page->rightChild);
        take(found);
    }
    if (complete) return out;

    // Below a broken page, or with no schema to start from: every other page of an index tree.
    std::unordered_set<uint32_t> free = freePages(pages);
    // Page 1 belongs to the schema. Pages are visited by number, so child links are not followed
    // here. Pages already found broken are in `seen` and are not counted again.
    for (uint32_t number = 2; number <= pages.count(); ++number) {
        if (seen.count(number) || free.count(number) || overflowPages.count(number)) continue;
        std::optional<BtreePage> page = readBtreePage(pages, number);
        if (!page || !page->index()) continue;
        std::vector<Entry> found = entries(pages, *page, 3, overflowPages);
        take(found);
    }
    return out;
}

}  // namespace tb::store
