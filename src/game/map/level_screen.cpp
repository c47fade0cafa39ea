// Level screen: the show sequence, goals, stars, reward marker, Play and close.
#include "game/map/level_screen.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/tween.h"
#include "game/level/end/win_rewards.h"
#include "game/map/drag_select_level.h"
#include "game/map/load_data.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {
namespace {

constexpr std::array<GoalRow, 15> kGoals{{
    {GoalLimit::Customers, GoalIcon::Gold, GoalIcon::None},     // 1
    {GoalLimit::Time, GoalIcon::Gold, GoalIcon::None},          // 2
    {GoalLimit::Customers, GoalIcon::Heart, GoalIcon::None},    // 3
    {GoalLimit::Customers, GoalIcon::Dish, GoalIcon::None},     // 4
    {GoalLimit::Customers, GoalIcon::Gold, GoalIcon::NoAngry},  // 5
    {GoalLimit::Time, GoalIcon::Gold, GoalIcon::NoFire},        // 6
    {GoalLimit::Time, GoalIcon::Gold, GoalIcon::NoTrash},       // 7
    {GoalLimit::Time, GoalIcon::Gold, GoalIcon::NoAngry},       // 8
    {GoalLimit::Customers, GoalIcon::Gold, GoalIcon::NoTrash},  // 9
    {GoalLimit::Time, GoalIcon::Heart, GoalIcon::None},         // 10
    {GoalLimit::Customers, GoalIcon::Gold, GoalIcon::NoFire},   // 11
    {GoalLimit::Customers, GoalIcon::Dish, GoalIcon::NoTrash},  // 12
    {GoalLimit::Hidden, GoalIcon::Heart, GoalIcon::NoAngry},    // 13
    {GoalLimit::Customers, GoalIcon::Dish, GoalIcon::NoAngry},  // 14
    {GoalLimit::Hidden, GoalIcon::Heart, GoalIcon::NoTrash},    // 15
}};

constexpr auto& show = engine::setShown;

// The box an icon sits in.
void showBox(const engine::Ref<engine::Image>& icon, bool on) {
    if (engine::Image* i = icon.get())
        if (engine::Object* box = i->object().parent()) box->setActive(on);
}

void setText(const engine::Ref<engine::Text>& t, std::string value) {
    if (engine::Text* p = t.get()) p->text = std::move(value);
}

template <class Flags>
bool collected(const Flags& flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
           flags[static_cast<std::size_t>(index)];
}

}  // namespace

const GoalRow* goalRow(int isFinish) noexcept {
    if (isFinish < 1 || isFinish > static_cast<int>(kGoals.size())) return nullptr;
    return &kGoals[static_cast<std::size_t>(isFinish - 1)];
}

std::optional<int> goalThreshold(int numberStar) noexcept {
    if (numberStar < 0) return std::nullopt;
    return std::min(numberStar, 2) + 1;
}

int LevelScreen::GetDifNr(int curLvl) {
    const auto in = [curLvl](const std::vector<int>& list) {
        return std::find(list.begin(), list.end(), curLvl) != list.end();
    };
    if (in(GameConstan::difVeryHard)) return 2;
    return in(GameConstan::difHard) ? 1 : 0;
}

std::optional<int> LevelScreen::playScene(Mode mode) {
    if (mode != Mode::Main) return scenes::eventLevel(mode);
    const int level = GameSetting::Num_Levels;
    if (level > kLevelCount) return std::nullopt;
    return scenes::levelScene(restaurantOfLevel(level));
}

void LevelScreen::onShow() {
    instance = engine::Ref<LevelScreen>(this);
    closing_ = false;
    const Mode mode = currentMapMode();
    show(butPlay, numberStar != 3);
    show(lvlFinished, numberStar == 3);
    levelLines(mode);
    if (engine::AudioSource* a = audio.get()) a->setVolume(SettingSoundMusic::volumeSound);
    if (engine::Image* b = blue.get()) b->setEnabled(true);
    slideIn();
    showStars();
    show(star1Goal, numberStar != 1 && numberStar != 2 && numberStar != 3);
    show(star2Goal, numberStar == 1);
    show(star3Goal, numberStar == 2 || numberStar == 3);
    if (mode == Mode::Main)
        PrepareNormalMission();
    else
        prepareEvent(mode);
    showGoals();
    showReward(mode);
    ShowDifficulty();
    if (!shownBefore_) {
        shownBefore_ = true;
        firstShow(mode);
    }
}

