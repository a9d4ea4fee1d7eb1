/*
 * Drives EntityGarden through its panel pages, purchases, gardener, beds, records and effects. The
 * fixture supplies the widgets, panel, hints, render recorder, particle queue, cost table and task
 * info, with 1000 money at the start as the later sums show. The constructor links the garden and
 * its gardener both ways and places the garden at cell (5, 10). Click reproduces one frame of
 * input: the garden fills the shared page, the named button is marked as clicked, the garden
 * handles the event and the message is removed. Money is read after each action to check what was
 * paid or refunded.
 */
#include "game/Entity/Garden/EntityGarden.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/Particle.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Particle/ParticleSystemList.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersRunGardener.h"
#include "game/Util/Hint.h"
#include "tests/game/Entity/Garden/GardenPanelFixture.h"
#include "tests/game/RecordedDraws.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace
{

class EntityGardenTest : public TestSupport::GardenPanelFixture
{
protected:
    EntityGardenTest()
    {
        mGarden.SetWorker(&mGardener);
        mGardener.SetHomeEntity(&mGarden);
        mGarden.Place(5, 10);
        mGarden.Reset();
    }

    // The garden's page (or its gardener's) with the button clicked this frame.
    void Click(EntityGarden& garden, const std::string& name)
    {
        garden.ChangeGui();
        Clicked(name);
        garden.OnGuiEvent();
        // Removing the message keeps a later event call from handling the same click again.
        mWidgets.RemoveMessage();
    }
    void Click(const std::string& name) { Click(mGarden, name); }

    void Hire()
    {
        // A hire needs both sides set: the gardener active and the garden no longer unattended.
        mGardener.SetActive(true);
        mGarden.SetUnattended(false);
    }

    static std::vector<std::uint8_t> Record(EntityGarden& garden)
    {
        Korrin::BinaryWriter out;
        garden.Save(out);
        return out.Bytes();
    }

    PersRunGardener mGardener;
    EntityGarden mGarden;
};

} // namespace

TEST_F(EntityGardenTest, TheLevelOpensSeedButtonsAndTheQueue)
{
    struct Case
    {
        std::uint16_t level;
        std::uint8_t limit;
        std::size_t open;
    };
    // Level 0 allows one order and opens one seed button, level 1 allows two, and level 4 allows
    // five.
    const Case cases[] = {{0, 1, 1}, {1, 2, 2}, {4, 5, 5}};
    Hire();
    for (const Case& test : cases)
    {
        mGarden.SetUpgradeLevel(test.level);
        // Reset recomputes the limit from the level, and Hire is repeated after it so the buttons
        // are judged with a gardener present.
        mGarden.Reset();
        Hire();
        EXPECT_EQ(mGarden.GetTaskLimit(), test.limit) << test.level;
        mGarden.ChangeGui();
        EXPECT_EQ(mPanel.GetCurrent(), 1);
        for (std::size_t k = 0; k < 5; ++k)
        {
            EXPECT_EQ(Open("GARDEN_TASK" + std::to_string(k + 1)), k < test.open) << test.level << " " << k;
        }
    }
    // The fifth seed button's caption is its price, 80.
    EXPECT_EQ(Caption("GARDEN_TASK5"), u"80");
}

TEST_F(EntityGardenTest, WithoutAGardenerTheSeedButtonsAreFadedAndClosed)
{
    mGarden.SetUpgradeLevel(2);
    mGarden.ChangeGui();
    for (const char* name : {"GARDEN_TASK1", "GARDEN_TASK2", "GARDEN_TASK3"})
    {
        ASSERT_NE(Button(name), nullptr);
        EXPECT_FALSE(Open(name)) << name;
        // Closed seed buttons are drawn at alpha 0.7.
        EXPECT_FLOAT_EQ(Button(name)->GetText(Korrin::GuiButton::kNormal).mColour.alpha, 0.7f) << name;
    }
    EXPECT_TRUE(mGarden.IsUnattended());
}

