// The headless driver: plays the game from text commands, one a line, one answer each.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/app.h"
#include "platform/clock.h"

namespace tools {

class Driver {
  public:
    // Renders the current scene to a PNG of the given pixel size (0 by 0: the device's); absent when the
    // build has no renderer.
    using Shooter = std::function<bool(engine::World&, const std::string& file, int width, int height,
                                       std::string& error)>;

    // Deferred: the first game is made and booted only when a command needs it, so a script that
    // starts with `store` never builds a game it throws away.
    enum class Start { Now, Deferred };
    explicit Driver(Start start = Start::Now);
    ~Driver();

    void setShooter(Shooter shooter) { shooter_ = std::move(shooter); }
    // Runs one command; returns false after "quit".
    bool run(const std::string& line, std::ostream& out);
    // Whether any answer so far was an error: the driver's exit status.
    [[nodiscard]] bool failed() const noexcept { return failed_; }
    // Runs every line of a stream.
    void runAll(std::istream& in, std::ostream& out);

    [[nodiscard]] game::App& app();
    // Whether the game holds nothing that taking it down would save or clean: its store is in memory
    // (such a game starts with no cloud and no content folder), or no game was made.
    [[nodiscard]] bool holdsNothingToSave() const noexcept { return !app_ || inMemory_; }

    // The most one `wait` or `frames` runs: an hour of game time at the fixed step.
    static constexpr int kMaxFrames = 216'000;

  private:
    bool runOne(const std::vector<std::string>& args, std::ostream& out);
    void fresh(std::unique_ptr<platform::Store> store, bool inMemory);
    // The first drawn object of that name or path; answers the error and gives null when none is drawn.
    engine::Object* target(const std::string& nameOrPath, std::ostream& out);
    // The first object of that name or path shown in the tree, drawn or not: what `tree` lists.
    engine::Object* treeObject(const std::string& nameOrPath, std::ostream& out);
    // Where a press meant for the object lands, in scene units; answers the error and gives nothing when
    // it would reach another object.
    std::optional<engine::Vec2> pressPoint(engine::Object& object, std::ostream& out);
    // Runs frames in real time until the cloud client has nothing pending, for at most `seconds`.
    bool settle(double seconds);
    bool shoot(const std::string& file, int width, int height, std::string& error);

    std::unique_ptr<game::App> app_;
    bool bootDeferred_ = false;  // the deferred first game boots when it is made
    bool inMemory_ = true;       // the game's store is a memory store
    Shooter shooter_;
    std::uint64_t seed_ = 1;
    std::optional<platform::LocalDateTime> date_;  // kept for the games that later commands start
    std::optional<std::pair<int, int>> window_;    // the screen `window` gave, kept the same way
    bool failed_ = false;
};

}  // namespace tools