// Upgrade (where it shows), Play and the booster shop side by side, centred in the panel.
void LevelScreen::centreButtons() {
    constexpr float kGap = 40;
    engine::Object* upgrade = buttonUpgrade.get();
    engine::Object* row[] = {upgrade && upgrade->activeSelf() ? upgrade : nullptr, buttonPlay.get(),
                             shopButton.get()};
    float width = -kGap;
    for (const engine::Object* o : row)
        if (o) width += o->size.x + kGap;
    float x = -width / 2;
    for (engine::Object* o : row) {
        if (!o) continue;
        o->localPosition.x = x + o->size.x / 2;
        x += o->size.x + kGap;
    }
    if (engine::Object* finished = lvlFinished.get(); finished && buttonPlay)
        finished->localPosition.x = buttonPlay->localPosition.x;
}

void LevelScreen::levelLines(Mode mode) {
    const std::string line = engine::Text::localized("UI.LevelSelectScreen.Level") + " " +
                             std::to_string(GameSetting::levelNumber(mode));
    setText(txtLevel, line);
    setText(levelText, line);
    show(lockUpgrade, false);
    if (mode != Mode::Main) {
        // An event whose kitchen has an upgrade screen (Easter) offers it here as the main map does.
        const auto scene = scenes::eventUpgrade(mode);
        show(buttonUpgrade, scene && world().scenes().byNumber(*scene));
        show(giftUpgrMax, false);
        centreButtons();
        return;
    }
    show(buttonUpgrade, state::store().hasKey("TutorialUpgrade") ||
                            GameSetting::Num_Levels >= GameConstan::levelTutorialUpgrade);
    centreButtons();
}

void LevelScreen::slideIn() {
    auto& tweens = world().tweens();
    tweens.cancel(object());
    object().localScale = engine::Vec3::one();
    const engine::Tween last = tweens.moveLocalX(object(), 0, 0.2f).ease(engine::Ease::InOutSine);
    const engine::Tween middle = tweens.moveLocalX(object(), -40, 0.25f).ease(engine::Ease::InOutSine);
    engine::Tween second = middle;
    second.then(last);
    tweens.moveLocalX(object(), 100, 0.3f).ease(engine::Ease::InOutSine).then(second);
}

void LevelScreen::showStars() {
    for (auto& s : star)
        if (engine::Image* i = s.get()) i->sprite = starInactive;
    const int count = std::clamp(numberStar, 0, 3);
    for (int k = 0; k < count; ++k) {
        std::string name = "Star";
        name += std::to_string(k + 1);
        invoke(std::move(name), kStarDelays[static_cast<std::size_t>(k)], [this, k] {
            engine::Image* i = star[static_cast<std::size_t>(k)].get();
            if (!i) return;
            i->sprite = starActive;
            auto& tweens = world().tweens();
            const engine::Tween back = tweens.scaleTo(i->object(), engine::Vec3::one(), 0.15f);
            tweens.scaleTo(i->object(), {1.5f, 1.5f, 1}, 0.2f).then(back);
        });
    }
}

void LevelScreen::showGoals() {
    const GoalRow* row = goalRow(GameSetting::isFinish);
    if (!row) return;
    const auto icon = [this](GoalIcon g) -> const std::string& {
        switch (g) {
            case GoalIcon::People:
                return peopleIco;
            case GoalIcon::Timer:
                return timerIco;
            case GoalIcon::NoAngry:
                return noAngryIco;
            case GoalIcon::NoFire:
                return noFireIco;
            case GoalIcon::Heart:
                return heartIco;
            case GoalIcon::NoTrash:
                return noTrashIco;
            case GoalIcon::Dish:
                return dishIco;
            case GoalIcon::Gold:
            case GoalIcon::None:
                break;
        }
        return goldIco;
    };
    const auto setIcon = [](const engine::Ref<engine::Image>& img, const std::string& sprite) {
        if (engine::Image* i = img.get()) i->sprite = sprite;
    };
    if (row->limit == GoalLimit::Hidden) {
        showBox(imgGoal1, false);
    } else {
        const bool customers = row->limit == GoalLimit::Customers;
        showBox(imgGoal1, true);
        if (engine::Image* i = imgGoal1.get()) i->object().setActive(true);
        setIcon(imgGoal1, customers ? peopleIco : timerIco);
        setText(textGoal1, std::to_string(customers ? GameSetting::CUS_NUM : GameSetting::TIME_LEVEL));
    }
    showBox(imgGoal2, true);
    setIcon(imgGoal2, icon(row->value));
    showBox(imgGoal3, row->fail != GoalIcon::None);
    if (row->fail != GoalIcon::None) setIcon(imgGoal3, icon(row->fail));
    if (const auto threshold = goalThreshold(numberStar)) {
        const int values[] = {GameSetting::STAR1, GameSetting::STAR2, GameSetting::STAR3};
        setText(textGoal2, std::to_string(values[*threshold - 1]));
    }
}

