// Layout factories, pool templates and the scene of the mini game. Fields take "@path" references and
// keep the names of the fields they fill.
#include "game/meta/minigame/minigame_scenes.h"

#include <array>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "game/layout/layout_build.h"
#include "game/map/scene_numbers.h"
#include "game/meta/minigame/block_spawner.h"
#include "game/meta/minigame/devo_dezer.h"
#include "game/meta/minigame/entry.h"

namespace game {
namespace {

using layout::Params;

// Builds the mini game's objects: layout factories copy parameters into component fields, and pool
// templates assemble the pieces and the blast effect in code. The board and the round point at
// each other, so each factory tries to make the link and the one that runs second completes it.
// registerMiniGameComponents fills a registry with the factories; registerMiniGameScene adds the
// templates and a scene that is built from its layout file with the registry it is given.
constexpr float kClickedSeconds = 0.25f, kDestroySeconds = 0.3f, kBurstSeconds = 0.35f;

// The blast effect on a cleared cell: grows and fades, then goes back to the pool.
class BlastBurst : public engine::Component {
  public:
    // The object is pooled, so every show has to undo the last run, which left it at scale 1.3 and
    // fully transparent.
    void onShow() override {
        engine::Object& o = object();
        o.localScale = engine::Vec3{0.5f, 0.5f, 1};
        if (auto* image = o.get<engine::Image>()) image->color.a = 1;
        auto& tweens = world().tweens();
        tweens.scaleTo(o, engine::Vec3{1.3f, 1.3f, 1}, kBurstSeconds).ease(engine::Ease::OutQuart);
        // Only the fade hands the object back, so it is despawned once although two tweens of
        // equal length run on it. The reference is checked because the object may be gone by then.
        tweens.alphaTo(o, 0, kBurstSeconds).onComplete([self = engine::Ref<engine::Object>(o)] {
            if (engine::Object* fx = self.get()) fx->world().pool().despawn(*fx);
        });
    }
    [[nodiscard]] const char* typeName() const override { return "BlastBurst"; }
};

// The template's name doubles as the picture's name, so the two must stay equal.
void piece(engine::Object& o, const std::string& picture, bool touchable) {
    o.size = {92, 92};
    o.add<engine::Image>(picture);
    auto& anim = o.add<engine::Animator>();
    anim.defaultState = BombAndBrick::kRest;
    anim.addClip(BombAndBrick::kClicked, kClickedSeconds);
    anim.addClip(BombAndBrick::Destroy1, kDestroySeconds);
    // Each word names both the trigger and the state it leads to, and "*" lets it fire from
    // whatever state the piece is in.
    for (const char* trigger : {BombAndBrick::kClicked, BombAndBrick::Destroy1})
        anim.addTransition({"*", trigger, engine::Animator::Transition::When::Trigger, trigger});
    o.add<BombAndBrick>();
    // A corrupted brick has no touch part: touching it does nothing.
    if (touchable) {
        o.add<Bomb>();
        o.raycastTarget = true;
    }
}

void addBoard(engine::Object& o, const Params& p) {
    auto& board = o.add<BlockSpawner>();
    board.blocks = p.list("blocks");
    board.bricksHolder = p.ref("bricksHolder");
    board.explosionFromBooster = p.string("explosionFromBooster");
    // The link back is made only while the round has no board, so one set by the round's own
    // factory stands.
    board.devoDezer = p.component<DevoDezer>("devoDezer");
    // A round placed before its board could not find it among the components made so far.
    if (board.devoDezer && !board.devoDezer->blockSpawner)
        board.devoDezer->blockSpawner = engine::Ref<BlockSpawner>(&board);
    // The component's own value is the fallback, so a layout that leaves the size out keeps the
    // default; the height works the same way.
    board.BrickWidth = p.number("brickWidth", board.BrickWidth);
    board.BrickHeight = p.number("brickHeight", board.BrickHeight);
    board.tilesHolder = p.ref("tilesHolder");
    board.tile = p.string("tile");
}

void addRound(engine::Object& o, const Params& p) {
    auto& round = o.add<DevoDezer>();
    // A skipped record leaves no gap, and levels are numbered by position: if the second of three
    // records cannot be read, the third becomes level 2.
    for (const std::string& record : p.list("blastData")) {
        if (const auto level = minigame::parseBlastData(record))
            round.blastData.push_back(*level);
        else
            engine::log::warn("layout ", p.file(), ": ", o.path(), ": level record \"", record,
                              "\" is not moves,blue,green,red,yellow[,corrupted]; skipped");
    }
    // Position carries the meaning here: an entry without a text stays as an empty reference, so
    // the colours after it keep their places. Entries past the array's end are ignored.
    const auto texts = p.objects("scoreVar");
    for (std::size_t i = 0; i < texts.size() && i < round.scoreVar.size(); ++i)
        round.scoreVar[i] = engine::Ref<engine::Text>(texts[i] ? texts[i]->get<engine::Text>() : nullptr);
    round.moveVar = p.component<engine::Text>("moveVar");
    round.prizesIcons = p.list("prizesIcons");
    round.wonPopup = p.ref("wonPopup");
    round.lostPopup = p.ref("lostPopup");
    round.wonPrizeIco = p.component<engine::Image>("wonPrizeIco");
    round.wonPrizeNr = p.component<engine::Text>("wonPrizeNr");
    // The board's factory runs later and binds itself when its component does not exist yet.
    if (engine::Object* board = p.ref("blockSpawner").get())
        round.blockSpawner = engine::Ref<BlockSpawner>(board->get<BlockSpawner>());
    round.canvas = p.ref("canvas");
    round.retryButton = p.ref("retryButton");
    round.backButtons = p.refs("backButtons");
}

void addEntryButton(engine::Object& o, const Params& p) {
    auto& button = o.add<DevoDezerButton>();
    button.devoDezerTimer = p.number("devoDezerTimer", button.devoDezerTimer);
    button.redNotification = p.ref("redNotification");
    button.window = p.ref("window");
}

void addEntryWindow(engine::Object& o, const Params& p) {
    auto& window = o.add<DevoDezerWindow>();
    window.devoDezerTimer = p.number("devoDezerTimer", window.devoDezerTimer);
    window.timeForNextDevoDezer = p.component<engine::Text>("timeForNextDevoDezer");
    window.prizesHolder = p.ref("prizesHolder");
    window.lockedMenu = p.ref("lockedMenu");
    window.forcePrice = p.component<engine::Text>("forcePrice");
    window.redNotification = p.ref("redNotification");
    window.forceUnlockButton = p.ref("forceUnlockButton");
    window.closeButton = p.ref("closeButton");
    window.canvas = p.ref("canvas");
    // The default overlay stays unless the layout names another template.
    window.overlayTemplate = p.templateName("overlayTemplate", window.overlayTemplate);
}

void addPrize(engine::Object& o, const Params& p) {
    // The index of the chosen name is stored as the prize, so the names must keep the order of
    // PrizeType: "boosterFire" is index 2, as in the enum. A new kind needs its name at the same
    // position.
    static constexpr std::array<const char*, minigame::kPrizeTypes> kNames{"gems", "cupcakes", "boosterFire",
                                                                           "boosterDouble", "boosterSpeed"};
    auto& prize = o.add<DevoDezerPrize>();
    prize.prize = p.choice("prize", kNames, 0);
    prize.window = p.component<DevoDezerWindow>("window");
}

}  // namespace

// Layouts refer to the components by these strings, so a name changed here has to change in the
// layout files too.
void registerMiniGameComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("BlockSpawner", addBoard);
    registry.registerComponent("DevoDezer", addRound);
    registry.registerComponent("DevoDezerButton", addEntryButton);
    registry.registerComponent("DevoDezerWindow", addEntryWindow);
    registry.registerComponent("DevoDezerPrize", addPrize);
}

