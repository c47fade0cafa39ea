// The walk: the driver sets the game up, presses go through the engine's input at screen points.
#include "walk.h"

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "autoplay/pointer.h"
#include "autoplay/session.h"
#include "engine/device.h"
#include "frontend/render.h"
#include "game/app.h"
#include "headless/driver.h"
#include "look.h"

namespace screencheck {
namespace {

// A Wednesday outside every season: no weekly event and no seasonal button.
constexpr const char* kWalkDate = "2027-03-10 10:00";

// Keeps the present device when its size already fits, which makes it cheap to call before each
// plan command. Otherwise the world gets a fixed device of the window's size, so that aimed points
// and judged boxes share one scale.
void useWindowSize(engine::World& world) {
    if (world.device().screenWidth() == kWindowWidth && world.device().screenHeight() == kWindowHeight)
        return;
    auto device = std::make_unique<engine::FixedDevice>();
    device->width = kWindowWidth;
    device->height = kWindowHeight;
    world.setDevice(std::move(device));
}

// Splits at runs of blanks and gives no empty words, so a blank line yields an empty list. A name
// with a space in it would become two arguments.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

// Runs the plan one line at a time against a single driver, so each step starts from what the
// previous one left. A step that fails becomes a finding in `out` and the walk goes on with the
// next line.
void walk(std::istream& plan, const WalkOptions& options, const Looker& looker, std::vector<Finding>& out) {
    tools::Driver driver;
    // Supplies the drawing behind the driver's "shot" command, which the look and shot steps below
    // send.
    driver.setShooter(
        [](engine::World& world, const std::string& file, int width, int height, std::string& error) {
            return frontend::renderToPng(world, file, error, width, height);
        });
    std::string state = "start";  // the last look, naming where a failed step came from
    int lineNumber = 0;
    // The plan's line number goes into the detail and not into the line, so a known finding still
    // matches after lines are added to the plan. The line itself names the last state looked at.
    const auto fail = [&](const std::string& what, const std::string& detail) {
        out.push_back(
            {"walk " + state + ": " + what, "plan line " + std::to_string(lineNumber) + ": " + detail});
    };
    std::string line;
    while (std::getline(plan, line)) {
        ++lineNumber;
        const auto args = wordsOf(line);
        // Skipped lines have been counted already, so the reported number matches the plan file.
        if (args.empty() || args[0].starts_with("#")) continue;
        engine::World& world = driver.app().world();
        useWindowSize(world);
        const std::string& cmd = args[0];
        // A number the plan misspells is a finding of the walk, not the end of it.
        const auto seconds = [&](std::size_t at, double otherwise) -> std::optional<double> {
            // A missing argument gives the default, while an unreadable one reports itself and
            // returns nothing, on which the caller skips its step.
            if (args.size() <= at) return otherwise;
            try {
                return std::stod(args[at]);
            } catch (const std::exception&) {
                fail(line, "not a number: " + args[at]);
                return std::nullopt;
            }
        };
        if (cmd == "begin") {
            std::ostringstream answers;
            // The calendar decides which seasonal and weekly buttons show: every walk reads the same
            // day unless its plan names another.
            driver.run(std::string("date ") + kWalkDate, answers);
            driver.run("store memory", answers);
            driver.run("seed 1", answers);
            driver.app().localization().setLanguage(options.language);
            // The language is written after "store memory" has run, so that it goes into the store
            // the walk then uses.
            driver.app().store().setString("_Language", options.language);
            useWindowSize(driver.app().world());
            state = args.size() > 1 ? args[1] : "start";
        } else if ((cmd == "press" || cmd == "press-if-shown") && args.size() >= 2) {
            engine::Object* target = world.findShown(args[1]);
            // Being absent is accepted for press-if-shown. A target that is shown but cannot be
            // reached is still a failure.
            if (!target && cmd == "press-if-shown") continue;
            const auto at = target ? autoplay::aim(world, *target) : std::nullopt;
            if (!at) {
                // No point on the target takes a press, so the object hit at its centre is looked
                // up to tell what is in the way.
                engine::Object* in = target ? autoplay::pressedAt(world, target->position().xy()) : nullptr;
                fail(args[1] + " cannot be pressed", !target ? "not shown"
                                                     : in    ? "its centre reaches " + in->path()
                                                             : "its centre reaches nothing");
                continue;
            }
            // The wait is read before the tap, so a misspelled number skips the whole step instead
            // of pressing without the pause.
            const auto wait = seconds(2, 0.5);
            if (!wait) continue;
            autoplay::tap(world, *at);
            world.advance(*wait);
        } else if (cmd == "look" && args.size() >= 2) {
            // Set before judging, so the findings of this look and later failed steps carry this
            // name.
            state = args[1];
            world.advance(0.05);
            looker(world, state);
            if (options.shootEveryLook && !options.shotsDir.empty()) {
                std::ostringstream answer;
                driver.run("shot " + (std::filesystem::path(options.shotsDir) / (state + ".png")).string(),
                           answer);
            }
        } else if (cmd == "finish" && args.size() >= 2) {
            const auto mode = autoplay::modeOfWord(args.size() > 2 ? args[2] : "main");
            // The number reader serves for the level as well: "12" becomes 12.0 and then 12. Its
            // default is not reached, since the branch requires the argument.
            const auto number = seconds(1, 0);
            if (!number) continue;
            const int level = static_cast<int>(*number);
            const autoplay::LevelRef ref{mode.value_or(game::Mode::Main), level};
            autoplay::applyStations(driver.app().store(), autoplay::kitchenOfLevel(ref),
                                    autoplay::Stations::Full);
            autoplay::Session session;
            // An unknown mode word was replaced by Main just to build `ref`. It is rejected here
            // before start() is called, so no level is played in its place.
            if (!mode || !session.start(world, ref)) {
                // The seven characters cut off are "finish ", which leaves "12 main" of "finish 12
                // main".
                fail("level " + line.substr(7) + " cannot be played", "the player cannot start it");
                continue;
            }
            // The work is in the condition: step() plays on until it returns false.
            while (session.step()) {
            }
        } else if (cmd == "shot" && args.size() >= 2) {
            if (options.shotsDir.empty()) continue;
            std::ostringstream answer;
            driver.run("shot " + (std::filesystem::path(options.shotsDir) / args[1]).string(), answer);
        } else {
            std::ostringstream answer;
            // Any other command goes to the driver as the plan wrote it. An answer starting with
            // "error:" is a failed step, and its first line becomes the detail.
            driver.run(line, answer);
            const std::string said = answer.str();
            if (said.starts_with("error:")) fail(line, said.substr(0, said.find('\n')));
        }
    }
}

}  // namespace screencheck
