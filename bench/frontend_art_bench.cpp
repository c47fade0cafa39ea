// The stand-in art of a level's first frame: every picture its shown images name, drawn from the recipes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "engine/image.h"
#include "frontend/art.h"
#include "frontend/paths.h"
#include "game/app.h"
#include "game/map/level_start.h"

namespace {

// Walks the tree depth first. An inactive object returns at once, which leaves out its whole
// subtree, and images without a sprite name are passed over. The set keeps a name used by several
// images only once.
void shownPictures(const engine::Object& o, std::set<std::string>& out) {
    if (!o.activeSelf()) return;
    if (const auto* image = o.get<engine::Image>(); image && !image->sprite.empty())
        out.insert(image->sprite);
    for (std::size_t i = 0; i < o.childCount(); ++i) shownPictures(*o.child(i), out);
}

// The names are copied out, so the result stays valid after the local app is destroyed.
std::set<std::string> levelPictures(int level) {
    game::App app(nullptr);
    game::openLevel(app.world(), game::Mode::Main, level);
    app.world().frames(2);
    std::set<std::string> names;
    shownPictures(app.world().sceneRoot(), names);
    return names;
}

void BM_FirstFrameArtOfALevel(benchmark::State& state) {
    const std::set<std::string> names = levelPictures(static_cast<int>(state.range(0)));
    // The surface can be tiny: the bench asks for textures and copies none of them onto it.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    frontend::Fonts fonts(frontend::dataDir());
    for (auto _ : state) {
        // A new Art each round keeps textures of the previous round from being reused. The fonts
        // are shared and stay outside the timing.
        frontend::Art art(renderer, fonts, frontend::dataDir());
        for (const std::string& name : names) benchmark::DoNotOptimize(art.picture(name).texture);
    }
    state.counters["pictures"] = static_cast<double>(names.size());
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_FirstFrameArtOfALevel)->Arg(15)->Arg(70)->Unit(benchmark::kMillisecond);

}  // namespace
