/*
 * Reads a shortcut's bytes in stored order: past the header, item list, link info and counted
 * strings, then through the extra data blocks to a property store block, its app model storage,
 * and there the wide-string value of property 5. One read past the end, through the shared Reader,
 * empties the result.
 */
#include "catalogue/LinkAppId.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kHeaderSize = 0x4C;
constexpr uint32_t kHasIdList = 0x1, kHasLinkInfo = 0x2, kUnicode = 0x80;
constexpr uint32_t kPropertyStoreBlock = 0xA0000009;
constexpr uint32_t kStorageVersion = 0x53505331;  // "1SPS"
constexpr uint32_t kAppIdProperty = 5;
constexpr uint16_t kWideString = 0x1F;  // VT_LPWSTR
// {9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}, the app user model properties, as stored.
constexpr unsigned char kAppModelFormat[16] = {0x55, 0x28, 0x4C, 0x9F, 0x79, 0x9F, 0x39, 0x4B,
                                               0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3};

// Bounds-checked little-endian reads; every read past the end fails the whole parse.
struct Reader {
    const std::string& b;
    bool ok = true;
    // Little-endian, with the highest byte shifted in first: bytes 4C 00 00 00 give 0x4C. Once
    // failed, the Reader returns 0 for every later read.
    uint32_t Get(size_t at, size_t width) {
        if (!ok || at > b.size() || b.size() - at < width) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (size_t i = width; i-- > 0;) v = v << 8 | static_cast<unsigned char>(b[at + i]);
        return v;
    }
    uint32_t U16(size_t at) { return Get(at, 2); }
    uint32_t U32(size_t at) { return Get(at, 4); }
};

// The app ID in one property storage of [at, end), or empty.
std::string AppIdInStorage(Reader& r, size_t at, size_t end) {
    if (end - at < 24 || r.U32(at + 4) != kStorageVersion || std::memcmp(r.b.data() + at + 8, kAppModelFormat, 16) != 0)
        return "";
    for (size_t v = at + 24; r.ok && end - v >= 4;) {
        uint32_t size = r.U32(v);
        if (size == 0 || size > end - v) break;
        // A value is its size, the property ID at +4, a type at +9 and a character count at +13,
        // with the characters from +17.
        if (size >= 17 && r.U32(v + 4) == kAppIdProperty && r.U16(v + 9) == kWideString) {
            uint32_t chars = r.U32(v + 13);
            // The count must fit in the value: a size of 41 allows at most (41 - 17) / 2 = 12
            // characters.
            if (chars == 0 || chars > (size - 17) / 2) return "";
            std::string id;
            for (uint32_t i = 0; i < chars; ++i) {
                uint32_t c = r.U16(v + 17 + 2 * i);
                if (c == 0) break;
                if (c > 0x7E || c < 0x20) return "";
                id += static_cast<char>(c);
            }
            return r.ok ? id : "";
        }
        v += size;
    }
    return "";
}

}  // namespace

std::string AppIdOfLink(const std::string& bytes) {
    Reader r{bytes};
    if (r.U32(0) != kHeaderSize) return "";
    uint32_t flags = r.U32(0x14);
    size_t at = kHeaderSize;
    // The item list's size field leaves out its own two bytes.
    if (flags & kHasIdList) at += 2 + r.U16(at);
    if (flags & kHasLinkInfo) {
        uint32_t size = r.U32(at);
        // A size below 4 would not even cover its own field.
        if (size < 4) return "";
        at += size;
    }
    // Name, relative path, working folder, arguments, icon location: a count, then the characters.
    for (uint32_t bit = 0x4; bit <= 0x40; bit <<= 1)
        if (flags & bit) at += 2 + r.U16(at) * (flags & kUnicode ? 2u : 1u);
    while (r.ok) {
        uint32_t size = r.U32(at);
        // A block below 8 bytes, the zero end block included, ends the search empty; a block
        // longer than what is left is rejected.
        if (!r.ok || size < 8 || size > bytes.size() - at) return "";
        if (r.U32(at + 4) == kPropertyStoreBlock) {
            size_t end = at + size;
            for (size_t s = at + 8; end - s >= 4;) {
                uint32_t storage = r.U32(s);
                if (storage == 0 || storage > end - s) break;
                std::string id = AppIdInStorage(r, s, s + storage);
                if (!id.empty()) return id;
                s += storage;
            }
        }
        at += size;
    }
    return "";
}