// The page's seed buttons serve every garden. An open button is clear with a gardener to sow (a button
// dimmed for a garden without one would otherwise stay dim once he is hired, or for the next garden); a
// closed button keeps the look it had.
TEST_F(EntityGardenTest, AnOpenSeedButtonIsClearWithAGardenerAndAClosedOneKeepsItsLook)
{
    // A missing button yields -1, which fails every alpha comparison instead of crashing.
    const auto alpha = [this](const char* name)
    {
        Korrin::GuiButton* button = Button(name);
        return button != nullptr ? button->GetText(Korrin::GuiButton::kNormal).mColour.alpha : -1.0f;
    };
    mGarden.SetUpgradeLevel(1);
    mGarden.ChangeGui();
    // At level 1 with no gardener, the second button is left faded.
    EXPECT_FLOAT_EQ(alpha("GARDEN_TASK2"), 0.7f) << "no gardener";

    PersRunGardener other;
    EntityGarden second;
    second.SetWorker(&other);
    second.Place(10, 10);
    second.Reset();
    other.SetActive(true);
    second.SetUnattended(false);
    // The second garden, at level 0 with its own gardener, refills the same page. Its first button
    // is opened and made clear, while its second stays closed and keeps the 0.7 left by the first
    // garden.
    second.ChangeGui();
    EXPECT_TRUE(Open("GARDEN_TASK1"));
    EXPECT_FLOAT_EQ(alpha("GARDEN_TASK1"), 1.0f) << "open with a gardener";
    EXPECT_FALSE(Open("GARDEN_TASK2"));
    EXPECT_FLOAT_EQ(alpha("GARDEN_TASK2"), 0.7f) << "closed at level 0: its look is left as it was";

    Hire();
    // After the hire, the first garden's page must clear both buttons again rather than keep the
    // fade from its earlier showing.
    mGarden.ChangeGui();
    EXPECT_TRUE(Open("GARDEN_TASK2"));
    EXPECT_FLOAT_EQ(alpha("GARDEN_TASK1"), 1.0f) << "hired after the page showed him missing";
    EXPECT_FLOAT_EQ(alpha("GARDEN_TASK2"), 1.0f) << "hired after the page showed him missing";
}

