// Texts of every script the game's languages use reach the screen: Arabic joined and laid out right to
// left, Thai and the CJK scripts from their own fonts rather than empty boxes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"
#include "frontend/art.h"
#include "frontend/render.h"

namespace {

namespace fs = std::filesystem;

// Ink (dark pixels) of a shot inside the white paper the text is drawn on.
class Ink {
  public:
    explicit Ink(const fs::path& file) : s_(IMG_Load(file.c_str())) {
        if (!s_) return;
        // The paper: the white run through the middle row and the middle column.
        const int midY = s_->h / 2, midX = s_->w / 2;
        x0_ = 0;
        while (x0_ < s_->w && !white(x0_, midY)) ++x0_;
        x1_ = s_->w - 1;
        while (x1_ > x0_ && !white(x1_, midY)) --x1_;
        y0_ = 0;
        while (y0_ < s_->h && !white(midX, y0_)) ++y0_;
        y1_ = s_->h - 1;
        while (y1_ > y0_ && !white(midX, y1_)) --y1_;
        x0_ += 2, x1_ -= 2, y0_ += 2, y1_ -= 2;  // off the paper's soft edge
    }
    ~Ink() {
        if (s_) SDL_FreeSurface(s_);
    }
    [[nodiscard]] bool ok() const { return s_ != nullptr && x1_ > x0_ && y1_ > y0_; }
    [[nodiscard]] int left() const { return x0_; }
    [[nodiscard]] int right() const { return x1_; }
    [[nodiscard]] int top() const { return y0_; }
    [[nodiscard]] int bottom() const { return y1_; }
    [[nodiscard]] bool at(int x, int y) const { return sum(x, y) < 200; }
    // The first row from the paper's top holding ink in each column of the paper; bottom() + 1 where a
    // column has none.
    [[nodiscard]] std::vector<int> tops() const {
        std::vector<int> t;
        for (int x = x0_; x <= x1_; ++x) {
            int y = y0_;
            while (y <= y1_ && !at(x, y)) ++y;
            t.push_back(y);
        }
        return t;
    }

  private:
    [[nodiscard]] int sum(int x, int y) const {
        Uint8 r, g, b;
        const auto* row = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch;
        Uint32 v = 0;
        std::memcpy(&v, row + x * s_->format->BytesPerPixel, s_->format->BytesPerPixel);
        SDL_GetRGB(v, s_->format, &r, &g, &b);
        return r + g + b;
    }
    [[nodiscard]] bool white(int x, int y) const { return sum(x, y) > 700; }
    SDL_Surface* s_;
    int x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
};

class ScriptsRender : public ::testing::Test {
  protected:
    void SetUp() override {
        auto device = std::make_unique<engine::FixedDevice>();
        device->width = 960;
        device->height = 540;
        world.setDevice(std::move(device));
        world.scenes().add(0, "Test", [](engine::Object&) {});
        world.loadSceneNow(0);
        file = fs::temp_directory_path() / ("kitchora_scripts_" + std::to_string(::getpid()) + ".png");
    }
    void TearDown() override { fs::remove(file); }

    Ink shoot(const std::string& text) {
        if (!label_) {
            auto& paper = world.create("Paper");
            paper.size = {1800, 600};
            paper.add<engine::Image>().color = engine::Color{1, 1, 1, 1};
            auto& label = world.create("Label", &paper);
            label.size = {1800, 600};
            label_ = &label.add<engine::Text>("", 300);
            label_->color = engine::Color{0, 0, 0, 1};
        }
        label_->text = text;
        std::string error;
        EXPECT_TRUE(frontend::renderToPng(world, file.string(), error)) << error;
        return Ink(file);
    }

    engine::World world;
    fs::path file;
    engine::Text* label_ = nullptr;
};

// Runs of neighbouring columns holding ink.
int inkRuns(const Ink& ink) {
    int runs = 0;
    bool before = false;
    for (int top : ink.tops()) {
        const bool inked = top <= ink.bottom();
        if (inked && !before) ++runs;
        before = inked;
    }
    return runs;
}

TEST(Scripts, EachTextFindsTheFontOfItsWriting) {
    using frontend::Script;
    EXPECT_EQ(frontend::scriptOf("Settings 12"), Script::Latin);
    EXPECT_EQ(frontend::scriptOf("Настройки"), Script::Latin);
    EXPECT_EQ(frontend::scriptOf("Tiếng Việt"), Script::Latin);
    EXPECT_EQ(frontend::scriptOf("{0} الإعدادات"), Script::Arabic);
    EXPECT_EQ(frontend::scriptOf("การตั้งค่า"), Script::Thai);
    EXPECT_EQ(frontend::scriptOf("設定"), Script::Cjk);
    EXPECT_EQ(frontend::scriptOf("レベル 3"), Script::Cjk);
    EXPECT_EQ(frontend::scriptOf("설정"), Script::Cjk);
}

TEST_F(ScriptsRender, ArabicIsJoinedAndDrawnRightToLeft) {
    // Four joined behs and then, after a space, a lone alef: the alef is written last, so right to left
    // it stands at the left end, and it is the only tall letter.
    Ink ink = shoot("بببب ا");
    ASSERT_TRUE(ink.ok());
    const std::vector<int> tops = ink.tops();
    int left = -1, right = -1, tallest = -1;
    for (int i = 0; i < static_cast<int>(tops.size()); ++i) {
        if (tops[static_cast<std::size_t>(i)] > ink.bottom()) continue;
        if (left < 0) left = i;
        right = i;
        if (tallest < 0 || tops[static_cast<std::size_t>(i)] < tops[static_cast<std::size_t>(tallest)])
            tallest = i;
    }
    ASSERT_GE(left, 0) << "no ink: the Arabic text drew nothing";
    EXPECT_LT(tallest - left, (right - left) / 4) << "the alef is not at the left end";

    // Joined: the four behs are one unbroken shape, so the columns with ink form two runs, the alef and
    // the word. The same letters kept apart by zero-width non-joiners show what unjoined letters give.
    EXPECT_EQ(inkRuns(ink), 2) << "the letters were not joined";
    EXPECT_GT(inkRuns(shoot("ب\u200cب\u200cب\u200cب ا")), 2);
}

TEST_F(ScriptsRender, ThaiAndCjkDrawTheirLettersNotBoxes) {
    // A missing glyph draws the font's empty box: every such box looks the same, so two different
    // words of the script giving two different pictures shows real letters.
    auto inkOf = [&](const std::string& text) {
        Ink ink = shoot(text);
        std::vector<bool> bits;
        for (int y = ink.top(); y <= ink.bottom(); y += 3)
            for (int x = ink.left(); x <= ink.right(); x += 3) bits.push_back(ink.at(x, y));
        return bits;
    };
    const std::pair<const char*, const char*> words[] = {{"ไก่", "ปลา"}, {"日本", "中文"}, {"한국", "설정"}};
    for (const auto& [a, b] : words) {
        const auto first = inkOf(a);
        const auto second = inkOf(b);
        EXPECT_TRUE(std::count(first.begin(), first.end(), true) > 0) << a;
        EXPECT_NE(first, second) << a << " and " << b << " drew the same";
    }
}

}  // namespace
