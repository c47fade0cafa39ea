// Facts about the device the game runs on, behind an interface so tests can pick them.
#pragma once

#include <string>

namespace engine {

class Device {
  public:
    virtual ~Device() = default;
    [[nodiscard]] virtual int screenWidth() const = 0;
    [[nodiscard]] virtual int screenHeight() const = 0;
    [[nodiscard]] virtual float dpi() const = 0;
    [[nodiscard]] virtual int memoryMB() const = 0;
    [[nodiscard]] virtual std::string model() const = 0;
};

// Plain values; the window updates the screen size when it is resized.
class FixedDevice final : public Device {
  public:
    int width = 1920;
    int height = 1080;
    float dotsPerInch = 96;
    int memory = 8192;
    std::string modelName = "Desktop";

    [[nodiscard]] int screenWidth() const override { return width; }
    [[nodiscard]] int screenHeight() const override { return height; }
    [[nodiscard]] float dpi() const override { return dotsPerInch; }
    [[nodiscard]] int memoryMB() const override { return memory; }
    [[nodiscard]] std::string model() const override { return modelName; }
};

}  // namespace engine
