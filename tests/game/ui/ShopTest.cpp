// The shop through the engine: prices, random purchases, pages, selection applied to the live
// board, the gold button, and the preview stage under real physics.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "game/battle/CubeManager.h"
#include "tests/game/ui/ShopFixture.h"
#include "tests/support/PoseDigest.h"

namespace shoptest {
namespace {

TEST_F(ShopTest, BuyNeedsFiveHundredGoldOnEitherPageAndTheGoldButtonGivesItAtOnce) {
    // One short of the price, so that a single payout is enough to cross it.
    Player().Gold = 499;
    OpenShop();
    ShopPanel& shop = Shop();
    EXPECT_EQ(TextOf(shop.title), "Balls");
    EXPECT_EQ(TextOf(shop.goldText), "499");
    EXPECT_EQ(TextOf(shop.useGoldText), "500");
    EXPECT_FALSE(Interactable(shop.buy));
    // The press goes through real input, so it is the disabled state that stops the purchase and
    // not the test.
    Click(*shop.buy);
    EXPECT_EQ(Player().Gold, 499) << "a disabled buy button spends nothing";
    Click(*shop.rightBtn);
    EXPECT_EQ(TextOf(shop.title), "Skins");
    EXPECT_FALSE(Interactable(shop.buy));

    // Off Android rewarded adverts count as available: the gold button stands beside buy and
    // pays out with no advert.
    EXPECT_TRUE(Active(shop.addGold));
    // Buy moves left to make room for the second button; with that button hidden it stands at 0.
    EXPECT_EQ(shop.buy->GetTransform().LocalPosition().x, -158.0f);
    EXPECT_EQ(TextOf(shop.addGoldText), "+150");
    Click(*shop.addGold);
    EXPECT_EQ(Player().Gold, 649);
    // The saved text already holds 499 + 150 = 649, so the payout is stored at once and doesn't
    // wait for the shop to close.
    EXPECT_NE(ArchiveText().find("\"Gold\":649"), std::string::npos);
    EXPECT_EQ(TextOf(shop.goldText), "649");
    EXPECT_EQ(TextOf(Ui().GamePanel->gold), "649") << "the HUD's counter shows through the shade";
    EXPECT_TRUE(Interactable(shop.buy));
    Click(*shop.leftBtn);
    EXPECT_EQ(TextOf(shop.title), "Balls");
    // The payout came on the skin page, so this shows that the other page takes up the new gold
    // too.
    EXPECT_TRUE(Interactable(shop.buy));
}

TEST_F(ShopTest, BuyingAStyleSpendsTheGoldAndUnlocksSelectsAndAppliesOneOfTheRest) {
    StartMode(game::GameType::Ball);
    // Placed before the purchase, so the new style has to reach bodies that already exist: this
    // one, the held one and the two in the preview.
    Cube& onBoard = Place(2, {0.0f, 1.0f, 0.0f});
    Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    Own({201, 202, 203});
    Player().Gold = 1000;
    Click(*Ui().StartPanel->shopBtn);
    ShopPanel& shop = Shop();

    Click(*shop.buy);
    EXPECT_EQ(Player().Gold, 500);
    // The bought style is random, so it is found by taking the earlier list away from the present
    // one.
    const std::vector<int> bought = Added(OwnedBalls(), {201, 202, 203});
    ASSERT_EQ(bought.size(), 1u);
    const int id = bought.front();
    EXPECT_TRUE(id == 204 || id == 205 || id == 206) << id;
    EXPECT_EQ(Player().SelectBallID, id);
    EXPECT_NE(ArchiveText().find("\"SelectBallID\":" + std::to_string(id)), std::string::npos);
    EXPECT_TRUE(Unlocked(BallCell(id)));
    EXPECT_TRUE(Framed(BallCell(id)));
    EXPECT_FALSE(Framed(BallCell(201)));
    // Three of the six styles were unowned, and one has just been bought.
    EXPECT_EQ(shop.GetCanBuyBall().size(), 2u);
    EXPECT_TRUE(Interactable(shop.buy)) << "500 gold and two styles left";

    // Meshes are compared by pointer, which relies on Resources::Load handing out the same object
    // for the same path.
    const engine::Mesh* style = StyleMesh(id);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(MeshOf(onBoard), style);
    EXPECT_EQ(MeshOf(*held), style);
    EXPECT_EQ(MeshOf(*shop.cube1.Get()), style);
    EXPECT_EQ(MeshOf(*shop.cube2.Get()), style);
    EXPECT_EQ(TextOf(Ui().GamePanel->gold), "500");
}

TEST_F(ShopTest, APurchaseCanBeAnyOfTheItemsNotOwnedAndNothingWhenAllAreOwned) {
    OpenShop();
    // Set after the shop is open: the draw has to go by the lists as they are at each call.
    Own({201, 202, 203});
    std::map<int, int> drawn;
    for (int i = 0; i < 90; ++i)
        ++drawn[Shop().RandomBallID()];
    // Drawing an id doesn't buy it, so all three stay available through the 90 draws. Even odds
    // give about 30 each; more than 15 allows for chance but catches an item that is hardly ever
    // drawn.
    EXPECT_EQ(drawn.size(), 3u);
    for (const auto& [id, times] : drawn) {
        EXPECT_TRUE(id >= 204 && id <= 206) << id;
        EXPECT_GT(times, 15) << id;
    }
    Own({201, 202, 203, 204, 205, 206}, {301, 302, 303, 304, 305, 306});
    // With nothing left to draw the answer is -1, which is no item's id, so a caller must check
    // for it before using the result.
    EXPECT_EQ(Shop().RandomBallID(), -1);
    EXPECT_EQ(Shop().RandomSkinID(), -1);
}

TEST_F(ShopTest, BuyingTheLastSkinDisablesBuyOnTheSkinPageOnly) {
    StartMode(game::GameType::Ball);
    // Leaves 306 as the only skin to buy, which makes the random purchase certain.
    Own({201}, {301, 302, 303, 304, 305});
    Player().Gold = 1000;
    Click(*Ui().StartPanel->shopBtn);
    ShopPanel& shop = Shop();
    Click(*shop.rightBtn);
    ASSERT_TRUE(Interactable(shop.buy));

    Click(*shop.buy);
    EXPECT_EQ(Player().Gold, 500);
    EXPECT_EQ(Player().SelectSkinID, 306);
    EXPECT_TRUE(Unlocked(SkinCell(306)));
    EXPECT_TRUE(Framed(SkinCell(306)));
    EXPECT_EQ(Battle().map1->sprite->sprite,
              engine::Resources::Load<engine::Sprite>("Textures/skin/skin_forest"));
    EXPECT_EQ(PlankSkin(), Skin("skin_forest"));
    // The remaining 500 gold would pay for another, so only the empty list can have disabled the
    // button.
    EXPECT_FALSE(Interactable(shop.buy)) << "nothing left on the skin page";
    Click(*shop.leftBtn);
    EXPECT_TRUE(Interactable(shop.buy)) << "styles are left and 500 gold is enough";
}

// One release of a page drag. releasedAt is the scroll position from 0, the first page, to 1, the
// second; page is the one the view must settle on.
struct DragCase {
    // Becomes the end of the test's name, so it must be unique and hold only characters that
    // GoogleTest allows there.
    const char* name;
    bool fromSkins;
    float releasedAt;
    int page;
    // GoogleTest finds this by its name and prints the case's own name instead of its raw bytes.
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class DragEnd : public ShopTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragEnd, SnapsToTheNearerPageTheTieGoingToTheFirst) {
    const DragCase& c = GetParam();
    OpenShop();
    if (c.fromSkins) {
        Click(*Shop().rightBtn);
        // The glide to the second page has to finish first, or the drag would start from somewhere
        // in between.
        RunFrames(FramesFor(3.0f));
        ASSERT_NEAR(PagePosition(), 1.0f, 0.001f);
    }
    BeginDrag();
    // Where the finger let go.
    Shop().scrollRect->scrollRect->SetHorizontalNormalizedPosition(c.releasedAt);
    // The tie must be exact to test the tie.
    if (c.releasedAt == 0.5f) {
        ASSERT_EQ(PagePosition(), 0.5f);
    } else {
        // The position is read back from the scrolled content, so a value such as 0.51 may come
        // back with a rounding error.
        ASSERT_NEAR(PagePosition(), c.releasedAt, 1e-5f);
    }
    EndDrag();

    ShopPanel& shop = Shop();
    EXPECT_FALSE(shop.scrollRect->isDraging);
    // Exactly 0.5 goes to page 0, while 0.51 goes to page 1. The target is set on release; the
    // view itself gets there later.
    EXPECT_EQ(shop.scrollRect->targetHorizontalPosition, static_cast<float>(c.page));
    EXPECT_EQ(TextOf(shop.title), c.page == 0 ? "Balls" : "Skins");
    EXPECT_EQ(shop.isBallShop, c.page == 0);
    EXPECT_TRUE(shop.scrollRect->toggleArray[c.page]->IsOn());
    EXPECT_FALSE(shop.scrollRect->toggleArray[1 - c.page]->IsOn());
    // An arrow works only while there is a page on its side.
    EXPECT_EQ(Interactable(shop.leftBtn), c.page == 1);
    EXPECT_EQ(Interactable(shop.rightBtn), c.page == 0);
    // Each frame leaves 1 - 4 / 60 of the distance, so after 180 frames about four millionths
    // remain, far below the tolerance.
    RunFrames(FramesFor(3.0f));
    EXPECT_NEAR(PagePosition(), static_cast<float>(c.page), 0.001f) << "glides there";
}

// The tie is tried from both pages, which shows that the starting page doesn't matter. Coming back
// from the skins, 0.6 isn't far enough to leave them.
INSTANTIATE_TEST_SUITE_P(Releases, DragEnd,
                         ::testing::Values(DragCase{"HalfWay", false, 0.5f, 0},
                                           DragCase{"PastHalfWay", false, 0.51f, 1},
                                           DragCase{"BackToHalfWay", true, 0.5f, 0},
                                           DragCase{"NotQuiteBack", true, 0.6f, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShopTest, ArrowsAndDotsTurnThePageThroughTheToggles) {
    OpenShop();
    ShopPanel& shop = Shop();
    EXPECT_FALSE(Interactable(shop.leftBtn));
    Click(*shop.rightBtn);
    EXPECT_TRUE(shop.scrollRect->toggleArray[1]->IsOn());
    EXPECT_EQ(shop.scrollRect->targetHorizontalPosition, 1.0f);
    EXPECT_FALSE(Interactable(shop.rightBtn));
    EXPECT_TRUE(Interactable(shop.leftBtn));
    // Each frame covers the frame time times four of what is left (the press took a frame).
    const float before = PagePosition();
    RunFrames(1);
    // From 0.1, for example, a frame leads to 0.1 + 0.9 * 4 / 60 = 0.16. The steps shrink as the
    // page nears its target.
    EXPECT_NEAR(PagePosition(), before + (1.0f - before) * 4.0f / 60.0f, 0.002f);
    RunFrames(FramesFor(3.0f));
    EXPECT_NEAR(PagePosition(), 1.0f, 0.001f);

    // The dots are pressed directly from here on, and the title must follow them just as it
    // follows the arrows.
    Click(*shop.scrollRect->toggleArray[0]);
    EXPECT_EQ(shop.scrollRect->targetHorizontalPosition, 0.0f);
    EXPECT_EQ(TextOf(shop.title), "Balls");
    Click(*shop.scrollRect->toggleArray[1]);
    EXPECT_EQ(TextOf(shop.title), "Skins");
    Click(*shop.leftBtn);
    EXPECT_EQ(TextOf(shop.title), "Balls");
    EXPECT_TRUE(shop.scrollRect->toggleArray[0]->IsOn());
}

TEST_F(ShopTest, PressingCellsSelectsOwnedOnesOnlyAndSavesOnlyAChange) {
    StartMode(game::GameType::Ball);
    Cube& onBoard = Place(1, {0.0f, 1.0f, 0.0f});
    Own({201, 205});
    Click(*Ui().StartPanel->shopBtn);
    const auto archive = DataDir() / "persistentInfo.json";
    // With the file gone, its mere existence afterwards proves that something was saved.
    std::filesystem::remove(archive);

    Click(BallCell(201));
    EXPECT_FALSE(std::filesystem::exists(archive)) << "selecting the selected style saved";
    Click(BallCell(203));
    EXPECT_FALSE(std::filesystem::exists(archive)) << "a locked cell took the press";
    EXPECT_FALSE(Framed(BallCell(203)));
    EXPECT_EQ(Player().SelectBallID, 201);

    // Owned and not yet selected: the one press of the three that may save, move the frame and
    // change the meshes.
    Click(BallCell(205));
    EXPECT_EQ(Player().SelectBallID, 205);
    EXPECT_NE(ArchiveText().find("\"SelectBallID\":205"), std::string::npos);
    EXPECT_TRUE(Framed(BallCell(205)));
    EXPECT_FALSE(Framed(BallCell(201)));
    EXPECT_EQ(MeshOf(onBoard), StyleMesh(205));
    EXPECT_EQ(MeshOf(*Shop().cube1.Get()), StyleMesh(205));
}

TEST_F(ShopTest, PickingAnOwnedSkinRepaintsTheBoardAndThePlank) {
    StartMode(game::GameType::Ball);
    Own({201}, {301, 305});
    Click(*Ui().StartPanel->shopBtn);
    EXPECT_EQ(PlankSkin(), Skin("skin_meadow"));
    Click(*Shop().rightBtn);
    // A cell is pressed at its place on the screen, so the skin page has to slide into view first.
    RunFrames(FramesFor(2.0f));

    Click(SkinCell(305));
    EXPECT_EQ(Player().SelectSkinID, 305);
    EXPECT_NE(ArchiveText().find("\"SelectSkinID\":305"), std::string::npos);
    EXPECT_EQ(Battle().map1->sprite->sprite,
              engine::Resources::Load<engine::Sprite>("Textures/skin/skin_night"));
    EXPECT_EQ(PlankSkin(), Skin("skin_night"));
    EXPECT_FALSE(Framed(SkinCell(301)));
}

TEST_F(ShopTest, WithoutRewardedAdvertsTheGoldButtonIsHiddenAndBuyCentred) {
    // A fresh boot where the host says no video is available.
    StartEngine();
    // The new engine doesn't clear these by itself, so the state left by the fixture's first boot
    // is dropped before the game is installed again.
    game::StaticData::ResetForTests();
    game::GameData::ResetForTests();
    game::CubeManager::ResetForTests();
    app::InstallGame(Engine());
    ASSERT_TRUE(Engine().LoadSceneNow("Main"));
    // Set before the first frame and before the shop opens, so that the panel is laid out with the
    // answer already known.
    Data().IsAD = false;
    RunFrames(1);
    OpenShop();
    EXPECT_FALSE(Active(Shop().addGold));
    EXPECT_EQ(Shop().buy->GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(ShopTest, TheGoldButtonsAdvertCheckFollowsThePlacementsAnswer) {
    OpenShop();
    // No advert network runs on the desktop: the placement never has one ready.
    Shop().UpdateADBtn();
    EXPECT_FALSE(Interactable(Shop().addGold));
}

TEST_F(ShopTest, ClosingHidesTheShopAndItsStageAndThePlayGoesOn) {
    StartMode(game::GameType::Ball);
    Click(*Ui().StartPanel->startBtn);
    Click(*Ui().GamePanel->shopBtn);
    ShopPanel& shop = Shop();
    ASSERT_TRUE(shop.IsShown());
    EXPECT_TRUE(Active(shop.shopScene));
    EXPECT_FALSE(Battle().isPause) << "the shop does not pause play";
    // The body has to lose 0.2 units of height in 0.3 seconds; in a paused game it would stay at
    // 4.
    Cube& falling = Place(1, {0.0f, 4.0f, 0.0f});
    RunFrames(FramesFor(0.3f));
    EXPECT_LT(falling.GetTransform().Position().y, 3.8f) << "the board kept moving under the shop";

    Click(*shop.closeBtn);
    EXPECT_FALSE(shop.IsShown());
    // A hidden panel that still blocked raycasts would swallow the presses meant for the board.
    EXPECT_FALSE(shop.group->BlocksRaycasts());
    EXPECT_FALSE(Active(shop.shopScene));
    Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    // Closing takes a press on the screen too, and that press must not let go of the held body.
    EXPECT_FALSE(held->isOpenRigidbody) << "the press on the close button is not a drop";
    Drop();
    EXPECT_TRUE(held->isOpenRigidbody) << "the board takes presses again";
}

class PreviewTest : public ShopTest {
protected:
    // The height of a resting body's centre above the plank: half its vertical scale, so a scale
    // of 0.8 rests at 0.4.
    static float Rest(const Cube& c) { return c.GetTransform().LocalScale().y * 0.5f; }
    // Measured from the body's parent, so the place of the stage in the world doesn't matter.
    static float Height(const Cube& c) { return c.GetTransform().LocalPosition().y; }
};

TEST_F(PreviewTest, TwoNumberedBodiesFallOntoThePlankEachTimeTheShopOpens) {
    OpenShop();
    ShopPanel& shop = Shop();
    Cube& one = *shop.cube1.Get();
    Cube& two = *shop.cube2.Get();
    EXPECT_EQ(one.levelNum, 1);
    EXPECT_EQ(two.levelNum, 2);
    EXPECT_FALSE(one.rbody->IsKinematic());
    EXPECT_TRUE(one.rbody->UseGravity());
    EXPECT_EQ(one.GetGameObject().Layer(), app::layout::ShopStage::kLayer);
    // Taken before the bodies have fallen, to be compared with the height after the shop is opened
    // again.
    const float startOne = Height(one);
    RunFrames(FramesFor(2.5f));
    for (Cube* c : {&one, &two}) {
        EXPECT_NEAR(Height(*c), Rest(*c), 0.02f) << "rests on the plank, whose top is at 0";
        // A body may pass its resting height on the way through a bounce; the small speed shows
        // that it has really settled.
        EXPECT_LT(glm::length(c->rbody->Velocity()), 0.05f);
        EXPECT_LT(std::abs(c->GetTransform().LocalPosition().x), 1.8f);
    }
    // Registered bodies take part in the board's play, which the preview must stay out of.
    EXPECT_FALSE(IsRegistered(&one)) << "the preview bodies are no board bodies";
    EXPECT_FALSE(IsRegistered(&two));

    Click(*shop.closeBtn);
    RunFrames(FramesFor(1.0f));
    EXPECT_FALSE(Active(shop.shopScene));
    // The stage slept for a whole second, and the body must be neither lower nor higher than
    // before.
    EXPECT_NEAR(Height(one), Rest(one), 0.02f) << "nothing moves while the stage sleeps";
    Click(*Ui().StartPanel->shopBtn);
    // The 0.2 allows for the fall during the frames that the press itself takes.
    EXPECT_GT(Height(one), startOne - 0.2f) << "dropped afresh";
    RunFrames(FramesFor(2.5f));
    EXPECT_NEAR(Height(one), Rest(one), 0.02f);
}

// Folds the poses of all the bodies into one number, so that two whole boards can be compared with
// a single equality.
std::uint64_t Digest(const std::vector<Cube*>& bodies) {
    testsupport::PoseDigest digest;
    for (const Cube* c : bodies)
        digest.Add(c->GetTransform());
    return digest.Value();
}

TEST_F(PreviewTest, TheBoardStepsExactlyAsWithoutTheShopOpen) {
    // Both runs follow one script for the same three seconds; the shop being shown for the first
    // two is the only difference.
    auto play = [&](bool withShop) {
        StartMode(game::GameType::Ball);
        Click(*Ui().StartPanel->startBtn);
        for (float x : {-1.5f, 0.0f, 1.2f})
            Place(3, {x, 4.0f, 0.0f});
        // Dropped from higher up and close to the middle body, so the run has contacts in which a
        // disturbance would show.
        Place(2, {0.3f, 6.0f, 0.0f});
        if (withShop) Shop().Show();
        RunFrames(FramesFor(2.0f));
        if (withShop) Shop().Close();
        RunFrames(FramesFor(1.0f));
        return Digest(Registered());
    };
    const std::uint64_t alone = play(false);
    // The second run must begin from a fresh game, or bodies left by the first would enter its
    // digest.
    RestartGame();
    // Equality without tolerance: the preview's own bodies are simulated at the same time and must
    // not alter the board's steps in the least.
    EXPECT_EQ(play(true), alone);
}

}  // namespace
}  // namespace shoptest
