// The integer source the dish generators draw from: the game's random numbers in play, a script in tests.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

namespace game {

// Integers in [min, max), the engine's convention.
class IntSource {
  public:
    virtual ~IntSource() = default;
    [[nodiscard]] virtual int range(int min, int max) = 0;
};

// A draw a..b takes each integer from a to b, both ends included.
[[nodiscard]] inline int drawInclusive(IntSource& source, int a, int b) {
    return source.range(a, b + 1);
}

class EngineIntSource final : public IntSource {
  public:
    explicit EngineIntSource(engine::Random& random) noexcept : random_(random) {}
    [[nodiscard]] int range(int min, int max) override;

  private:
    engine::Random& random_;
};

// Hands out the scripted values in order and records every range asked for. A value outside the asked
// range, or a draw past the end of the script, is counted as a misuse and answered with min.
class ScriptedInts final : public IntSource {
  public:
    ScriptedInts() = default;
    explicit ScriptedInts(std::vector<int> values) : values_(std::move(values)) {}
    void push(int value) { values_.push_back(value); }
    [[nodiscard]] int range(int min, int max) override;

    [[nodiscard]] const std::vector<std::pair<int, int>>& asked() const noexcept { return asked_; }
    [[nodiscard]] std::size_t draws() const noexcept { return asked_.size(); }
    [[nodiscard]] int misuses() const noexcept { return misuses_; }
    [[nodiscard]] std::size_t left() const noexcept { return values_.size() - next_; }

  private:
    std::vector<int> values_;
    std::size_t next_ = 0;
    std::vector<std::pair<int, int>> asked_;
    int misuses_ = 0;
};

}  // namespace game
