// A small PNG writer: 8-bit RGB, the image data deflated with the fixed codes and repeats of the pixel
// before and the row above, which suits flat plots and needs no compression library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace autoplay {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, rows from the top

    Picture(int w, int h, std::uint32_t fill);
    void set(int x, int y, std::uint32_t colour);                     // 0xRRGGBB; points outside are ignored
    void rect(int x0, int y0, int x1, int y1, std::uint32_t colour);  // inclusive corners
};

// The PNG bytes of a picture.
[[nodiscard]] std::string encodePng(const Picture& picture);
// Writes the picture; false when the file cannot be written whole.
bool writePng(const Picture& picture, const std::string& path);

}  // namespace autoplay
