// Command interpreter of the headless driver.
#include "driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "autoplay/pointer.h"
#include "autoplay/session.h"
#include "engine/device.h"
#include "engine/input_field.h"
#include "engine/text.h"
#include "game/customers/player_controller.h"
#include "game/level/game_manage.h"
#include "game/map/level_start.h"
#include "game/state/keys.h"
#include "game/state/level_bands.h"
#include "platform/numbers.h"
#include "sight.h"

namespace tools {
namespace {

// What each waiting customer ordered, by counter slot: "1,0,8" (0 is a served or empty order slot).
std::map<int, std::string> counterOrders(engine::World& w) {
    std::map<int, std::string> out;
    const game::GameManage* gm = game::GameManage::instance.get();
    if (!gm) return out;
    for (game::PlayerController* c : w.findObjectsOfType<game::PlayerController>(false)) {
        if (!c->isOrder || c->hideOrderBanner) continue;
        for (std::size_t slot = 0; slot < gm->ListOrders.size(); ++slot)
            if (c->_target && c->_target.get() == gm->ListOrders[slot].get())
                out[static_cast<int>(slot)] = std::to_string(c->idFood[0]) + "," +
                                              std::to_string(c->idFood[1]) + "," +
                                              std::to_string(c->idFood[2]);
    }
    return out;
}

// One object's line of the tree listing: name, hidden mark, local position, then what each component says.
std::string treeLine(const engine::Object& o);

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> std::quoted(w)) out.push_back(w);
    return out;
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr double kMaxWaitSeconds = Driver::kMaxFrames * static_cast<double>(engine::World::kFixedStep);

// The one reader of numbers on a command line: the whole word, of that kind, from `low` to `high`.
// Anything else, a number too large for its kind included, is no number at all.
template <class T>
std::optional<T> number(const std::string& word, T low, T high) {
    T v{};
    if (platform::parseNumber(word, v) != platform::NumberRead::Ok || !(v >= low && v <= high))
        return std::nullopt;
    return v;
}

// True when a file starts with the PNG signature and ends with the closing chunk: a write that ran out
// of room stops short of it, whatever the writer answered.
bool wholePng(const std::string& path) {
    static constexpr char kHead[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    static constexpr char kTail[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xae', '\x42', '\x60', '\x82'};
    std::ifstream in(path, std::ios::binary);
    char head[8], tail[12];
    if (!in.read(head, sizeof head) || std::memcmp(head, kHead, sizeof head) != 0) return false;
    if (!in.seekg(-static_cast<std::streamoff>(sizeof tail), std::ios::end) || !in.read(tail, sizeof tail))
        return false;
    return std::memcmp(tail, kTail, sizeof tail) == 0;
}

// The modes `play`, `autoplay` and `stations` know by word, in any case: "main", the events by name,
// "endless".
std::optional<game::Mode> modeNamed(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return autoplay::modeOfWord(word);
}

// LEVEL [base|full] [MODE] [trace] of `autoplay` and `stations`; nothing when a word is not one of those.
struct LevelSetUp {
    autoplay::LevelRef level{game::Mode::Main, 1};
    autoplay::Stations stations = autoplay::Stations::Base;
    bool trace = false;
    bool lessons = false;
};
std::optional<LevelSetUp> levelSetUp(const std::vector<std::string>& args) {
    std::vector<std::string> words(args.begin() + 1, args.end());
    LevelSetUp s;
    s.lessons = words.size() > 1 && words.back() == "lessons";
    if (s.lessons) words.pop_back();
    s.trace = words.size() > 1 && words.back() == "trace";
    if (s.trace) words.pop_back();
    if (words.empty() || words.size() > 3) return std::nullopt;
    const auto mode = words.size() > 2 ? modeNamed(words[2]) : game::Mode::Main;
    const auto stations = autoplay::stationsNamed(words.size() > 1 ? words[1] : "base");
    const auto level = mode ? number(words[0], 1, autoplay::levelCount(*mode)) : std::nullopt;
    if (!mode || !stations || !level) return std::nullopt;
    s.level = {*mode, *level};
    s.stations = *stations;
    return s;
}

std::string fmt(float v) {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o << std::setprecision(6) << v;
    return o.str();
}

// A window point as "(x,y)" in whole pixels.
std::string viewPoint(engine::Vec2 v) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "(" + string + ...
    std::string out = "(";
    out += std::to_string(static_cast<int>(v.x));
    out += ',';
    out += std::to_string(static_cast<int>(v.y));
    out += ')';
    return out;
}

// The rest of the line from word `from`, joined by single spaces: a text with spaces, quoted or not.
std::string restOf(const std::vector<std::string>& args, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < args.size(); ++i) {
        if (i > from) out += ' ';
        out += args[i];
    }
    return out;
}

// Whether `text` stands in the line as whole fields: nothing but a space or the line's end on either side.
bool holdsFields(const std::string& line, const std::string& text) {
    if (text.empty()) return false;
    for (std::size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) {
        const std::size_t end = at + text.size();
        if ((at == 0 || line[at - 1] == ' ') && (end == line.size() || line[end] == ' ')) return true;
    }
    return false;
}

std::string treeLine(const engine::Object& o) {
    std::string out = o.name() + (o.activeSelf() ? "" : " [hidden]") + " (" + fmt(o.localPosition.x) + "," +
                      fmt(o.localPosition.y) + ")";
    for (const auto& c : o.components()) {
        const std::string d = c->describe();
        if (!d.empty()) out += " " + d;
    }
    return out;
}

// The game's screen and the driver's view become a window of that many pixels, as a resized window is.
void useWindow(engine::World& world, int width, int height) {
    auto device = std::make_unique<engine::FixedDevice>();
    device->width = width;
    device->height = height;
    world.setDevice(std::move(device));
    autoplay::setViewSize({width, height});
}

}  // namespace

