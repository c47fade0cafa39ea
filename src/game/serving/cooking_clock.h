// The cooking clock every kitchen from restaurant 2 on puts on its pans, drink cups and side machine: the
// dial, its sounds and pause, the stage rhythm (cook stage, then 5 s rounds) and the steps a stage end
// shares. A kitchen's clock adds what its stage ends do with its own stations and tiles.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"

namespace game {

class GameManage;
class PanButton;

namespace serving {

// One dial look: frame, empty ring and the filling ring.
struct DialSprites {
    std::string frame, empty, full;
};

class CookingClock : public engine::Component {
  public:
    enum class FoodOption : std::uint8_t { Burrito = 0, Meat = 1, Coke = 2, Machine = 3, MachineNacho = 4 };
    static constexpr float kBurnWindow = 5;
    static constexpr const char* kBurnLoop = "Music/hotdog_burn";

    // ---- State ----
    bool isDone = false;
    float _timeCook = 0;
    float _timeNum = 0;

    // ---- Scene values ----
    engine::Ref<engine::Image> imgClock, imgClockEmpty, imgClockFull;
    engine::Ref<engine::Object> img;  // the pan item, or the glass of a drink cup
    engine::Ref<engine::Object> fastCook;
    engine::Ref<engine::AudioSource> audio;
    std::string sound_done, sound_cooking;
    int idClock = 0;
    FoodOption _foodOption = FoodOption::Burrito;
    // The dials: cooking, burn window and fast cooking.
    DialSprites clock1, clock2, clock3;

    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;

    void UpdateClockType();
    void CheckPause();
    void CheckClocks(float dt);
    [[nodiscard]] float fill() const noexcept { return fill_; }
    virtual void CheckBurrito() = 0;
    virtual void CheckMeat() = 0;
    virtual void CheckFriesMachine() = 0;
    virtual void CheckSodaMachine() = 0;

  protected:
    // The stage length the clock loads itself when shown, before the start steps.
    virtual void loadStageTime() {}
    [[nodiscard]] GameManage* Manage() const;
    void setDial(const DialSprites& dial);
    void setFill(float fill);
    void hide();
    // A pan item is cooked: with the no-burn booster the clock goes, else the burn-window dial from empty.
    void openBurnWindow();
    // A pan item burns: the pan's cooking smoke goes, a burn smoke comes once (on `holder`, at `smokeAt`,
    // looping the burn sound), the clock stops, and the level is lost at once where burnt food fails it.
    // The caller sets the pan's flags.
    void burnOnPan(PanButton& pan, engine::Object* holder, engine::Vec3 smokeAt);
    // The end of a side machine's run: the clock stops with its done sound and fills the empty baskets
    // among the first `baskets`, each with its picture shown; `emptiesMachine` hides the portions in the
    // machine picture before each basket. Returns the filled baskets as bits; "Machine" is idle again.
    unsigned finishMachineRun(int baskets, bool emptiesMachine);
    // The end of a drink cup's fill: the clock stops with its done sound and the glass shows its full
    // picture of `drinkLevel` (none below 1).
    void finishDrink(int drinkLevel);

  private:
    void startCookingSound();

    bool doneSoundPlayed_ = false;
    bool paused_ = false;
    bool soundPending_ = false;
    float fill_ = 0;
};

// Starts a clock: shows it anew (so it restarts) and sets the stage length.
void startClock(engine::Object& clockObject, float seconds);

}  // namespace serving
}  // namespace game