void LevelScreen::showReward(Mode mode) {
    bool key = false;
    switch (mapModeRow(mode).marker) {
        case MapModeRow::Marker::Key: {
            const int i = DragSelectLevel::GetKeyLevelsIndex(GameSetting::Num_Levels);
            key = i != LoadData::kNoKeyLevel && !collected(GameConstan::unlockedKey, i);
            break;
        }
        case MapModeRow::Marker::Snowflake: {
            const int i = DragSelectLevel::GetSnowflakeLevelsIndex(GameSetting::Num_Levels_Christmas);
            key = i != LoadData::kNoKeyLevel && !collected(GameConstan::unlockedSnowflake, i);
            break;
        }
        case MapModeRow::Marker::Egg: {
            const int i = DragSelectLevel::GetEggsLevelsIndex(GameSetting::Num_Levels_Easter);
            key = i != LoadData::kNoKeyLevel && !collected(GameConstan::unlockedEggs, i);
            break;
        }
        case MapModeRow::Marker::Hidden:
            break;
    }
    show(keyRew, key);
    show(gemRew, !key);
    // What the first three-star win pays when it hands out no key.
    if (engine::Object* gem = gemRew.get())
        if (engine::Object* amount = gem->findChild("Amount"))
            if (auto* text = amount->get<engine::Text>())
                text->text = std::to_string(win_rewards::star3Gems(mode, GameSetting::levelNumber(mode)))
                                 .insert(0, 1, '+');
}

void LevelScreen::firstShow(Mode mode) {
    if (mode != Mode::Main || state::store().hasKey("TutorialMap1")) return;
    invoke("TutorialMapPlay", kTutorialDelay, [] {
        if (TutorialMap* t = TutorialMap::instance.get()) t->SetStep(3);
    });
}

void LevelScreen::Play() {
    if (engine::Object* b = buttonPlay.get()) vibrateAnimThis(*b);
    SoundManager::instance(world()).Sound_ButtonPlay();
    const Mode mode = currentMapMode();
    if (mode == Mode::Main) {
        // The upgrade tutorial asks for the upgrade screen first: point the player at it.
        if (TutorialUpgrade::isTutorial) {
            UpgradeAnim();
            return;
        }
        if (!state::store().hasKey("TutorialMap1")) state::store().setInt("TutorialMap1", 1);
    }
    const auto scene = playScene(mode);
    if (!scene) return;
    if (LoadData* map = LoadData::instance.get(); map && map->leaving()) return;
    if (LoadData* map = LoadData::instance.get()) {
        map->loadingDay(object(), kSceneLoadDelay, *scene);
        return;
    }
    loadingDay(*this, object(), kSceneLoadDelay, *scene, OverlayTiming::Later, loadingPrefab);
}

bool LevelScreen::backKey() {
    if (closing_) return false;
    Closed();
    return true;
}

void LevelScreen::Closed() {
    if (closing_) return;
    closing_ = true;
    if (engine::Image* b = blue.get()) b->setEnabled(false);
    SoundManager::instance(world()).SoundButtonClosed();
    auto& tweens = world().tweens();
    tweens.cancel(object());
    tweens.scaleTo(object(), engine::Vec3{}, 0.3f)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([self = engine::Ref<LevelScreen>(this)] {
            LevelScreen* s = self.get();
            if (!s) return;
            s->object().localPosition = {kParkedX, 0, 0};
            s->object().localScale = engine::Vec3::one();
            s->object().setActive(false);
        });
}

void LevelScreen::ScreenUpgrade() {
    if (LoadData* map = LoadData::instance.get()) map->ScreenUpgrade();
}

void LevelScreen::UpgradeAnim() {
    if (engine::Object* b = buttonUpgrade.get()) vibrateAnimThis(*b);
}

void LevelScreen::afterLoading() {
    world().loadScene(scenes::worldMap(1));
    SoundManager::instance(world()).SoundButtonClick();
}

void LevelScreen::ShowDifficulty() {
    const auto d = static_cast<std::size_t>(GetDifNr(GameSetting::levelNumber(currentMapMode())));
    if (engine::Image* i = colorBg.get()) i->color = coloDif[d];
    if (engine::Image* i = colorBg2.get()) i->color = coloDif2[d];
    if (engine::Text* t = colorBg3.get()) t->color = coloDif3[d];
}

void LevelScreen::vibrateAnimThis(engine::Object& target) {
    auto& tweens = world().tweens();
    tweens.cancel(target);
    const engine::Vec3 s = target.localScale;
    const engine::Tween back = tweens.scaleTo(target, s, 0.1f).ease(engine::Ease::OutSine);
    tweens.scaleTo(target, {1.15f * s.x, 1.1f * s.y, s.z}, 0.15f)
        .ease(engine::Ease::InSine)
        .realTime()
        .then(back);
}

std::string LevelScreen::describe() const {
    std::string out = "level=";
    out += std::to_string(GameSetting::Num_Levels);
    out += " stars=";
    out += std::to_string(numberStar);
    out += " finish=";
    out += std::to_string(GameSetting::isFinish);
    return out;
}

}  // namespace game
