// The customer: walks from its entry point to its counter slot, orders, waits with its patience, is served
// slot by slot, pays its tip into the slot's coin pile and walks off; pooled and reused for later visits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "game/level/level_flags.h"
#include "game/level/level_hooks.h"

namespace game {

class GameManage;
class CountTimeOrder;

// The customer's clips; an empty name is an absent clip.
class CharSounds : public engine::Component {
  public:
    std::string sound_move, sound_hello1, sound_hello2, sound_hello3, sound_eat, sound_eatFood, sound_drink,
        sound_Happy, sound_angry1, sound_angry2;
    [[nodiscard]] const char* typeName() const override { return "CharSounds"; }
};

// What a customer asks of the level's tutorials and of the cupcake button. Until their owners bind
// real ones, the defaults move the shared tutorial flags and read the stored cupcake count.
class CustomerNeighbours {
  public:
    virtual ~CustomerNeighbours() = default;
    // Restaurant 1's tutorial: move to a step, end the first day, show the hand of step 5.
    virtual void tutorialSetStep(int step);
    virtual void finishTutorialDay1();
    virtual void showTutorialHand();
    // The cupcake button.
    [[nodiscard]] virtual int cupcakesOwned() const;
    virtual void showCupcakeHint(bool keyboard) { (void)keyboard; }
    virtual void playCupcakeAnimation() {}
    static CustomerNeighbours& none();
};

class PlayerController : public LevelCustomer {
  public:
    // ---- Shared across customers ----
    // Some customer of this level ran out of patience (the level start clears it).
    static inline bool& hungry = LevelFlags::data().hungry;
    static inline std::int64_t curr_custom = 0;
    // The last value of the pattern draw; never reset.
    static inline int lastRandomNumber = 0;
    static inline CustomerNeighbours* neighbours = nullptr;
    [[nodiscard]] static CustomerNeighbours& hooks() noexcept {
        return neighbours ? *neighbours : CustomerNeighbours::none();
    }
    static void resetStatics() noexcept;

    // Times and distances of a visit. Walking is 0.7 world units a second; a scene unit is smaller.
    static constexpr float kWalkSpeed = 0.7f;
    static constexpr float kArrival = 0.05f;
    static constexpr float kServeDelay = 0.5f;
    static constexpr float kDoneDelay = 0.7f;
    static constexpr float kLeaveToPool = 6;
    static constexpr float kRemoveToPool = 4;
    static constexpr float kHappyPopupY = 230;
    static constexpr const char* kDestroyCall = "DestroyCus";
    static constexpr const char* kCheckDoneCall = "CheckDone";

    // ---- Fields of a visit (the template values come with the customer template) ----
    engine::Ref<engine::Object> _target;
    engine::Ref<engine::Object> _OrderBanner;  // template
    bool isHeart = false;
    bool isPossibleLove = true;
    int indexCustomer = 0;
    int bonus = 0;
    bool isBoy = false;  // template
    std::array<int, 3> idFood{};
    bool isOrder = false;
    bool isOrderDone = false;
    int Food_ID = 0;
    float _timeLeft = 0;
    float timeCout = 0;
    engine::Ref<engine::Animator> anim;
    bool hideOrderBanner = false;
    bool setAim = false;
    engine::Ref<engine::Object> fireEff;    // template
    engine::Ref<engine::Object> MenuOrder;  // template: the banner anchor
    engine::Ref<engine::Object> objInitFood;
    engine::Ref<engine::AudioSource> characterSound;  // template
    bool isSound_hello = false, isSound_angry = false;
    bool alreadyStarted = false;
    bool fireEffAppeared = false;
    bool isThief = false;  // template
    // Scene units per world unit of walking (template).
    float worldUnit = 300;

    // ---- Called from outside ----
    void OrderServe(int idFoodInsta, int index);
    void OrderDone();
    void cupcakeEat();
    void RemoveCharacter() override;
    void setTarget(engine::Object& slot) override;
    void setIndexCustomer(int index) override { indexCustomer = index; }

    // ---- Visit steps ----
    void Init();
    void InitialMovement();
    void StartOrders();
    engine::Routine CheckServe(int idFoodInsta, int index);
    void CheckDone();
    void LeaveMovement();
    void DestroyCus();
    void EstablishTransform(engine::Object& banner);

    // ---- Order patterns ----
    // A value of [min, max) other than the last drawn one; a range of one value returns it.
    static int generateRandomNumber(engine::Random& random, int min, int max);
    void CheckSpecialFoodTutorial();
    void ShowOrder();
    void ShowThiefOrder(int foodOrder);

    // ---- Patience and moods ----
    void Reactions();
    [[nodiscard]] bool PatienceSpent(int percentage, int percentage2) const;
    [[nodiscard]] float GetTotalTimePatience() const;
    void PlayConsumeSound(int idFoodInsta);
    engine::Routine DelayHideBar(float time);

    // The level controller of the running level, kept once found.
    [[nodiscard]] GameManage* Manage();
    // The patience bar on the banner frame, or null.
    [[nodiscard]] CountTimeOrder* bar() const;
    // A served dish's hand-over holds the patience clock until its routine restarts it.
    [[nodiscard]] bool patienceHeld() const noexcept { return servesPending_ > 0 || allHandedOver_; }
    [[nodiscard]] bool leaveStarted() const noexcept { return leaveStarted_; }

    void onShow() override;
    void onStart() override;
    void onFrame() override;
    void onHide() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "PlayerController"; }

  private:
    void leave(bool served);
    void playVoice(const std::string& clip);
    void setMood(bool s1, bool s2, bool s3, bool s4);
    void setAnim(const char* name, bool value);
    void lastBand();
    void timeOut();
    void resetPatience();
    void patienceResetKey();
    // Spawns the pattern's banner and runs its generators; kitchen 0 is the thief's one-dish order.
    void fillOrder(int kitchen, int pattern);
    [[nodiscard]] engine::Object* spawnBanner(int bannerNumber);
    [[nodiscard]] ListOrder* slot() const;

    engine::Ref<GameManage> _manage;
    int servesPending_ = 0;
    bool allHandedOver_ = false;
    bool leaveStarted_ = false;
    bool despawned_ = false;
    bool voicePaused_ = false;
};

}  // namespace game