Driver::Driver(Start start) {
    if (start == Start::Now) {
        fresh(platform::makeMemoryStore(), true);
    } else {
        bootDeferred_ = true;
    }
}
Driver::~Driver() {
    // The view is the process's; a later driver starts from the usual window.
    if (window_) autoplay::setViewSize({});
}

game::App& Driver::app() {
    if (!app_) {
        fresh(platform::makeMemoryStore(), true);
        if (bootDeferred_) app_->boot();
        bootDeferred_ = false;
    }
    return *app_;
}

void Driver::fresh(std::unique_ptr<platform::Store> store, bool inMemory) {
    app_.reset();
    inMemory_ = inMemory;
    app_ = std::make_unique<game::App>(std::move(store));
    app_->world().random().seed(seed_);
    app_->outreachRandom().seed(seed_);
    if (date_) app_->setClockTo(*date_);
    if (window_) useWindow(app_->world(), window_->first, window_->second);
}

engine::Object* Driver::target(const std::string& nameOrPath, std::ostream& out) {
    std::string why;
    engine::Object* o = sight::findDrawn(app_->world(), nameOrPath, why);
    if (!o) {
        out << "error: no object " << nameOrPath << "\n";
        return nullptr;
    }
    if (!why.empty()) {
        out << "error: " << nameOrPath << " is not drawn: " << why << "\n";
        return nullptr;
    }
    return o;
}

engine::Object* Driver::treeObject(const std::string& nameOrPath, std::ostream& out) {
    engine::Object* o = app_->world().findShown(nameOrPath);
    if (!o) out << "error: no shown object " << nameOrPath << "\n";
    return o;
}