void registerMiniGameTemplates(engine::World& world) {
    struct Look {
        const char* name;
        bool touchable;
    };
    static constexpr Look kPieces[] = {
        {"DevoDezer/Blue", true},          {"DevoDezer/Green", true},      {"DevoDezer/Red", true},
        {"DevoDezer/Yellow", true},        {"DevoDezer/Bomb", true},       {"DevoDezer/RowMissile", true},
        {"DevoDezer/ColumnMissile", true}, {"DevoDezer/Corrupted", false},
    };
    engine::Pool& pool = world.pool();
    // Each template keeps its own copy of the entry, and the name in it points to a string
    // literal, so both outlive this function.
    for (const Look& look : kPieces)
        pool.registerTemplate(look.name, [look](engine::Object& o) { piece(o, look.name, look.touchable); });
    pool.registerTemplate("DevoDezer/Explosion", [](engine::Object& o) {
        // With the burst's scaling the effect grows from 55 to 143 units, from inside a 92 unit
        // piece to well past its edges.
        o.size = {110, 110};
        o.add<engine::Image>("DevoDezer/Explosion");
        o.add<BlastBurst>();
    });
}

void registerMiniGameScene(engine::World& world, const layout::ComponentRegistry& registry) {
    // Goes first so that the pool knows the piece names before the scene can be opened.
    registerMiniGameTemplates(world);
    world.scenes().add(scenes::kMiniGame, "DevoDezer", layout::layoutScene("minigame.json", registry));
}

}  // namespace game
