// Animator: parameters, transitions, triggers, state-entered callbacks and the record of requests.
#include "engine/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

using When = engine::Animator::Transition::When;

// Each test starts from one "Customer" object whose animator has three clips and four transitions.
// Setting a parameter only matters once a frame runs the transitions, and the state-enter callback
// then adds a line to entered, which the tests compare.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.scenes().add(0, "Test", [](engine::Object&) {});
        world.loadSceneNow(0);
        obj = &world.create("Customer");
        anim = &obj->add<engine::Animator>();
        anim->addClip("Walk", 0.8f);
        anim->addClip("Wait", 2);
        anim->addClip("Eat", 1.5f);
        anim->addTransition({"*", "Walk", When::Bool, "Move", true});
        anim->addTransition({"Walk", "Wait", When::Bool, "Move", false});
        // No value is given here because a trigger is either set or not. The Int rule below needs
        // the 0 to fill the bool slot before its target value of 4.
        anim->addTransition({"*", "Eat", When::Trigger, "isState5"});
        anim->addTransition({"*", "Angry", When::Int, "Mood", 0, 4});
        anim->onStateEnter([this](const std::string& s, float len) {
            // Three characters of to_string keep one decimal, so 0.8 becomes "0.800000" and then
            // "0.8".
            entered.push_back(s + "/" + std::to_string(len).substr(0, 3));
        });
    }
    engine::World world;
    engine::Object* obj = nullptr;
    engine::Animator* anim = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, ParametersDriveStatesAndTriggersAreConsumed) {
    anim->setBool("Move", true);
    world.frames(1);
    anim->setBool("Move", false);
    world.frames(1);
    anim->setTrigger("isState5");
    world.frames(2);
    EXPECT_FALSE(anim->triggerSet("isState5"));
    anim->setInt("Mood", 4);
    world.frames(1);
    // "Angry" was given no clip, so it is entered with length 0.
    EXPECT_EQ(entered, (std::vector<std::string>{"Walk/0.8", "Wait/2.0", "Eat/1.5", "Angry/0.0"}));
    EXPECT_EQ(anim->state(), "Angry");
    // Only Mood shows up: Move is false again and the trigger was used up.
    EXPECT_EQ(anim->describe(), "anim=Angry Mood=4");
}

TEST_F(AnimatorTest, PlayEntersAtOnceAndTheHistoryRecordsRequestsWithinItsLimit) {
    anim->play("Eat");
    // No frame has run yet, so play enters the state inside the call itself.
    EXPECT_EQ(entered, std::vector<std::string>{"Eat/1.5"});
    world.advance(0.5);
    EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(anim->stateLength(), 1.5f);
    EXPECT_FLOAT_EQ(anim->clipLength("Nope"), -1);
    for (int i = 0; i < 100; ++i) anim->setInt("n", i);
    EXPECT_EQ(anim->history().size(), engine::Animator::kHistoryLimit);
    EXPECT_EQ(anim->history().back(), "n=99");
    EXPECT_EQ(engine::Animator().history().size(), 0u);
}

TEST_F(AnimatorTest, AStateCanRemoveItsObjectAfterItsLength) {
    // The pattern of an effect that ends itself: destroy after the entered state's length.
    anim->onStateEnter([this](const std::string& s, float len) {
        if (s == "Eat") anim->invoke("end", len, [this] { obj->destroy(); });
    });
    anim->setTrigger("isState5");
    // The clip lasts 1.5 seconds: at 1.4 the object must still exist, and at 1.6 the delayed
    // destroy must have run.
    world.advance(1.4);
    EXPECT_NE(world.find("Customer"), nullptr);
    world.advance(0.2);
    EXPECT_EQ(world.find("Customer"), nullptr);
}

}  // namespace
