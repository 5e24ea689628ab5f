#include "platform/video/palette_png.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

namespace pc {
namespace {

// Bits as deflate packs them: the first bit in a byte's lowest bit.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    // The low `count` bits of value, lowest first (count <= 32).
    void bits(std::uint32_t value, int count) {
        acc_ |= static_cast<std::uint64_t>(value & ((1ULL << count) - 1)) << fill_;
        fill_ += count;
        while (fill_ >= 8) {
            out_ += static_cast<char>(acc_ & 0xFF);
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    // A Huffman code: its highest bit first.
    void code(std::uint32_t code, int length) { bits(reverse(code, length), length); }
    void flush() {
        if (fill_ > 0) out_ += static_cast<char>(acc_ & 0xFF);
        acc_ = 0;
        fill_ = 0;
    }

private:
    static std::uint32_t reverse(std::uint32_t v, int length) {
        std::uint32_t r = 0;
        for (int i = 0; i < length; ++i) r |= ((v >> i) & 1) << (length - 1 - i);
        return r;
    }
    std::string& out_;
    std::uint64_t acc_ = 0;
    int fill_ = 0;
};

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kLongestMatch = 258;
constexpr int kWindow = 32768;
constexpr int kLiteralCodes = 286, kDistanceCodes = 30, kLengthCodes = 19;

// The code of each length 3..258 (an index into kLengthBase).
const std::array<std::uint8_t, kLongestMatch + 1>& length_codes() {
    static const std::array<std::uint8_t, kLongestMatch + 1> codes = [] {
        std::array<std::uint8_t, kLongestMatch + 1> c{};
        for (int length = 3, l = 0; length <= kLongestMatch; ++length) {
            while (l + 1 < 29 && kLengthBase[static_cast<std::size_t>(l + 1)] <= length) ++l;
            c[static_cast<std::size_t>(length)] = static_cast<std::uint8_t>(l);
        }
        return c;
    }();
    return codes;
}

// The code of a distance 1..32768 (an index into kDistanceBase).
int distance_code(int distance) {
    int d = 0;
    while (d + 1 < kDistanceCodes && kDistanceBase[static_cast<std::size_t>(d + 1)] <= distance) ++d;
    return d;
}

// How many bytes from `at` repeat those `distance` back, at most `most`.
int repeated(const std::uint8_t* data, std::size_t at, std::size_t distance, int most) {
    int n = 0;
    while (n + 8 <= most) {
        std::uint64_t a, b;
        std::memcpy(&a, data + at + n, 8);
        std::memcpy(&b, data + at + n - distance, 8);
        if (a != b) return n + std::countr_zero(a ^ b) / 8;  // little-endian: the first byte is lowest
        n += 8;
    }
    while (n < most && data[at + n] == data[at + n - distance]) ++n;
    return n;
}

// What the data is said as: a byte as it is, or a copy of `length` bytes
// from `distance` back (length 0: a literal).
struct Token {
    std::uint16_t length;
    std::uint16_t value;  // the literal, or the distance
};

// Huffman code lengths for these symbol counts, none longer than `limit`
// bits; every symbol counted gets a code. Counts are halved (keeping every
// used symbol at least 1) until the longest code fits.
std::vector<int> code_lengths(std::vector<std::uint32_t> count, int limit) {
    const std::size_t n = count.size();
    std::vector<int> lengths(n, 0);
    for (;;) {
        // Nodes: the symbols, then the merged pairs; a node's parent gives its depth.
        std::vector<std::uint64_t> weight;
        std::vector<int> parent;
        std::vector<int> leaf_of(n, -1);
        using Item = std::pair<std::uint64_t, int>;
        std::vector<Item> heap;
        for (std::size_t s = 0; s < n; ++s)
            if (count[s] > 0) {
                leaf_of[s] = static_cast<int>(weight.size());
                heap.push_back({count[s], static_cast<int>(weight.size())});
                weight.push_back(count[s]);
                parent.push_back(-1);
            }
        auto later = [](const Item& a, const Item& b) { return a.first != b.first ? a.first > b.first : a.second > b.second; };
        std::make_heap(heap.begin(), heap.end(), later);
        while (heap.size() > 1) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const Item a = heap.back();
            heap.pop_back();
            std::pop_heap(heap.begin(), heap.end(), later);
            const Item b = heap.back();
            heap.pop_back();
            const int node = static_cast<int>(weight.size());
            weight.push_back(a.first + b.first);
            parent.push_back(-1);
            parent[static_cast<std::size_t>(a.second)] = node;
            parent[static_cast<std::size_t>(b.second)] = node;
            heap.push_back({a.first + b.first, node});
            std::push_heap(heap.begin(), heap.end(), later);
        }
        // Depths from the root down (parents are made after their children).
        std::vector<int> depth(weight.size(), 0);
        for (std::size_t i = weight.size(); i-- > 0;)
            if (parent[i] >= 0) depth[i] = depth[static_cast<std::size_t>(parent[i])] + 1;
        int longest = 0;
        for (std::size_t s = 0; s < n; ++s) {
            lengths[s] = leaf_of[s] < 0 ? 0 : std::max(1, depth[static_cast<std::size_t>(leaf_of[s])]);
            longest = std::max(longest, lengths[s]);
        }
        if (longest <= limit) return lengths;
        for (std::uint32_t& c : count)
            if (c > 0) c = c / 2 + 1;
    }
}

// The codes of canonical Huffman code lengths (RFC 1951, 3.2.2).
std::vector<std::uint32_t> canonical_codes(const std::vector<int>& lengths) {
    std::array<std::uint32_t, 16> per_length{}, next{};
    for (int l : lengths) ++per_length[static_cast<std::size_t>(l)];
    per_length[0] = 0;
    std::uint32_t code = 0;
    for (std::size_t bits = 1; bits < 16; ++bits) {
        code = (code + per_length[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] > 0) codes[s] = next[static_cast<std::size_t>(lengths[s])]++;
    return codes;
}

// The code lengths of both alphabets in the code-length alphabet (RFC 1951,
// 3.2.7): symbols 0-15, 16 (the last length again 3-6 times), 17 and 18
// (zeros, 3-10 and 11-138 times), each with its extra bits' value.
std::vector<std::pair<int, int>> length_symbols(const std::vector<int>& lengths) {
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i < lengths.size();) {
        const int l = lengths[i];
        std::size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == l) ++run;
        std::size_t left = run;
        if (l == 0) {
            while (left >= 11) {
                const std::size_t take = std::min<std::size_t>(left, 138);
                out.push_back({18, static_cast<int>(take - 11)});
                left -= take;
            }
            if (left >= 3) {
                out.push_back({17, static_cast<int>(left - 3)});
                left = 0;
            }
        } else {
            out.push_back({l, 0});
            --left;
            while (left >= 3) {
                const std::size_t take = std::min<std::size_t>(left, 6);
                out.push_back({16, static_cast<int>(take - 3)});
                left -= take;
            }
        }
        for (; left > 0; --left) out.push_back({l, 0});
        i += run;
    }
    return out;
}

// The data as copies found at distance 1 and at `row` (when inside the
// window), and bytes where neither repeats at least three.
std::vector<Token> tokens_of(const std::vector<std::uint8_t>& data, std::size_t row) {
    std::vector<Token> tokens;
    const std::size_t n = data.size();
    const bool by_row = row <= static_cast<std::size_t>(kWindow);
    std::size_t at = 0;
    while (at < n) {
        const int most = static_cast<int>(std::min<std::size_t>(kLongestMatch, n - at));
        const int run = at >= 1 ? repeated(data.data(), at, 1, most) : 0;
        const int above = by_row && at >= row && run < most ? repeated(data.data(), at, row, most) : 0;
        if (run >= 3 && run >= above) {
            tokens.push_back({static_cast<std::uint16_t>(run), 1});
            at += static_cast<std::size_t>(run);
        } else if (above >= 3) {
            tokens.push_back({static_cast<std::uint16_t>(above), static_cast<std::uint16_t>(row)});
            at += static_cast<std::size_t>(above);
        } else {
            tokens.push_back({0, data[at]});
            ++at;
        }
    }
    return tokens;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    // Eight bytes at a time: b gains 8a and the bytes weighted 8 down to 1;
    // both sums reduced before they can overflow.
    std::uint32_t a = 1, b = 0;
    const std::size_t n = data.size();
    for (std::size_t i = 0; i < n;) {
        const std::size_t end = std::min(n, i + 5552);
        for (; i + 8 <= end; i += 8) {
            const std::uint8_t* d = data.data() + i;
            b += 8 * a + 8u * d[0] + 7u * d[1] + 6u * d[2] + 5u * d[3] + 4u * d[4] + 3u * d[5] + 2u * d[6] + d[7];
            a += 0u + d[0] + d[1] + d[2] + d[3] + d[4] + d[5] + d[6] + d[7];
        }
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}

// The zlib stream (RFC 1950) of data: one final deflate block with codes
// made for it (RFC 1951, 3.2.7).
std::string zlib_stream(const std::vector<std::uint8_t>& data, std::size_t row) {
    const std::vector<Token> tokens = tokens_of(data, row);
    std::vector<std::uint32_t> literal_count(kLiteralCodes, 0), distance_count(kDistanceCodes, 0);
    for (const Token& t : tokens) {
        if (t.length == 0) {
            ++literal_count[t.value];
        } else {
            ++literal_count[257u + length_codes()[t.length]];
            ++distance_count[static_cast<std::size_t>(distance_code(t.value))];
        }
    }
    literal_count[256] = 1;  // the end of the block
    // Both codes complete (at least two symbols each), as every decoder takes them.
    if (std::count_if(literal_count.begin(), literal_count.end(), [](std::uint32_t c) { return c > 0; }) < 2) literal_count[0] = 1;
    for (std::size_t d = 0; d < 2; ++d) distance_count[d] = std::max<std::uint32_t>(distance_count[d], 1);
    const std::vector<int> literal_lengths = code_lengths(literal_count, 15), distance_lengths = code_lengths(distance_count, 15);
    const std::vector<std::uint32_t> literal_codes = canonical_codes(literal_lengths), distance_codes = canonical_codes(distance_lengths);

    // The two alphabets' lengths, said once together, without the unused tail of each.
    std::size_t literals_sent = kLiteralCodes, distances_sent = kDistanceCodes;
    while (literals_sent > 257 && literal_lengths[literals_sent - 1] == 0) --literals_sent;
    while (distances_sent > 1 && distance_lengths[distances_sent - 1] == 0) --distances_sent;
    std::vector<int> all_lengths(literal_lengths.begin(), literal_lengths.begin() + static_cast<std::ptrdiff_t>(literals_sent));
    all_lengths.insert(all_lengths.end(), distance_lengths.begin(), distance_lengths.begin() + static_cast<std::ptrdiff_t>(distances_sent));
    const std::vector<std::pair<int, int>> said = length_symbols(all_lengths);
    std::vector<std::uint32_t> length_count(kLengthCodes, 0);
    for (const auto& [symbol, extra] : said) ++length_count[static_cast<std::size_t>(symbol)];
    if (std::count_if(length_count.begin(), length_count.end(), [](std::uint32_t c) { return c > 0; }) < 2)
        length_count[length_count[0] > 0 ? 1 : 0] = 1;
    const std::vector<int> length_lengths = code_lengths(length_count, 7);
    const std::vector<std::uint32_t> length_code_codes = canonical_codes(length_lengths);
    static constexpr std::array<int, kLengthCodes> kOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::size_t order_sent = kLengthCodes;
    while (order_sent > 4 && length_lengths[static_cast<std::size_t>(kOrder[order_sent - 1])] == 0) --order_sent;

    std::string out = "\x78\x01";  // deflate, 32 KiB window, no dictionary
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(2, 2);  // codes of its own
    w.bits(static_cast<std::uint32_t>(literals_sent - 257), 5);
    w.bits(static_cast<std::uint32_t>(distances_sent - 1), 5);
    w.bits(static_cast<std::uint32_t>(order_sent - 4), 4);
    for (std::size_t i = 0; i < order_sent; ++i)
        w.bits(static_cast<std::uint32_t>(length_lengths[static_cast<std::size_t>(kOrder[i])]), 3);
    static constexpr std::array<int, kLengthCodes> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
    for (const auto& [symbol, extra] : said) {
        const std::size_t s = static_cast<std::size_t>(symbol);
        w.code(length_code_codes[s], length_lengths[s]);
        w.bits(static_cast<std::uint32_t>(extra), kLengthExtraBits[s]);
    }
    for (const Token& t : tokens) {
        if (t.length == 0) {
            w.code(literal_codes[t.value], literal_lengths[t.value]);
            continue;
        }
        const std::size_t l = length_codes()[t.length];
        w.code(literal_codes[257 + l], literal_lengths[257 + l]);
        w.bits(static_cast<std::uint32_t>(t.length - kLengthBase[l]), kLengthExtra[l]);
        const std::size_t d = static_cast<std::size_t>(distance_code(t.value));
        w.code(distance_codes[d], distance_lengths[d]);
        w.bits(static_cast<std::uint32_t>(t.value - kDistanceBase[d]), kDistanceExtra[d]);
    }
    w.code(literal_codes[256], literal_lengths[256]);  // the end of the block
    w.flush();
    const std::uint32_t adler = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(adler >> shift);
    return out;
}

std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFU;
    for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
}

// A chunk: its length, type and data, and the CRC of type and data.
void put_chunk(std::string& out, const char* type, std::string_view data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t from = out.size();
    out.append(type, 4);
    out.append(data);
    put32(out, crc32(std::string_view(out).substr(from)));
}

}  // namespace

