// PNG encoding with stored deflate blocks.
#include "png.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace autoplay {
namespace {

// Turns an RGB picture held in memory into PNG bytes and can save them to a file. The encoder puts
// a filter byte in front of every row, squeezes the result into one zlib stream and wraps it, with
// the header and the end mark, in length-and-checksum chunks. Compression uses the fixed Huffman
// codes with a short list of candidate distances, so no code tables are built or sent. The bit
// writer appends to the same string as the byte writers, so it must be flushed before whole bytes
// follow.
std::uint32_t crc(const std::string& bytes, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Big-endian, as PNG and the zlib trailer need: 0x01020304 goes out as 01 02 03 04.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    put32(out, crc(out, start));
}

// Bits into a deflate stream, least significant first.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if ((value >> i) & 1u) byte_ |= static_cast<std::uint8_t>(1u << fill_);
            if (++fill_ == 8) flush();
        }
    }
    // A Huffman code goes most significant bit first.
    void code(std::uint32_t value, int count) {
        // The bits go in one at a time from the top, since bits() alone would put the lowest first
        // and reverse the code.
        for (int i = count - 1; i >= 0; --i) bits((value >> i) & 1u, 1);
    }
    // Pads a part-filled byte with zero bits; on a byte boundary it adds nothing, so calling it
    // twice is harmless.
    void flush() {
        if (fill_ == 0) return;
        out_.push_back(static_cast<char>(byte_));
        byte_ = 0;
        fill_ = 0;
    }

  private:
    std::string& out_;
    std::uint8_t byte_ = 0;
    int fill_ = 0;
};

// The fixed Huffman code of a literal or length symbol (0 to 287).
void symbol(BitWriter& w, int s) {
    // The four ranges have code lengths 8, 9, 7 and 8. Literal 65 becomes 0x30 + 65 = 0x71 in 8
    // bits; the end mark 256 becomes seven zero bits.
    if (s < 144)
        w.code(0x30 + static_cast<std::uint32_t>(s), 8);
    else if (s < 256)
        w.code(0x190 + static_cast<std::uint32_t>(s - 144), 9);
    else if (s < 280)
        w.code(static_cast<std::uint32_t>(s - 256), 7);
    else
        w.code(0xC0 + static_cast<std::uint32_t>(s - 280), 8);
}

// Base values of the length (257 to 285) and distance (0 to 29) symbols, and their extra bits.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                            33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768; the searches stop at the largest base
// that fits. Length 20 picks base 19 at index 12, so symbol 269 and the value 1 in two extra bits;
// distance 100 picks base 97 at index 13 and the value 3 in five extra bits.
void match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[static_cast<std::size_t>(l)] > length) --l;
    symbol(w, 257 + l);
    w.bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(l)]),
           kLengthExtra[static_cast<std::size_t>(l)]);
    int d = 29;
    while (kDistanceBase[static_cast<std::size_t>(d)] > distance) --d;
    // Distance symbols have a flat 5-bit code, sent top bit first like other codes, while their
    // extra bits go lowest first.
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(d)]),
           kDistanceExtra[static_cast<std::size_t>(d)]);
}

// A zlib stream of one fixed-Huffman block. Matches are looked for at the distances a picture repeats
// at: the pixel before and the row above (`stride` bytes back), greedily, the longest first.
std::string zlibFixed(const std::string& raw, int stride) {
    std::string out{'\x78', '\x01'};
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed Huffman codes
    const int n = static_cast<int>(raw.size());
    const int distances[] = {3, stride, 1};
    for (int at = 0; at < n;) {
        int bestLength = 0, bestDistance = 0;
        for (const int d : distances) {
            // A distance may not reach back before the data starts or beyond deflate's 32768-byte
            // window; a very wide row therefore loses only its row-above candidate.
            if (d < 1 || d > at || d > 32768) continue;
            int length = 0;
            // The match may run past `at` and overlap itself: a decoder copies byte by byte, so
            // one pixel can be repeated at distance 3 for up to 258 bytes.
            while (length < 258 && at + length < n &&
                   raw[static_cast<std::size_t>(at + length)] ==
                       raw[static_cast<std::size_t>(at + length - d)])
                ++length;
            // On a tie the earlier distance in the list stays.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = d;
            }
        }
        if (bestLength >= 3) {
            match(w, bestLength, bestDistance);
            at += bestLength;
        } else {
            // The cast keeps bytes of 128 and above from turning into negative symbols.
            symbol(w, static_cast<std::uint8_t>(raw[static_cast<std::size_t>(at)]));
            ++at;
        }
    }
    symbol(w, 256);
    // The checksum must start on a byte boundary.
    w.flush();
    // Adler-32 over the uncompressed bytes; reducing both sums at each step keeps them within 32
    // bits.
    std::uint32_t a = 1, b = 0;
    for (const char ch : raw) {
        a = (a + static_cast<std::uint8_t>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

}  // namespace

Picture::Picture(int w, int h, std::uint32_t fill)
    : width(w), height(h), rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3) {
    rect(0, 0, w - 1, h - 1, fill);
}

void Picture::set(int x, int y, std::uint32_t colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    rgb[i] = static_cast<std::uint8_t>(colour >> 16);
    rgb[i + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[i + 2] = static_cast<std::uint8_t>(colour);
}

void Picture::rect(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    // Clamping first means a rectangle far larger than the picture costs only its visible part;
    // swapped corners draw nothing.
    for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(width - 1, x1); ++x) set(x, y, colour);
}

std::string encodePng(const Picture& picture) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, static_cast<std::uint32_t>(picture.width));
    put32(header, static_cast<std::uint32_t>(picture.height));
    // Built from a character list because a plain C string would end at the first zero byte.
    header +=
        std::string{'\x08', '\x02', '\x00', '\x00', '\x00'};  // 8 bits, RGB, deflate, no filter, no interlace
    chunk(out, "IHDR", header);
    std::string raw;
    const std::size_t row = static_cast<std::size_t>(picture.width) * 3;
    raw.reserve((row + 1) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back('\0');  // filter: none
        raw.append(reinterpret_cast<const char*>(picture.rgb.data()) + static_cast<std::size_t>(y) * row,
                   row);
    }
    // The stride includes the filter byte, so it points at the same channel one row up: a width of
    // 100 gives 301.
    chunk(out, "IDAT", zlibFixed(raw, static_cast<int>(row) + 1));
    chunk(out, "IEND", "");
    return out;
}

bool writePng(const Picture& picture, const std::string& path) {
    const std::string bytes = encodePng(picture);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test lets a failure in the final flush count too; a file that did not
    // open also ends up false.
    f.close();
    return static_cast<bool>(f);
}

}  // namespace autoplay