// The garden's hint stands beside it, its anchor moved from the garden's centre towards the side the
// hint's own corner opens to (the quadrant of where the hint stood), not the side of the garden's place.
TEST_F(EntityGardenTest, TheHintStandsOnTheSideItsOwnCornerOpensTo)
{
    mHints.Load();
    HintManager::HintRecord* hint = mHints.GetByName("GardenHint");
    ASSERT_NE(hint, nullptr);
    const Korrin::Rect& rect = mGarden.GetRect();
    const Korrin::Vector2 centre{(rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f};
    // The anchor moves from the centre by half the garden's width less 30 pixels.
    const float shift = rect.Width() / 2.0f - 30.0f;
    ASSERT_GT(shift, 0.0f);
    struct Case
    {
        Korrin::Vector2 stood;
        float x;
    };
    // Hints standing at x 100 move the anchor right and hints at x 900 move it left; the y where
    // the hint stood changes nothing.
    const Case cases[] = {{{100.0f, 100.0f}, centre.x + shift},
                          {{900.0f, 100.0f}, centre.x - shift},
                          {{100.0f, 700.0f}, centre.x + shift},
                          {{900.0f, 700.0f}, centre.x - shift}};
    for (const Case& test : cases)
    {
        hint->hint->SetPosition(test.stood.x, test.stood.y);
        // The anchor is read after a point test at the garden's centre, and each time the hint
        // must be pending once.
        EXPECT_TRUE(mGarden.IsPointInside(centre));
        EXPECT_FLOAT_EQ(hint->hint->GetAnchor().x, test.x) << test.stood.x << "," << test.stood.y;
        EXPECT_FLOAT_EQ(hint->hint->GetAnchor().y, centre.y);
        EXPECT_EQ(hint->pending, 1);
    }
}

TEST_F(EntityGardenTest, ARefusedSeedOrderCostsNothingAndStillRefillsThePage)
{
    Hire();
    Click("GARDEN_TASK1");
    EXPECT_EQ(mGarden.GetTaskCount(), 1u);
    // The first seed costs 5 of the 1000.
    EXPECT_EQ(mTask.money, 995);
    // The second click is refused by level 0's limit of one order, takes no money, and leaves the
    // page with the garden.
    Click("GARDEN_TASK1");
    EXPECT_EQ(mGarden.GetTaskCount(), 1u) << "level 0 takes one order at a time";
    EXPECT_EQ(mTask.money, 995);
    EXPECT_EQ(mPanel.GetTabOwner(), &mGarden);
}

TEST_F(EntityGardenTest, BuyingAGardenForSaleNeedsItsPriceAndIsPaidOnce)
{
    EntityGarden lot;
    lot.Place(9, 10);
    lot.SetForSale(true);
    lot.Reset();
    mTask.money = 119;
    // 119 is one short of the 120 price, so neither the lot nor the money changes.
    Click(lot, "TABGARDEN_BUY");
    EXPECT_TRUE(lot.IsForSale());
    EXPECT_EQ(mTask.money, 119);
    mTask.money = 300;
    // Refilling the page after the money rises shows the buy button open with its price.
    lot.ChangeGui();
    EXPECT_TRUE(Open("TABGARDEN_BUY"));
    EXPECT_EQ(Caption("TABGARDEN_BUY"), u"120");
    Click(lot, "TABGARDEN_BUY");
    EXPECT_FALSE(lot.IsForSale());
    EXPECT_TRUE(lot.IsConstructing());
    // 300 - 120 = 180, and the bought lot starts constructing.
    EXPECT_EQ(mTask.money, 180);
    // A click that reaches a bought garden (another garden's page was shown) buys nothing.
    Clicked("TABGARDEN_BUY");
    lot.OnGuiEvent();
    mWidgets.RemoveMessage();
    EXPECT_EQ(mTask.money, 180);
}

TEST_F(EntityGardenTest, UpgradesArePaidOnlyWhenTheLevelCanRise)
{
    Hire();
    // The fixture's garden was made with 0 unlocked, so this click changes nothing.
    Click("GARDEN_UPGRADE");
    EXPECT_EQ(mGarden.GetUpgradeLevel(), 0);
    EXPECT_EQ(mTask.money, 1000) << "at the unlocked maximum nothing is taken";
    // Raising the unlock to 1 before making a new garden lets that garden rise to level 1, which
    // allows two orders, for 230.
    mTable.GetCostPtr(Entity::kGarden)->upgradeLevel = 1;
    EntityGarden garden;
    garden.Place(9, 10);
    garden.Reset();
    Click(garden, "GARDEN_UPGRADE");
    EXPECT_EQ(garden.GetUpgradeLevel(), 1);
    EXPECT_EQ(garden.GetTaskLimit(), 2);
    EXPECT_EQ(mTask.money, 1000 - 230);
}

// The upgrade pays, rises and sparkles, and leaves the look of the next stage as that stage holds it: a
// garden without a gardener shows it as a garden that has never been tended shows it.
TEST_F(EntityGardenTest, AnUpgradeLeavesTheNextStageLookingAsItHoldsItself)
{
    const auto stageParts = [this](EntityGarden& garden)
    {
        // Collects the source rects of each garden.png piece drawn in one recorded pass, in draw
        // order.
        std::vector<Korrin::Rect> sources;
        for (const TestSupport::DrawnPiece& piece :
             TestSupport::RecordDrawPass(mRender, {"garden.png"}, [&] { garden.Draw(); }))
        {
            if (piece.picture == "garden.png")
            {
                sources.push_back(piece.source);
            }
        }
        return sources;
    };
    mTable.GetCostPtr(Entity::kGarden)->upgradeLevel = 1;
    // A level 1 garden that was never reset or tended gives the reference look for that stage.
    EntityGarden untended;
    untended.Init();
    untended.Place(9, 10);
    untended.SetUpgradeLevel(1);
    const std::vector<Korrin::Rect> asHeld = stageParts(untended);
    ASSERT_FALSE(asHeld.empty());

    EntityGarden garden;
    garden.Init();
    garden.Place(5, 10);
    garden.Reset();
    ASSERT_TRUE(garden.IsUnattended());
    // Recorded before the upgrade so the test can show that the stage's look changes.
    const std::vector<Korrin::Rect> unattendedFirstStage = stageParts(garden);
    Click(garden, "GARDEN_UPGRADE");
    ASSERT_EQ(garden.GetUpgradeLevel(), 1);
    EXPECT_EQ(mTask.money, 1000 - 230);
    EXPECT_TRUE(garden.IsUnattended());
    const std::vector<Korrin::Rect> upgraded = stageParts(garden);
    ASSERT_EQ(upgraded.size(), asHeld.size());
    // Only the top-left corners of the source rects are compared, piece by piece.
    for (std::size_t n = 0; n < upgraded.size(); ++n)
    {
        EXPECT_EQ(upgraded[n].left, asHeld[n].left) << n;
        EXPECT_EQ(upgraded[n].top, asHeld[n].top) << n;
    }
    EXPECT_NE(unattendedFirstStage.front().left, upgraded.front().left) << "the stage changed";
}

TEST_F(EntityGardenTest, TheGardenerIsHiredOnceAndSoldOnlyFromLevelThree)
{
    // Switching the panel mode makes ChangeGui show the gardener page.
    mGarden.SetPanelMode(EntityGarden::kGardenerPage);
    mGarden.ChangeGui();
    EXPECT_EQ(mPanel.GetCurrent(), GamePanel::kGardenerPage);
    EXPECT_TRUE(Open("CHAR_BUY"));
    // Hiring costs 70, so 1000 - 70 = 930.
    EXPECT_EQ(Caption("CHAR_BUY"), u"70");
    Click("CHAR_BUY");
    EXPECT_TRUE(mGarden.IsGardenerHired());
    EXPECT_FALSE(mGarden.IsUnattended());
    EXPECT_EQ(mTask.money, 930);
    Click("CHAR_BUY");
    EXPECT_EQ(mTask.money, 930) << "a hired gardener is not paid for again";
    // The sale price of 35 is shown, but the button is closed at level 1 and opens once the level
    // is 3.
    EXPECT_FALSE(Open("CHAR_SALE")) << "level 1";
    EXPECT_EQ(Caption("CHAR_SALE"), u"35");
    mTask.level = 3;
    mGarden.ChangeGui();
    EXPECT_TRUE(Open("CHAR_SALE"));
}

TEST_F(EntityGardenTest, ADismissalGivesBackHalfTheHireAndCanBeCancelled)
{
    Hire();
    mTask.level = 3;
    mGarden.SetPanelMode(EntityGarden::kGardenerPage);
    Click("CHAR_SALE");
    // A sale starts a countdown from 0, which Update advances.
    EXPECT_EQ(mGarden.GetSaleCountdown(), 0.0f);
    mGarden.Update(1.0f);
    // Cancelling sets the countdown to kNoDismissal, and four more seconds then leave the gardener
    // hired and the money untouched.
    Click("CHAR_CANCEL_CHARACTER");
    EXPECT_EQ(mGarden.GetSaleCountdown(), EntityGarden::kNoDismissal);
    for (int i = 0; i < 4 * 60; ++i)
    {
        mGarden.Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(mGarden.IsGardenerHired());
    EXPECT_EQ(mTask.money, 1000) << "a cancelled dismissal costs nothing";

    Click("CHAR_SALE");
    for (int i = 0; i < 2 * 60; ++i)
    {
        mGarden.Update(1.0f / 60.0f);
    }
    // A new sale dismisses him after more than two and at most four seconds of updates. It then
    // marks the garden unattended and refunds half of the 70 hire.
    EXPECT_TRUE(mGarden.IsGardenerHired()) << "about three seconds";
    for (int i = 0; i < 2 * 60; ++i)
    {
        mGarden.Update(1.0f / 60.0f);
    }
    EXPECT_FALSE(mGarden.IsGardenerHired());
    EXPECT_TRUE(mGarden.IsUnattended());
    EXPECT_EQ(mTask.money, 1000 + 35);
}

TEST_F(EntityGardenTest, OnlyTheGardenThePanelShowsFillsTheGardenerPage)
{
    PersRunGardener other;
    EntityGarden second;
    second.SetWorker(&other);
    second.Place(10, 10);
    second.Reset();
    Hire();
    mTask.level = 3;
    mGarden.SetPanelMode(EntityGarden::kGardenerPage);
    Click("CHAR_SALE");
    // The running countdown makes the page show the cancel button.
    mGarden.Update(0.5f);
    ASSERT_NE(Button("CHAR_CANCEL_CHARACTER"), nullptr);
    EXPECT_TRUE(Open("CHAR_CANCEL_CHARACTER"));
    // Updating a garden the panel does not show must neither take the tab nor change the buttons.
    second.Update(0.1f);
    EXPECT_EQ(mPanel.GetTabOwner(), &mGarden) << "the other garden leaves the page alone";
    EXPECT_TRUE(Open("CHAR_CANCEL_CHARACTER"));
    EXPECT_FALSE(Open("CHAR_BUY"));
}

TEST_F(EntityGardenTest, TheThiefTakesACropWhateverItsGrowthButFindsNothingInAnEmptyBed)
{
    // Bed 0 lies at cell (4, 10) and bed 1 at (5, 10), and stealing from the empty bed 0 leaves it
    // without a crop.
    EXPECT_TRUE(mGarden.IsEmptyFor(0, 4, 10));
    mGarden.Interact(0, 4, 10);
    EXPECT_FALSE(mGarden.GetBed(0).HasCrop());
    mGarden.GetBed(1).SetType(Plant::kTomato);
    mGarden.GetBed(1).SetFruitCount(2);
    EXPECT_FALSE(mGarden.IsEmptyFor(0, 5, 10));
    EXPECT_TRUE(mGarden.IsEmptyFor(0, 4, 10));
    // The thief empties bed 1 of both tomatoes even though they have not ripened.
    mGarden.Interact(0, 5, 10);
    EXPECT_FALSE(mGarden.GetBed(1).HasCrop());
    EXPECT_EQ(mGarden.GetBed(1).GetFruitCount(), 0);
}

TEST_F(EntityGardenTest, TheIdlePlaceLiesOnTheOpenSide)
{
    struct Case
    {
        std::int32_t i;
        std::uint8_t side;
        std::int32_t idle;
    };
    // The idle cell depends on the garden's cell and side. At cell 8 with no side it is 6, and at
    // cell 7 it is 8. Side 1 at cell 7 gives 5, and side 0 at cell 8 gives 9; J stays the garden's
    // row.
    const Case cases[] = {{8, Entity::kNoSide, 6}, {7, Entity::kNoSide, 8}, {7, 1, 5}, {8, 0, 9}};
    for (const Case& test : cases)
    {
        EntityGarden garden;
        garden.Place(test.i, 10);
        garden.SetSide(test.side);
        WalkTarget target;
        EXPECT_TRUE(garden.GetWalkTarget(&target, 0));
        EXPECT_EQ(target.I, test.idle) << test.i << " side " << int(test.side);
        EXPECT_EQ(target.J, 10);
        EXPECT_EQ(target.entity, &garden);
    }
    // Operation 7 gives no target, even though no record is asked for.
    EXPECT_FALSE(mGarden.GetWalkTarget(nullptr, 7));
}

TEST_F(EntityGardenTest, TheGardenersOperationsWorkTheBedsInOrder)
{
    Plant& first = mGarden.GetBed(0);
    Plant& second = mGarden.GetBed(1);
    first.SetType(Plant::kCarrot);
    second.SetType(Plant::kWheat);
    // Marking takes the first unmarked bed, bed 0, and records its crop type as the sown mark;
    // filling puts 2 fruits in the first empty bed, which is also bed 0.
    mGarden.MarkFirstUnmarkedBed();
    mGarden.FillFirstEmptyBed(2);
    EXPECT_EQ(first.GetSownMark(), Plant::kCarrot);
    EXPECT_EQ(second.GetSownMark(), 0);
    EXPECT_EQ(first.GetFruitCount(), 2);
    // The next fill skips the filled bed 0 and gives bed 1 three fruits.
    mGarden.FillFirstEmptyBed(3);
    EXPECT_EQ(second.GetFruitCount(), 3);
    WalkTarget target;
    // Operation 50 walks to the first bed holding a crop, at cell 4.
    EXPECT_TRUE(mGarden.GetWalkTarget(&target, 50));
    EXPECT_EQ(target.I, 4) << "the first bed with a crop";
    // Six seconds of updates ripen the carrot in bed 0.
    for (int i = 0; i < 6 * 60; ++i)
    {
        mGarden.Update(1.0f / 60.0f);
    }
    std::uint8_t count = 0;
    EXPECT_EQ(mGarden.IsCurrentBedRipe(count), Plant::kCarrot) << "bed index 0, the carrot";
    EXPECT_EQ(count, 2);
    // Harvesting takes one fruit from the current bed.
    mGarden.HarvestCurrentBed();
    EXPECT_EQ(first.GetFruitCount(), 1);
}

TEST_F(EntityGardenTest, ARecordWithItsBedsReadsBackAndHostileOnesAreRefused)
{
    Hire();
    mGarden.GetBed(0).SetType(Plant::kSunflower);
    mGarden.GetBed(0).SetFruitCount(3);
    // An update before saving makes the record carry the garden's state after time has passed.
    mGarden.Update(4.0f);
    const std::vector<std::uint8_t> good = Record(mGarden);
    {
        EntityGarden loaded;
        Korrin::BinaryReader in(good);
        loaded.Load(in);
        ASSERT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(loaded.GetBed(0).GetCrop(), Plant::kSunflower);
        EXPECT_FALSE(loaded.IsUnattended());
        // Re-saving the loaded garden gives the same bytes, so every saved field is read back.
        EXPECT_EQ(Record(loaded), good);
    }
    // The garden's own fields follow the entity record of 11 bytes (no orders queued).
    constexpr std::size_t kTimer = 11;
    constexpr std::size_t kForSale = 15;
    constexpr std::size_t kCountdown = 16;
    constexpr std::size_t kBed = 22;
    // Copies the good record and overwrites size bytes at offset at with the bytes of value.
    const auto with = [&good](std::size_t at, const void* value, std::size_t size)
    {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + at, value, size);
        return bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float belowNone = -2.0f;
    const std::uint8_t two = 2;
    const std::uint32_t thirdBed = 3;
    const std::uint8_t fourFruits = 4;
    // Each entry is a valid record with one change: a NaN timer, a for-sale flag of 2 or a
    // countdown of -2. Others set a bed index of 3 or a fruit byte of 4, seventeen bytes past the
    // start of the bed field. The last is the record cut short by 3 bytes.
    const std::vector<std::vector<std::uint8_t>> hostile = {
        with(kTimer, &nan, 4),
        with(kForSale, &two, 1),
        with(kCountdown, &belowNone, 4),
        with(kBed, &thirdBed, 4),
        with(kBed + 4 + 1 + 12, &fourFruits, 1),
        std::vector<std::uint8_t>(good.begin(), good.end() - 3)};
    for (std::size_t i = 0; i < hostile.size(); ++i)
    {
        EntityGarden loaded;
        Korrin::BinaryReader in(hostile[i]);
        loaded.Load(in);
        EXPECT_FALSE(in.Ok()) << i;
    }
}

TEST_F(EntityGardenTest, TheBoughtGardenIsBuiltOnceAndItsVisualSwaysOnlyWhileABedGrows)
{
    EntityGarden lot;
    lot.Place(9, 10);
    lot.SetForSale(true);
    lot.SetUpgradeLevel(1);
    lot.Init();
    lot.Reset();
    Click(lot, "TABGARDEN_BUY");
    ASSERT_TRUE(lot.IsConstructing());
    // The construction must end within three seconds, and the loop stops as soon as it does.
    for (int i = 0; i < 3 * 60 && lot.IsConstructing(); ++i)
    {
        lot.Update(1.0f / 60.0f);
    }
    EXPECT_FALSE(lot.IsConstructing()) << "the construction plays once";

    Plant& bed = lot.GetBed(0);
    bed.SetType(Plant::kCarrot);
    bed.SetFruitCount(1);
    lot.Update(1.0f / 60.0f);
    // Byte 26, just after the 4-byte field at offset 22, is 1 while the bed's carrot grows.
    EXPECT_EQ(Record(lot)[26], 1) << "the stage visual loops while the carrot grows";
    for (int i = 0; i < 6 * 60; ++i)
    {
        lot.Update(1.0f / 60.0f);
    }
    ASSERT_TRUE(bed.IsRipe());
    // Six seconds later the carrot is ripe and the same byte is 0.
    EXPECT_EQ(Record(lot)[26], 0) << "and comes to rest once it is ripe";
    // Two draw passes, each with its count, must run without raising any report.
    for (std::uint16_t pass = 0; pass < 2; ++pass)
    {
        lot.Draw();
        lot.CountDraw();
    }
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(EntityGardenTest, TheBuildSparklesSpreadOverBothBeds)
{
    EntityGarden lot;
    lot.Place(9, 10);
    lot.SetForSale(true);
    lot.Init();
    lot.Reset();
    Click(lot, "TABGARDEN_BUY");
    ASSERT_TRUE(lot.IsConstructing());
    ASSERT_GT(mParticlesOfGame.GetQueue()->GetCount(), 0u);
    Korrin::ParticleSystem& effect = *mParticlesOfGame.GetQueue()->GetSystems().back();
    BaseParticleSystem* sparkles = effect.GetBaseParticleSystem(0);
    ASSERT_NE(sparkles, nullptr);
    // The emitter sits 64 pixels left of the garden's x and 20 below its y.
    const float left = lot.GetX() - 64.0f;
    EXPECT_EQ(sparkles->GetPosition().x, left);
    EXPECT_EQ(sparkles->GetPosition().y, lot.GetY() + 20.0f);

    // Born anywhere along the 128 pixels of the two beds, not on one point: both beds get some.
    sparkles->Update(0.25f, 0.25f);
    const std::vector<Particle*>& born = sparkles->GetLiveParticles();
    ASSERT_FALSE(born.empty());
    std::size_t overLeftBed = 0;
    for (const Particle* particle : born)
    {
        overLeftBed += particle->x < lot.GetX() ? 1 : 0;
    }
    // Both counts must be non-zero, so the births spread across the whole width.
    EXPECT_GT(overLeftBed, 0u);
    EXPECT_LT(overLeftBed, born.size());
}