std::string palette_png(const std::uint8_t* pixels, int width, int height, std::span<const std::uint32_t> palette) {
    // A chunk's length is 31 bits; the rows of a larger picture would not fit one.
    constexpr long long kMostPixels = 1LL << 30;
    if (!pixels || width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMostPixels) return {};
    if (palette.empty() || palette.size() > 16) return {};

    // Each row: filter type 0 (none), then two pixels a byte, the left one high.
    const std::size_t row = 1 + (static_cast<std::size_t>(width) + 1) / 2;
    std::vector<std::uint8_t> rows(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = rows.data() + row * static_cast<std::size_t>(y);
        const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        *out++ = 0;
        int x = 0;
        // Eight pixels into four bytes at a time (little-endian words).
        for (; x + 8 <= width; x += 8, out += 4) {
            std::uint64_t w;
            std::memcpy(&w, in + x, 8);
            w &= 0x0F0F0F0F0F0F0F0FULL;
            // Each 16-bit lane: its left pixel high, its right pixel low, in one byte.
            std::uint64_t pairs = (w & 0x00FF00FF00FF00FFULL) << 4 | (w >> 8 & 0x00FF00FF00FF00FFULL);
            pairs = (pairs | pairs >> 8) & 0x0000FFFF0000FFFFULL;
            pairs = (pairs | pairs >> 16) & 0x00000000FFFFFFFFULL;
            const std::uint32_t four = static_cast<std::uint32_t>(pairs);
            std::memcpy(out, &four, 4);
        }
        for (; x + 1 < width; x += 2) *out++ = static_cast<std::uint8_t>((in[x] & 15) << 4 | (in[x + 1] & 15));
        if (x < width) *out = static_cast<std::uint8_t>((in[x] & 15) << 4);
    }

    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x04\x03\x00\x00\x00", 5);  // 4 bits, indexed, deflate, no filters, not interlaced
    put_chunk(out, "IHDR", header);
    std::string colours;
    for (std::uint32_t rgb : palette) {
        colours += static_cast<char>(rgb >> 16);
        colours += static_cast<char>(rgb >> 8);
        colours += static_cast<char>(rgb);
    }
    put_chunk(out, "PLTE", colours);
    put_chunk(out, "IDAT", zlib_stream(rows, row));
    put_chunk(out, "IEND", "");
    return out;
}

}  // namespace pc