std::optional<engine::Vec2> Driver::pressPoint(engine::Object& object, std::ostream& out) {
    const auto& w = app_->world();
    const engine::Vec2 at = sight::drawnBox(object)->centre();  // a drawn object has a box
    const engine::Object* reached = sight::reachedAt(w, at);
    const engine::Vec2 v = autoplay::onScreen(w, at);
    // Nothing at all under the point takes or stops presses: the press falls through to the scene.
    if (reached && !sight::reachesTarget(object, reached)) {
        out << "error: a press on " << object.path() << " at " << viewPoint(v) << " reaches "
            << reached->path() << "\n";
        return std::nullopt;
    }
    // A picture drawn over the point hides the object from the person pressing, whatever takes the press.
    // The press lands on a button around the object, which may draw over its parts.
    const bool holds = reached && object.isDescendantOf(*reached);
    if (const engine::Object* over = sight::drawnOver(w, object, holds ? reached : nullptr, at)) {
        out << "error: a press on " << object.path() << " at " << viewPoint(v) << " is under " << over->path()
            << ", drawn over it\n";
        return std::nullopt;
    }
    return at;
}

bool Driver::settle(double seconds) {
    auto& w = app_->world();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!app_->cloudIdle()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        w.step(engine::World::kFixedStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The picture goes to a new file beside the target and is renamed over it only once it is whole, so a
// failed shot leaves what was there, and a symlink at the target is replaced rather than written through.
bool Driver::shoot(const std::string& file, int width, int height, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(file);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (target.filename().empty() ||
        (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status))) {
        error = "cannot write " + file + ": not a plain file";
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "." + string + "...".
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    std::string temp = (folder / name).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);  // mkstemp makes the file private; a picture is for anyone to look at
    ::close(fd);
    bool ok = shooter_(app_->world(), temp, width, height, error);
    if (ok && !wholePng(temp)) {
        error = "cannot write " + file + ": the picture was cut short";
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool Driver::run(const std::string& rawLine, std::ostream& out) {
    const auto args = words(rawLine);
    if (args.empty() || args[0].starts_with("#")) return true;
    std::ostringstream answer;
    const bool goOn = runOne(args, answer);
    const std::string text = answer.str();
    if (text.starts_with("error") || text.find("\nerror") != std::string::npos) failed_ = true;
    out << text;
    return goOn;
}

bool Driver::runOne(const std::vector<std::string>& args, std::ostream& out) {
    const std::string& cmd = args[0];
    auto need = [&](std::size_t n) {
        if (args.size() >= n + 1) return true;
        out << "error: " << cmd << " needs " << n << " argument" << (n == 1 ? "" : "s") << "\n";
        return false;
    };
    if (cmd == "store") {
        if (!need(1)) return true;
        // The new store's game replaces the deferred first one, which is then never made.
        bootDeferred_ = false;
        if (args[1] == "memory") {
            fresh(platform::makeMemoryStore(), true);
        } else {
            fresh(platform::openSqliteStore(args[1]), false);
        }
        // A throwaway or unwritable store is worth saying: nothing of this run reaches a disk.
        const bool unsaved =
            args[1] == "memory" || app_->store().health() == platform::Store::Health::ReadOnly;
        out << "ok store " << args[1] << (unsaved ? " (unsaved)" : "") << "\n";
        return true;
    }
    if (cmd == "quit" && !app_) {
        out << "ok bye\n";  // no game was made, so nothing can be pending
        return false;
    }
    auto& w = app().world();

    if (cmd == "quit") {
        // What the cloud client still has to send goes out first, or the answer says it did not.
        if (!settle(10)) {
            out << "error: cloud requests were still pending at quit\n";
        } else {
            out << "ok bye\n";
        }
        return false;
    } else if (cmd == "date") {
        // date YYYY-MM-DD [HH:MM]: the game's clock reads that local moment now and runs on from it.
        if (!need(1)) return true;
        platform::LocalDateTime d{};
        d.hour = d.minute = d.second = d.millisecond = 0;
        char dash1 = 0, dash2 = 0, colon = ':';
        std::istringstream in(args[1] + (args.size() > 2 ? " " + args[2] : std::string(" 00:00")));
        in >> d.year >> dash1 >> d.month >> dash2 >> d.day >> d.hour >> colon >> d.minute;
        if (!in || dash1 != '-' || dash2 != '-' || colon != ':' || d.month < 1 || d.month > 12 || d.day < 1 ||
            d.day > 31 || d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59) {
            out << "error: date needs YYYY-MM-DD [HH:MM]\n";
            return true;
        }
        date_ = d;
        app_->setClockTo(d);
        out << "ok date " << args[1] << (args.size() > 2 ? " " + args[2] : std::string()) << "\n";
    } else if (cmd == "window") {
        // window WIDTH HEIGHT: the player's window has that size from now on, in this game and later ones.
        if (!need(2)) return true;
        const auto width = number(args[1], 320, 7680);
        const auto height = number(args[2], 240, 4320);
        if (!width || !height) {
            out << "error: window needs a width from 320 to 7680 and a height from 240 to 4320\n";
            return true;
        }
        window_ = {*width, *height};
        useWindow(w, *width, *height);
        out << "ok window " << *width << " " << *height << "\n";
    } else if (cmd == "seed") {
        if (!need(1)) return true;
        const auto v = number(args[1], 0, kIntMax);
        if (!v) {
            out << "error: seed needs a whole number from 0 to " << kIntMax << "\n";
            return true;
        }
        seed_ = static_cast<std::uint64_t>(*v);
        w.random().seed(seed_);
        app_->outreachRandom().seed(seed_);
        out << "ok seed " << *v << "\n";
    } else if (cmd == "clear") {
        // Both steps run: a failed delete may still leave the rest of the store to save.
        const bool deleted = app_->store().deleteAll();
        if (app_->store().save() && deleted) {
            out << "ok clear\n";
        } else {
            out << "error: the store could not be cleared on disk\n";
        }
    } else if (cmd == "boot") {
        app_->boot();
        out << "ok scene " << app_->world().activeSceneNumber() << " " << app_->world().activeSceneName()
            << "\n";
    } else if (cmd == "load") {
        if (!need(1)) return true;
        const auto n = number(args[1], 0, kIntMax);
        if (!n || !w.loadSceneNow(*n)) {
            out << "error: no scene " << args[1] << "\n";
            return true;
        }
        out << "ok scene " << w.activeSceneNumber() << " " << w.activeSceneName() << "\n";
    } else if (cmd == "play") {
        // play LEVEL [MODE]: "main" (the default) or a mode's word
        if (!need(1)) return true;
        const auto mode = modeNamed(args.size() > 2 ? args[2] : "main");
        if (!mode) {
            out << "error: play takes main, " << autoplay::modeWords(" or ") << "\n";
            return true;
        }
        const auto level = number(args[1], 1, game::kLevelCount);
        if (!level || !game::openLevel(w, *mode, *level)) {
            out << "error: level " << args[1] << " cannot be started\n";
            return true;
        }
        out << "ok scene " << w.activeSceneNumber() << " " << w.activeSceneName() << "\n";
    } else if (cmd == "autoplay") {
        if (!need(1)) return true;
        // autoplay LEVEL [base|full] [MODE]: a main-map level, or a level of an event or the endless cycle.
        const auto setUp = levelSetUp(args);
        if (!setUp) {
            out << "error: autoplay needs a level from 1 to " << game::kLevelCount
                << " (or of a mode: " << autoplay::modeWords() << ") and base or full\n";
            return true;
        }
        const int kitchen = autoplay::kitchenOfLevel(setUp->level);
        if (!autoplay::Recipes::of(kitchen)) {
            out << "error: level " << args[1] << " has no kitchen the player knows\n";
            return true;
        }
        if (!autoplay::applyStations(app_->store(), kitchen, setUp->stations)) {
            out << "error: level " << args[1] << " has no upgrade table\n";
            return true;
        }
        // A last word "trace" prints every press: the frame it came on, counted from the level's start, the
        // pressed object's path and why. A script that waits those frames and taps those paths replays it.
        const auto startFrame = w.time().frameCount;
        const auto onPress = [&](const autoplay::Press& p, double) {
            if (const engine::Object* o = p.target.get())
                out << "press " << (w.time().frameCount - startFrame) << " " << o->path() << ": " << p.why
                    << "\n";
        };
        const autoplay::Outcome o = autoplay::playLevel(
            w, setUp->level, setUp->trace ? std::function(onPress) : nullptr, setUp->lessons);
        if (o.limit <= 0) {
            out << "error: level " << args[1] << " cannot be started\n";
            return true;
        }
        if (!o.ended) {
            out << "error: level " << args[1] << " did not end within " << fmt(static_cast<float>(o.limit))
                << " seconds\n";
            return true;
        }
        out << "ok " << (o.won ? "won" : "lost") << " stars " << o.stars << " coins " << o.coins
            << " seconds " << fmt(static_cast<float>(o.seconds)) << "\n";
    } else if (cmd == "stations") {
        if (!need(2)) return true;
        // stations LEVEL base|full [MODE]: the station set-up `autoplay` writes, without playing.
        const auto setUp = levelSetUp(args);
        if (!setUp || !autoplay::applyStations(app_->store(), autoplay::kitchenOfLevel(setUp->level),
                                               setUp->stations)) {
            out << "error: stations needs a level with an upgrade table and base or full\n";
            return true;
        }
        out << "ok stations " << args[2] << "\n";
    } else if (cmd == "wait") {
        if (!need(1)) return true;
        const auto s = number(args[1], 0.0, kMaxWaitSeconds);
        if (!s) {
            out << "error: wait needs seconds from 0 to " << kMaxWaitSeconds << "\n";
            return true;
        }
        w.advance(*s);
        out << "ok time " << fmt(static_cast<float>(w.time().time)) << "\n";
    } else if (cmd == "frames") {
        if (!need(1)) return true;
        const auto n = number(args[1], 0, kMaxFrames);
        if (!n) {
            out << "error: frames needs a count from 0 to " << kMaxFrames << "\n";
            return true;
        }
        w.frames(*n);
        out << "ok frame " << w.time().frameCount << "\n";
    } else if (cmd == "tap") {
        // Pressed at the object's drawn centre, as a mouse would, through the window's hit test.
        if (!need(1)) return true;
        engine::Object* o = target(args[1], out);
        if (!o) return true;
        const std::string path = o->path();
        const auto at = pressPoint(*o, out);
        if (!at) return true;
        autoplay::tap(w, *at);
        out << "ok tapped " << path << " at " << viewPoint(autoplay::onScreen(w, *at)) << "\n";
    } else if (cmd == "click") {
        // click X Y: a press at a point of the 1280x720 window, answered with what it reached.
        if (!need(2)) return true;
        const autoplay::ViewSize view = autoplay::viewSize();
        const auto x = number(args[1], 0, view.width - 1);
        const auto y = number(args[2], 0, view.height - 1);
        if (!x || !y) {
            out << "error: click needs X from 0 to " << view.width - 1 << " and Y from 0 to "
                << view.height - 1 << "\n";
            return true;
        }
        const engine::Vec2 at =
            autoplay::fromScreen(w, {static_cast<float>(*x) + 0.5f, static_cast<float>(*y) + 0.5f});
        const engine::Object* reached = sight::reachedAt(w, at);
        const std::string path = reached ? reached->path() : std::string("nothing");
        autoplay::tap(w, at);
        out << "ok clicked " << *x << " " << *y << " " << path << "\n";
    } else if (cmd == "where") {
        // where NAME-OR-PATH: the window point a press on the object goes to.
        if (!need(1)) return true;
        engine::Object* o = target(args[1], out);
        if (!o) return true;
        const auto at = pressPoint(*o, out);
        if (!at) return true;
        const engine::Vec2 v = autoplay::onScreen(w, *at);
        out << "ok where " << o->path() << " " << static_cast<int>(v.x) << " " << static_cast<int>(v.y)
            << "\n";
    } else if (cmd == "drag") {
        if (!need(2)) return true;
        engine::Object* a = target(args[1], out);
        if (!a) return true;
        const std::string pathA = a->path();
        const auto from = pressPoint(*a, out);
        if (!from) return true;
        engine::Object* b = target(args[2], out);
        if (!b) return true;
        const std::string pathB = b->path();
        autoplay::drag(w, *from, sight::drawnBox(*b)->centre());
        out << "ok dragged " << pathA << " to " << pathB << "\n";
    } else if (cmd == "settle") {
        // settle SECONDS: real time for the cloud client's requests to be answered.
        if (!need(1)) return true;
        const auto s = number(args[1], 0.0, 600.0);
        if (!s) {
            out << "error: settle needs seconds from 0 to 600\n";
            return true;
        }
        if (settle(*s)) {
            out << "ok settled\n";
        } else {
            out << "error: the cloud client still has requests pending after " << args[1] << " seconds\n";
        }
    } else if (cmd == "key") {
        if (!need(1)) return true;
        const std::string& k = args[1];
        engine::Key key;
        if (k == "escape" || k == "back") {
            key = engine::Key::Back;
        } else if (k == "space") {
            key = engine::Key::Space;
        } else if (k == "r") {
            key = engine::Key::R;
        } else {
            out << "error: unknown key " << k << "\n";
            return true;
        }
        w.input().keyDown(key);
        w.step(engine::World::kFixedStep);
        out << "ok key " << k << "\n";
    } else if (cmd == "type") {
        // type TEXT: the rest of the line goes to the focused field, as a keyboard would send it.
        if (!need(1)) return true;
        std::string text = args[1];
        for (std::size_t i = 2; i < args.size(); ++i) text.append(1, ' ').append(args[i]);
        engine::InputField* field = engine::InputField::focusedField(w);
        if (!field) {
            out << "error: no field has the focus\n";
            return true;
        }
        field->type(text);
        out << "ok typed " << text.size() << " bytes\n";
    } else if (cmd == "tree") {
        int count = 0;
        w.visit([&](engine::Object& o, int depth) {
            ++count;
            out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << treeLine(o) << "\n";
            return true;
        });
        out << "ok tree " << count << " objects\n";
    } else if (cmd == "orders") {
        out << "ok orders";
        for (const auto& [slot, dishes] : counterOrders(w)) out << " " << slot << ":" << dishes;
        out << "\n";
    } else if (cmd == "notifications") {
        // The driver's game records notifications instead of showing them.
        const auto* recorded = dynamic_cast<const platform::RecordingNotifications*>(&app_->notifications());
        const auto pending = recorded ? recorded->pending() : std::vector<platform::Notification>{};
        const auto now = app_->clock().now();
        for (const auto& n : pending)
            out << "  "
                << std::chrono::duration_cast<std::chrono::minutes>(n.fireAt - now + std::chrono::seconds(30))
                       .count()
                << "m " << n.channel << " " << engine::quoted(n.title) << "\n";
        out << "ok notifications " << pending.size() << " pending\n";
    } else if (cmd == "links") {
        const auto* recorded = dynamic_cast<const platform::RecordingLinks*>(&app_->links());
        const std::size_t count = recorded ? recorded->opened.size() : 0;
        for (std::size_t i = 0; i < count; ++i) out << "  " << recorded->opened[i] << "\n";
        out << "ok links " << count << " opened\n";
    } else if (cmd == "set") {
        if (!need(3)) return true;
        auto& st = app_->store();
        const std::string& key = args[1];
        const std::string& kind = args[2];
        const std::string value = args.size() > 3 ? args[3] : "";
        bool written = false;
        if (kind == "int") {
            const auto v = number(value, kIntMin, kIntMax);
            if (!v) {
                out << "error: set int needs a whole number from " << kIntMin << " to " << kIntMax << "\n";
                return true;
            }
            written = st.setInt(key, *v);
        } else if (kind == "float") {
            const auto v =
                number(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
            if (!v) {
                out << "error: set float needs a number that fits a float\n";
                return true;
            }
            written = st.setFloat(key, *v);
        } else if (kind == "string") {
            written = st.setString(key, value);
        } else {
            out << "error: set KEY int|float|string VALUE\n";
            return true;
        }
        if (written) {
            out << "ok set " << key << "\n";
        } else {
            out << "error: " << key << " was not saved: the store could not write it\n";
        }
    } else if (cmd == "get") {
        if (!need(1)) return true;
        auto& st = app_->store();
        const std::string& key = args[1];
        switch (st.kindOf(key)) {
            case platform::Store::Kind::Missing:
                out << "ok missing " << key << "\n";
                break;
            case platform::Store::Kind::Int:
                out << "ok int " << st.getInt(key) << "\n";
                break;
            case platform::Store::Kind::Float:
                out << "ok float " << fmt(st.getFloat(key)) << "\n";
                break;
            case platform::Store::Kind::String:
                out << "ok string " << std::quoted(st.getString(key)) << "\n";
                break;
        }
    } else if (cmd == "expect") {
        // expect shown NAME | expect hidden NAME | expect scene N | expect get KEY VALUE | expect text NAME
        // TEXT
        if (!need(2)) return true;
        const std::string& what = args[1];
        if (what == "shown") {
            std::string why;
            engine::Object* o = sight::findDrawn(w, args[2], why);
            if (o && why.empty()) {
                out << "ok " << args[2] << " shown\n";
            } else {
                out << "error: expected " << args[2] << " shown, " << (o ? "but " + why : "but there is none")
                    << "\n";
            }
        } else if (what == "hidden") {
            std::string why;
            engine::Object* o = sight::findDrawn(w, args[2], why);
            if (!o) {
                out << "error: expected " << args[2] << " hidden, but there is none (expect absent)\n";
            } else if (why.empty()) {
                out << "error: expected " << args[2] << " hidden, but it is drawn\n";
            } else {
                out << "ok " << args[2] << " hidden\n";
            }
        } else if (what == "absent") {
            if (sight::exists(w, args[2])) {
                out << "error: expected no object " << args[2] << "\n";
            } else {
                out << "ok " << args[2] << " absent\n";
            }
        } else if (what == "notifications") {
            const auto n = number(args[2], 0, kIntMax);
            const auto* recorded =
                dynamic_cast<const platform::RecordingNotifications*>(&app_->notifications());
            const std::size_t pending = recorded ? recorded->pending().size() : 0;
            if (!n) {
                out << "error: expect notifications needs a count\n";
            } else if (pending == static_cast<std::size_t>(*n)) {
                out << "ok notifications " << pending << " pending\n";
            } else {
                out << "error: expected " << *n << " pending notifications, are " << pending << "\n";
            }
        } else if (what == "notification") {
            // expect notification CHANNEL [absent]: one pending on that channel, or none.
            const auto* recorded =
                dynamic_cast<const platform::RecordingNotifications*>(&app_->notifications());
            const auto pending = recorded ? recorded->pending() : std::vector<platform::Notification>{};
            const bool absent = args.size() >= 4 && args[3] == "absent";
            const auto found =
                std::count_if(pending.begin(), pending.end(),
                              [&](const platform::Notification& n) { return n.channel == args[2]; });
            if ((found == 1 && !absent) || (found == 0 && absent)) {
                out << "ok notification " << args[2] << (absent ? " absent" : " pending") << "\n";
            } else {
                out << "error: expected " << (absent ? "no" : "one") << " pending notification on " << args[2]
                    << ", are " << found << "\n";
            }
        } else if (what == "link") {
            const auto* recorded = dynamic_cast<const platform::RecordingLinks*>(&app_->links());
            const std::string last = recorded && !recorded->opened.empty() ? recorded->opened.back() : "";
            if (!last.empty() && last.starts_with(args[2])) {
                out << "ok link " << last << "\n";
            } else {
                out << "error: expected the last link to start with " << args[2] << ", is "
                    << (last.empty() ? "none" : last) << "\n";
            }
        } else if (what == "scene") {
            const auto n = number(args[2], 0, kIntMax);
            if (!n) {
                out << "error: expect scene needs a scene number\n";
            } else if (w.activeSceneNumber() == *n) {
                out << "ok scene " << args[2] << "\n";
            } else {
                out << "error: expected scene " << args[2] << ", is " << w.activeSceneNumber() << "\n";
            }
        } else if (what == "get" && args.size() >= 4) {
            auto& st = app_->store();
            std::string actual;
            switch (st.kindOf(args[2])) {
                case platform::Store::Kind::Missing:
                    actual = "missing";
                    break;
                case platform::Store::Kind::Int:
                    actual = std::to_string(st.getInt(args[2]));
                    break;
                case platform::Store::Kind::Float:
                    actual = fmt(st.getFloat(args[2]));
                    break;
                case platform::Store::Kind::String:
                    actual = st.getString(args[2]);
                    break;
            }
            if (actual == args[3]) {
                out << "ok " << args[2] << " is " << actual << "\n";
            } else {
                out << "error: expected " << args[2] << " " << args[3] << ", is " << actual << "\n";
            }
        } else if (what == "line" && args.size() >= 4) {
            // expect line NAME-OR-PATH TEXT: the object's tree line holds the whole text, as whole fields.
            const std::string wanted = restOf(args, 3);
            if (engine::Object* o = treeObject(args[2], out)) {
                const std::string line = treeLine(*o);
                if (holdsFields(line, wanted)) {
                    out << "ok " << args[2] << " has " << wanted << "\n";
                } else {
                    out << "error: expected " << args[2] << " to have " << wanted << ", its line is " << line
                        << "\n";
                }
            }
        } else if (what == "order" && args.size() >= 4) {
            const auto slot = number(args[2], 0, kIntMax);
            if (!slot) {
                out << "error: expect order needs a slot number\n";
                return true;
            }
            const auto orders = counterOrders(w);
            const auto it = orders.find(*slot);
            const std::string actual = it == orders.end() ? "none" : it->second;
            if (actual == args[3]) {
                out << "ok slot " << args[2] << " orders " << actual << "\n";
            } else {
                out << "error: expected slot " << args[2] << " to order " << args[3] << ", it orders "
                    << actual << "\n";
            }
        } else if (what == "text" && args.size() >= 4) {
            // The rest of the line, so a text with spaces can be expected.
            const std::string wanted = restOf(args, 3);
            engine::Object* o = treeObject(args[2], out);
            if (!o) return true;
            const auto* text = o->get<engine::Text>();
            const std::string actual = text ? text->text : std::string("(no text)");
            if (actual == wanted) {
                out << "ok " << args[2] << " reads " << std::quoted(actual) << "\n";
            } else {
                out << "error: expected " << args[2] << " to read " << std::quoted(wanted) << ", it reads "
                    << std::quoted(actual) << "\n";
            }
        } else {
            out << "error: expect shown|hidden|absent NAME, expect scene N, expect get KEY VALUE, "
                   "expect line NAME TEXT, expect order SLOT DISHES, expect text NAME TEXT\n";
        }
    } else if (cmd == "shot") {
        if (!need(1)) return true;
        if (!shooter_) {
            out << "error: this build has no renderer\n";
            return true;
        }
        // shot FILE.png [WIDTH HEIGHT]: at that size, e.g. 1280 720 to compare with the window's pixels.
        int width = 0, height = 0;
        if (args.size() > 2) {
            const auto x = args.size() == 4 ? number(args[2], 16, 8192) : std::nullopt;
            const auto y = args.size() == 4 ? number(args[3], 16, 8192) : std::nullopt;
            if (!x || !y) {
                out << "error: shot needs a file, or a file, a width and a height from 16 to 8192\n";
                return true;
            }
            width = *x;
            height = *y;
        }
        std::string err;
        if (shoot(args[1], width, height, err)) {
            out << "ok shot " << args[1] << "\n";
        } else {
            out << "error: " << err << "\n";
        }
    } else {
        out << "error: unknown command " << cmd << "\n";
    }
    return true;
}

void Driver::runAll(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!run(line, out)) break;
        out.flush();
    }
}

}  // namespace tools
