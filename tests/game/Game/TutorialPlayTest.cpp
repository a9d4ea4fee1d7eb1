#include "engine/Gui/Font.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiText.h"
#include "engine/Script/LocaleManager.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityRope.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/PanelControls.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Store/StoreHouseGUI.h"
#include "game/Game/Education.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GamePanelPers.h"
#include "game/Game/Level.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Pers/Pers.h"
#include "game/Shell/GameApplication.h"
#include "game/Shell/Main.h"
#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"
#include "platform/Services/Services.h"
#include "platform/System/FixedStepClock.h"
#include "platform/System/Folders.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "platform/Window/ScriptedInput.h"
#include "platform/Window/WindowSystem.h"
#include "tests/game/HeadlessPlay.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

// One thing the player does, once the level's frame counter reaches `after` frames past the previous
// one (and its condition holds, when it has one).
struct Move
{
    int after = 0;
    std::function<void()> act;
};

// The game's own application: a level of the sample data started from the main menu, then the moves
// played one after the other with the pointer as a player's hand would move it.
class TutorialGame : public GameApplication
{
public:
    std::uint16_t level = 1;
    std::vector<Move> moves;
    std::size_t done = 0;
    int sinceLast = 0;
    int frames = 0;
    bool started = false;

    bool Update() override
    {
        ++frames;
        if (!started && frames == 5)
        {
            // The level's first play: the one after the highest level reached.
            GameInfo::GetInstance()->highestLevel = static_cast<std::uint16_t>(level - 1);
            Game::GetInstance()->StartLevel(level);
            started = true;
        }
        else if (started && Level::Peek() != nullptr && done < moves.size() &&
                 ++sinceLast >= moves[done].after)
        {
            moves[done].act();
            ++done;
            sinceLast = 0;
        }
        const bool result = GameApplication::Update();
        if (done == moves.size() || frames > 20000)
        {
            Platform::Services::Current().Window().RequestClose();
        }
        return result;
    }
};

HintManager& Hints()
{
    return *_GetMain().GetHintManager();
}

// The tip on screen, by name; empty when none is.
std::string ShownTip()
{
    const HintManager::HintRecord* shown = Hints().GetCurrent();
    if (shown == nullptr)
    {
        return "";
    }
    for (const char* name :
         {"EduWelcome",      "EduGarden",      "EduGardenTask",   "EduStorehouse", "EduBuyers",
          "EduFirstMoney",   "EduStoreWindow", "EduStoreTick",    "EduGarden2",    "EduBuyGarden",
          "EduGardenAgain",  "EduGardenerTab", "EduHireGardener", "EduGardenWork", "EduWell",
          "EduWellSelected", "EduWellTask",    "EduRope",         "EduRopePoint",  "EduRopeBuilt",
          "EduThief"})
    {
        if (shown == Hints().GetByName(name))
        {
            return name;
        }
    }
    return "another hint";
}

// Whether the shown tip's pop-up covers any point of the rectangle.
bool TipCovers(const Korrin::Rect& area)
{
    const HintManager::HintRecord* shown = Hints().GetCurrent();
    for (float y = area.top; shown != nullptr && y <= area.bottom; y += 4.0f)
    {
        for (float x = area.left; x <= area.right; x += 4.0f)
        {
            if (shown->hint->IsPointOver({x, y}))
            {
                return true;
            }
        }
    }
    return false;
}

Entity& Find(std::uint8_t type)
{
    return *Level::GetInstance()->GetEntityManager()->GetEntity(type);
}

// A point of the object's rectangle that no other clickable of the field takes first (a gardener in
// front of his garden bed would).
Korrin::Vector2 FreePointOf(const FieldObject& object, const FieldObject* before)
{
    const Korrin::Rect& area = object.GetRect();
    for (float y = area.bottom - 4.0f; y > area.top; y -= 4.0f)
    {
        for (float x = area.left + 4.0f; x < area.right; x += 4.0f)
        {
            const Korrin::Rect* other = before != nullptr ? &before->GetRect() : nullptr;
            if (other == nullptr || x < other->left || x > other->right || y < other->top ||
                y > other->bottom)
            {
                return {x, y};
            }
        }
    }
    return {(area.left + area.right) / 2.0f, (area.top + area.bottom) / 2.0f};
}

// The first plays of levels 1 to 3 with their sample tutorials, as a new player meets them.
class TutorialPlayTest : public testing::Test
{
protected:
    // A click at the point: the pointer moves there, then the button goes down and up on later frames.
    void Click(std::function<Korrin::Vector2()> where)
    {
        auto at = std::make_shared<Korrin::Vector2>();
        mGame.moves.push_back({1, [at, where]
                               {
                                   *at = where();
                                   HeadlessPlay::Pointer(*at, false);
                               }});
        mGame.moves.push_back({2, [at] { HeadlessPlay::Pointer(*at, true); }});
        mGame.moves.push_back({2, [at] { HeadlessPlay::Pointer(*at, false); }});
    }
    void Then(int after, std::function<void()> act) { mGame.moves.push_back({after, std::move(act)}); }
    void RestOnTip()
    {
        Then(1,
             []
             {
                 const std::optional<Korrin::Vector2> on = HeadlessPlay::PointOnTip();
                 ASSERT_TRUE(on.has_value()) << "a tip to rest on";
                 HeadlessPlay::Pointer(*on, false);
             });
    }
    void PointerAway()
    {
        Then(1, [] { HeadlessPlay::Pointer({1000.0f, 760.0f}, false); });
    }
    void Run(std::uint16_t level)
    {
        mGame.level = level;
        EXPECT_EQ(mGame.Run(GameApplication::kCaption, true), 0);
        EXPECT_EQ(mGame.done, mGame.moves.size()) << "the play stopped before its move " << mGame.done;
        EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty())
            << TestSupport::ReportRecorder::LastDescription();
    }

    HeadlessPlay::Setting mSetting{"tutorial-play-saves"};
    TutorialGame mGame;
};

} // namespace

TEST_F(TutorialPlayTest, LevelOneWelcomesClearOfTheFieldThenFollowsTheGardenBedAndTheStorehouseWindow)
{
    std::vector<std::string> seen;
    auto look = [&] { seen.push_back(ShownTip()); };
    bool welcomeCoversAnObject = true;
    bool heldUnderTheTip = false;
    bool freeAfterTheTip = false;
    bool tickPointedAt = false;
    bool heldUnderTheSecondTip = false;
    // The goals window first: its OK frees the level.
    Then(120, [] { _GetMain().GetGameGuiManager()->Show(GameGuiManager::kNoWindow); });
    Then(200,
         [&]
         {
             look(); // the welcome, two seconds in
             welcomeCoversAnObject = false;
             const Entity& garden = Find(Entity::kGarden);
             const auto& gardenBed = dynamic_cast<const EntityGarden&>(garden);
             for (const FieldObject* object : {static_cast<const FieldObject*>(&garden),
                                               static_cast<const FieldObject*>(gardenBed.GetWorker()),
                                               static_cast<const FieldObject*>(&Find(Entity::kStorehouse)),
                                               static_cast<const FieldObject*>(&Find(Entity::kShop))})
             {
                 welcomeCoversAnObject =
                     welcomeCoversAnObject || (object != nullptr && TipCovers(object->GetRect()));
             }
         });
    Then(300, look); // it waits for the pointer
    RestOnTip();
    PointerAway();
    Then(90, look); // the garden bed's tip
    Click(
        []
        {
            const Entity& garden = Find(Entity::kGarden);
            return FreePointOf(garden, dynamic_cast<const EntityGarden&>(garden).GetWorker());
        });
    PointerAway();
    Then(90, look); // the task's tip on the panel
    Then(1, [] { _GetMain().GetGameGuiManager()->Show(StoreHouseGUI::kWindowId); });
    Then(120,
         [&]
         {
             look(); // the window's tip, over an empty storehouse too
             auto* window =
                 dynamic_cast<StoreHouseGUI*>(_GetMain().GetGameGuiManager()->Get(StoreHouseGUI::kWindowId));
             const auto* cancel = dynamic_cast<const Korrin::GuiButton*>(
                 window->GetMainWindow()->GetByName("StoreShop_Cancel"));
             heldUnderTheTip = cancel != nullptr && cancel->IsDisabled();
         });
    RestOnTip();
    Then(10,
         [&]
         {
             look(); // the second tip, at the tick
             auto* window =
                 dynamic_cast<StoreHouseGUI*>(_GetMain().GetGameGuiManager()->Get(StoreHouseGUI::kWindowId));
             const Korrin::GuiElement* tick = window->GetMainWindow()->GetByName("StoreShop_OK");
             const HintManager::HintRecord* shown = Hints().GetCurrent();
             ASSERT_TRUE(tick != nullptr && shown != nullptr);
             const Korrin::Rect& hit = tick->GetHitRect();
             const Korrin::Rect button{tick->GetPosition().x + hit.left, tick->GetPosition().y + hit.top,
                                       tick->GetPosition().x + hit.right, tick->GetPosition().y + hit.bottom};
             const Korrin::Vector2& at = shown->hint->GetAnchor();
             const Korrin::Vector2& corner = shown->hint->GetWindowPos();
             const Korrin::Rect bubble{corner.x, corner.y,
                                       corner.x + static_cast<float>(shown->hint->GetWidth()),
                                       corner.y + static_cast<float>(shown->hint->GetHeight())};
             const bool overlaps = bubble.left < button.right && bubble.right > button.left &&
                                   bubble.top < button.bottom && bubble.bottom > button.top;
             tickPointedAt = at.x > button.left && at.x < button.right && at.y > button.top &&
                             at.y < button.bottom && !overlaps;
             const auto* cancel = dynamic_cast<const Korrin::GuiButton*>(
                 window->GetMainWindow()->GetByName("StoreShop_Cancel"));
             heldUnderTheSecondTip = cancel != nullptr && cancel->IsDisabled();
         });
    RestOnTip();
    Then(10,
         [&]
         {
             look();
             auto* window =
                 dynamic_cast<StoreHouseGUI*>(_GetMain().GetGameGuiManager()->Get(StoreHouseGUI::kWindowId));
             const auto* cancel = dynamic_cast<const Korrin::GuiButton*>(
                 window->GetMainWindow()->GetByName("StoreShop_Cancel"));
             freeAfterTheTip = cancel != nullptr && !cancel->IsDisabled();
         });
    Run(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"EduWelcome", "EduWelcome", "EduGarden", "EduGardenTask",
                                              "EduStoreWindow", "EduStoreTick", ""}));
    EXPECT_FALSE(welcomeCoversAnObject) << "the welcome covers none of the objects the tips go on to";
    EXPECT_TRUE(heldUnderTheTip);
    EXPECT_TRUE(tickPointedAt) << "the second tip points at the tick and leaves it in sight";
    EXPECT_TRUE(heldUnderTheSecondTip);
    EXPECT_TRUE(freeAfterTheTip) << "the pointer on the window's second tip ends them";
}

TEST_F(TutorialPlayTest, LevelTwoAsksForEachStepOnceAndMovesOnWhenItIsDone)
{
    std::vector<std::string> seen;
    auto look = [&] { seen.push_back(ShownTip()); };
    Then(120, [] { _GetMain().GetGameGuiManager()->Show(GameGuiManager::kNoWindow); });
    Then(150, look); // the garden bed's tip
    Click(
        []
        {
            const Entity& garden = Find(Entity::kGarden);
            return FreePointOf(garden, dynamic_cast<const EntityGarden&>(garden).GetWorker());
        });
    PointerAway();
    Then(60,
         [&]
         {
             look(); // a bought bed, selected: on to its gardener's tab
             Entity& garden = Find(Entity::kGarden);
             garden.SetPanelMode(1);
             garden.ChangeGui();
         });
    Then(60, look);
    Run(2);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "EduGarden2");
    EXPECT_EQ(seen[1], "EduGardenerTab") << "the bed just clicked is not asked for again";
    EXPECT_NE(seen[2], "EduGardenerTab") << "the gardener's tab open: its tip is gone";
    EXPECT_NE(seen[2], "EduGarden2");
    EXPECT_NE(seen[2], "EduGardenAgain");
}

// Level 2's well tips: once the pails are drawn and the money pays for more, the tip asks for a click on
// the well; the click opens the well's page and the well's arrow moves to its pail button, and the tip
// moves with it, to the text that names that button.
TEST_F(TutorialPlayTest, LevelTwosWellTipFollowsTheClickOnTheWellToThePanelsButton)
{
    std::vector<std::string> seen;
    auto look = [&] { seen.push_back(ShownTip()); };
    Then(120, [] { _GetMain().GetGameGuiManager()->Show(GameGuiManager::kNoWindow); });
    Then(30,
         []
         {
             // The garden bed's steps done, the money earned and the first pails drawn.
             LevelTaskInfo::GetInstance()->money = 100;
             Entity& well = Find(Entity::kWaterWell);
             while (well.GetTaskCount() > 0)
             {
                 well.RemoveTask(0, false);
             }
             _GetMain().GetEducationSlot()->Get()->GetGroups()[0].local = 8;
         });
    Then(90, look);
    Click([] { return FreePointOf(Find(Entity::kWaterWell), nullptr); });
    Then(60, look); // the pointer still on the well
    PointerAway();
    Then(30, look);
    Run(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"EduWell", "EduWellTask", "EduWellTask"}));
}

// Level 3 played as a player would: the rope's sign clicked, then the panel's buy button. The tutorial
// watches one cell of the field for the rope, so the level's rope must hang there for its tips to end.
TEST_F(TutorialPlayTest, LevelThreesRopeTipsFollowTheSignAndTheBuyButtonThenLeave)
{
    std::vector<std::string> seen;
    auto look = [&] { seen.push_back(ShownTip()); };
    bool ropeStands = false;
    Then(120, [] { _GetMain().GetGameGuiManager()->Show(GameGuiManager::kNoWindow); });
    Then(150, look); // the rope's tip, with money enough for the rope
    Click(
        []
        {
            const auto& rope = dynamic_cast<const EntityRope&>(Find(Entity::kRope));
            const EntityRope::RopeTablePoint& table = rope.GetPoints().at(0);
            return Korrin::Vector2{table.x + EntityRope::kTableWidth / 2.0f,
                                   table.y + EntityRope::kTableHeight / 2.0f};
        });
    PointerAway();
    Then(60, look); // on to the panel's buy button
    Click(
        []
        {
            const Korrin::GuiButton* buy = PanelControls::FindButton("TABROPE_BUY");
            EXPECT_NE(buy, nullptr);
            if (buy == nullptr)
            {
                return Korrin::Vector2{0.0f, 0.0f};
            }
            const Korrin::Rect& hit = buy->GetHitRect();
            return Korrin::Vector2{buy->GetPosition().x + (hit.left + hit.right) / 2.0f,
                                   buy->GetPosition().y + (hit.top + hit.bottom) / 2.0f};
        });
    PointerAway();
    Then(60,
         [&]
         {
             look();
             const auto& rope = dynamic_cast<const EntityRope&>(Find(Entity::kRope));
             ropeStands = !rope.FindLinks().empty();
         });
    Then(300, look); // and it does not come back
    Run(3);
    EXPECT_TRUE(ropeStands) << "the buy button built the rope";
    EXPECT_EQ(seen, (std::vector<std::string>{"EduRope", "EduRopePoint", "", ""}));
}

namespace
{

// Where a tip may point: a rectangle of the screen, and whether the tip's bubble must keep off it.
struct Target
{
    Korrin::Rect area;
    bool keepClear = false;
};

Korrin::Rect Grown(const Korrin::Rect& area, float by)
{
    return {area.left - by, area.top - by, area.right + by, area.bottom + by};
}

// The screen rectangle of an element of a panel page: a text's area, another element's hit rectangle.
Korrin::Rect ElementRect(const Korrin::GuiContainer& page, const Korrin::GuiElement& element)
{
    const Korrin::Vector2 at{page.GetPosition().x + element.GetLocalPosition().x,
                             page.GetPosition().y + element.GetLocalPosition().y};
    const auto* text = dynamic_cast<const Korrin::GuiText*>(&element);
    const Korrin::Rect& area = text != nullptr ? text->GetRelativeArea() : element.GetHitRect();
    return {at.x + area.left, at.y + area.top, at.x + area.right, at.y + area.bottom};
}

// The screen rectangle of an element of the panel's pages, found on whichever page holds it; empty when
// no page does.
Korrin::Rect PanelElement(const std::string& name)
{
    const GamePanel* panel = GamePanel::Peek();
    for (std::uint16_t page = 0; panel != nullptr && page < GamePanel::kPanelCount; ++page)
    {
        const Korrin::GuiContainer* container = panel->GetPanel(page);
        const Korrin::GuiElement* element = container != nullptr ? container->GetByName(name) : nullptr;
        if (element != nullptr)
        {
            return ElementRect(*container, *element);
        }
    }
    return {};
}

// The box of the glyphs a caption of the panel's pages shows, as its font lays them out; empty when no
// page holds it.
Korrin::Rect PanelCaption(const std::string& name)
{
    const GamePanel* panel = GamePanel::Peek();
    for (std::uint16_t page = 0; panel != nullptr && page < GamePanel::kPanelCount; ++page)
    {
        const Korrin::GuiContainer* container = panel->GetPanel(page);
        auto* text =
            container != nullptr ? dynamic_cast<Korrin::GuiText*>(container->GetByName(name)) : nullptr;
        if (text == nullptr || text->mFont == nullptr)
        {
            continue;
        }
        const Korrin::LocaleManager* texts = Korrin::LocaleManager::GetInstance();
        const std::u16string caption =
            !text->mCaption.empty() || texts == nullptr
                ? text->mCaption
                : std::u16string(texts->getStringByNameAsUtf16(text->GetCaptionName()));
        Korrin::Font::Placements placements;
        text->mFont->LayoutWrapped(ElementRect(*container, *text), caption, text->mScaleX, text->mScaleY,
                                   text->mFlags, text->mRatioX, text->mRatioY, placements);
        Korrin::Rect box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Korrin::Font::GlyphPlacement& glyph : placements)
        {
            box = {std::min(box.left, static_cast<float>(glyph.x)),
                   std::min(box.top, static_cast<float>(glyph.y)),
                   std::max(box.right, static_cast<float>(glyph.x) + glyph.width),
                   std::max(box.bottom, static_cast<float>(glyph.y) + glyph.height)};
        }
        return placements.empty() ? Korrin::Rect{} : box;
    }
    return {};
}

// The crop picture on a task button of the panel (its animated sprite, one 32-pixel frame of the crops'
// strip), where the button's disabled look puts it.
Korrin::Rect ButtonFigure(const std::string& name)
{
    const GamePanel* panel = GamePanel::Peek();
    for (std::uint16_t page = 0; panel != nullptr && page < GamePanel::kPanelCount; ++page)
    {
        const Korrin::GuiContainer* container = panel->GetPanel(page);
        const auto* button = container != nullptr
                                 ? dynamic_cast<const Korrin::GuiButton*>(container->GetByName(name))
                                 : nullptr;
        if (button != nullptr)
        {
            const Korrin::Vector2 at{container->GetPosition().x + button->GetLocalPosition().x +
                                         button->GetDisabledSpritePosition().x,
                                     container->GetPosition().y + button->GetLocalPosition().y +
                                         button->GetDisabledSpritePosition().y};
            return {at.x, at.y, at.x + 32.0f, at.y + 32.0f};
        }
    }
    return {};
}

// What a tip on the panel must leave in sight besides its page's title: both tabs' captions of the page
// it points into, and the picture on the button it names (which its tail would hide).
std::map<std::string, std::vector<std::pair<std::string, Korrin::Rect>>> PanelNeighbours()
{
    std::map<std::string, std::vector<std::pair<std::string, Korrin::Rect>>> neighbours;
    const std::map<std::string, std::vector<std::string>> pages{
        {"PanelGarden", {"EduGardenTask", "EduGardenWork", "EduSpare6", "EduSpare7", "EduBuyGarden"}},
        {"PanelWaterwell", {"EduWellSelected", "EduWellTask"}},
        {"PanelGardener", {"EduHireGardener"}},
        {"PanelRope", {"EduRopePoint"}},
        {"PanelBuilding", {"EduBuyJuicer", "EduJuicerTask"}}};
    for (const auto& [page, tips] : pages)
    {
        for (const char* tab : {"_TabText1", "_TabText2"})
        {
            const Korrin::Rect caption = PanelCaption(page + tab);
            if (caption == Korrin::Rect{})
            {
                continue; // a page of one tab, or a tab without a caption
            }
            for (const std::string& tip : tips)
            {
                neighbours[tip].emplace_back(page + tab, caption);
            }
        }
    }
    for (const char* tip : {"EduGardenTask", "EduGardenWork", "EduSpare6", "EduSpare7"})
    {
        neighbours[tip].emplace_back("the carrot on GARDEN_TASK1", ButtonFigure("GARDEN_TASK1"));
    }
    return neighbours;
}

// The rectangle of the goal strip at the top: one slot per goal of the level.
Korrin::Rect GoalStrip()
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    const float goals = task != nullptr ? static_cast<float>(task->goals.size()) : 0.0f;
    return {0.0f, 0.0f, 10.0f + 87.0f * goals, 34.0f};
}

Korrin::Rect TopElement(const std::string& name)
{
    const GamePanel* panel = GamePanel::Peek();
    const Korrin::GuiContainer* top = panel != nullptr ? panel->GetTopInfo() : nullptr;
    const Korrin::GuiElement* element = top != nullptr ? top->GetByName(name) : nullptr;
    return element != nullptr ? ElementRect(*top, *element) : Korrin::Rect{};
}

// What each tip of levels 1 to 3 names, as the level stands at its start.
std::map<std::string, Target> TipTargets()
{
    std::map<std::string, Target> targets;
    EntityManager& entities = *Level::GetInstance()->GetEntityManager();
    auto rectOf = [&](std::uint8_t type)
    {
        const Entity* entity = entities.GetEntity(type);
        return entity != nullptr ? entity->GetRect() : Korrin::Rect{};
    };
    targets["EduWelcome"] = {GoalStrip()};
    targets["EduFirstMoney"] = {TopElement("Money_Text")};
    // The storehouse's window opens from its flag, which the tips name.
    if (const auto* storehouse =
            dynamic_cast<const EntityStorehouse*>(entities.GetEntity(Entity::kStorehouse)))
    {
        targets["EduStorehouse"] = {storehouse->GetFlagRect()};
        targets["EduStorehouseBuy"] = {storehouse->GetFlagRect()};
    }
    targets["EduBuyers"] = {rectOf(Entity::kShop)};
    for (const char* name : {"EduGarden", "EduGarden2"})
    {
        targets[name] = {rectOf(Entity::kGarden)};
    }
    targets["EduWell"] = {rectOf(Entity::kWaterWell)};
    for (const char* name : {"EduGardenTask", "EduGardenWork", "EduSpare6", "EduSpare7"})
    {
        targets[name] = {PanelElement("GARDEN_TASK1")};
    }
    targets["EduBuyGarden"] = {PanelElement("TABGARDEN_BUY")};
    targets["EduGardenerTab"] = {PanelElement("PanelGarden_TabText2")};
    targets["EduHireGardener"] = {PanelElement("CHAR_BUY")};
    for (const char* name : {"EduWellSelected", "EduWellTask"})
    {
        targets[name] = {PanelElement("WAT_TASK1")};
    }
    targets["EduRopePoint"] = {PanelElement("TABROPE_BUY")};
    constexpr std::uint8_t kJuicer = 30;
    targets["EduJuicer"] = {rectOf(kJuicer)};
    targets["EduBuyJuicer"] = {PanelElement("TABBUILDING_BUY")};
    targets["EduJuicerTask"] = {PanelElement("BUILDING_TASK1")};
    // A tip on the panel leaves the title of the page it points into in sight: its letters, as laid out.
    const std::map<std::string, std::vector<std::string>> pageTitles{
        {"PanelGarden_Title",
         {"EduGardenTask", "EduGardenWork", "EduSpare6", "EduSpare7", "EduBuyGarden", "EduGardenerTab"}},
        {"PanelWaterwell_Title", {"EduWellSelected", "EduWellTask"}},
        {"PanelGardener_Title", {"EduHireGardener"}},
        {"PanelRope_Title", {"EduRopePoint"}},
        {"PanelBuilding_Title", {"EduBuyJuicer", "EduJuicerTask"}}};
    for (const auto& [title, tips] : pageTitles)
    {
        for (const std::string& tip : tips)
        {
            targets[tip + ".title"] = {PanelCaption(title), true};
        }
    }
    if (const Entity* garden = entities.GetEntity(Entity::kGarden); garden != nullptr)
    {
        // The tip that sends the player to the gardener points at the bed, clear of the gardener.
        const Pers* gardener = garden->GetWorker();
        targets["EduGardenAgain"] = {garden->GetRect()};
        if (gardener != nullptr)
        {
            targets["EduGardenAgain.gardener"] = {gardener->GetRect(), true};
        }
    }
    if (const auto* rope = dynamic_cast<const EntityRope*>(entities.GetEntity(Entity::kRope));
        rope != nullptr && !rope->GetPoints().empty())
    {
        const EntityRope::RopeTablePoint& table = rope->GetPoints().front();
        targets["EduRope"] = {
            {table.x, table.y, table.x + EntityRope::kTableWidth, table.y + EntityRope::kTableHeight}};
    }
    if (const Entity* shelf = entities.GetEntity(Entity::kStartShelf); shelf != nullptr)
    {
        // The thief hides in a bush over his start shelf's cell.
        targets["EduThief"] = {{shelf->GetX() - 24.0f, shelf->GetY() - 72.0f,
                                shelf->GetX() + FieldGeometry::kCellWidth + 24.0f,
                                shelf->GetY() + FieldGeometry::kCellHeight}};
    }
    return targets;
}

} // namespace

namespace
{

// Whether a tip's window lies over the rectangle by more than a sliver at its edge: the tail needs the
// window beside its point, and an object's clickable rectangle reaches a few pixels past its picture.
bool Covers(const Korrin::Rect& window, const Korrin::Rect& area)
{
    constexpr float kSliver = 8.0f;
    const float wide = std::min(window.right, area.right) - std::max(window.left, area.left);
    const float high = std::min(window.bottom, area.bottom) - std::max(window.top, area.top);
    return wide > kSliver && high > kSliver;
}

// The rectangle of the tip's window when it stands at its anchor (the tail reaches a little beyond it,
// towards the anchor).
Korrin::Rect BubbleAt(Hint& hint, const Korrin::Vector2& anchor)
{
    hint.SetPosition(anchor.x, anchor.y);
    const Korrin::Vector2& at = hint.GetWindowPos();
    return {at.x, at.y, at.x + static_cast<float>(hint.GetWidth()),
            at.y + static_cast<float>(hint.GetHeight())};
}

std::string Describe(const Korrin::Rect& area)
{
    return "(" + std::to_string(area.left) + ", " + std::to_string(area.top) + ")-(" +
           std::to_string(area.right) + ", " + std::to_string(area.bottom) + ")";
}

// What a field tip must leave in sight whatever it points at: the objects the tutorials lead the player
// through (the garden bed's rectangle holds its row of goods slots), the gardener at his bed, and whoever
// draws water at the well, who stands over the well's left post.
std::map<std::string, Korrin::Rect> FieldObjects()
{
    std::map<std::string, Korrin::Rect> objects;
    EntityManager& entities = *Level::GetInstance()->GetEntityManager();
    for (const auto& [name, type] : {std::pair<const char*, std::uint8_t>{"the garden bed", Entity::kGarden},
                                     {"the shop", Entity::kShop},
                                     {"the storehouse", Entity::kStorehouse}})
    {
        if (const Entity* entity = entities.GetEntity(type); entity != nullptr)
        {
            objects[name] = entity->GetRect();
        }
    }
    if (const Entity* well = entities.GetEntity(Entity::kWaterWell); well != nullptr)
    {
        const Korrin::Rect& area = well->GetRect();
        objects["the well and whoever stands at it"] = {area.left - 30.0f, area.top, area.right, area.bottom};
    }
    if (const Entity* garden = entities.GetEntity(Entity::kGarden);
        garden != nullptr && garden->GetWorker() != nullptr)
    {
        objects["the gardener"] = garden->GetWorker()->GetRect();
    }
    if (const auto* storehouse =
            dynamic_cast<const EntityStorehouse*>(entities.GetEntity(Entity::kStorehouse)))
    {
        objects["the storehouse's flag"] = storehouse->GetFlagRect();
    }
    return objects;
}

// The box of the tip's tail: the wedge from the anchor to the window's corner, about 24 pixels across
// and 23 down, reaching a few pixels past the anchor.
Korrin::Rect TailAt(const Korrin::Vector2& anchor, const Korrin::Rect& window)
{
    const bool right = window.left + window.right > 2.0f * anchor.x;
    const bool below = window.top + window.bottom > 2.0f * anchor.y;
    const float left = right ? anchor.x - 4.0f : anchor.x - 20.0f;
    const float top = below ? anchor.y - 4.0f : anchor.y - 19.0f;
    return {left, top, left + 24.0f, top + 23.0f};
}

} // namespace

// Every tip of the field's tutorials points at what its text names: its anchor (where the tail's tip
// lands, within a few pixels) lies inside the object's rectangle, while its window keeps off that
// rectangle, so that the object stays in sight. Neither its window nor its tail lies over what stands
// beside it: the garden bed (with its row of slots), the shop, the storehouse and its flag, the well and
// whoever draws water at it, the gardener; on the panel the letters of the page's title and of its tabs,
// and the crop on the button the tip names. Level 1's tips over the storehouse window have a test of their
// own, level 21's explain the window as a whole; level 8's tip stands over the dozing buyer wherever he
// stops.
class TipPointerTest : public TutorialPlayTest, public testing::WithParamInterface<std::uint16_t>
{
};

TEST_P(TipPointerTest, EveryTipPointsAtTheObjectItNamesAndLeavesItInSight)
{
    const std::uint16_t level = GetParam();
    std::vector<std::string> faults;
    int checked = 0;
    Then(120, [] { _GetMain().GetGameGuiManager()->Show(GameGuiManager::kNoWindow); });
    Then(30,
         [&]
         {
             const std::map<std::string, Target> targets = TipTargets();
             const std::map<std::string, Korrin::Rect> inSight = FieldObjects();
             const auto panelNeighbours = PanelNeighbours();
             Education* tutorial = _GetMain().GetEducationSlot()->Get();
             ASSERT_NE(tutorial, nullptr);
             HintManager& hints = Hints();
             for (auto& [number, group] : tutorial->GetGroups())
             {
                 for (const Education::TipEvent& tip : group.events)
                 {
                     if (tip.hintName == "EduStoreWindow" || tip.hintName == "EduStoreTick" ||
                         tip.hintName == "EduStoreTab" || tip.hintName == "EduStoreBuyPage")
                     {
                         continue;
                     }
                     const auto target = targets.find(tip.hintName);
                     HintManager::HintRecord* record = hints.GetByName(tip.hintName);
                     if (target == targets.end() || target->second.area == Korrin::Rect{} ||
                         record == nullptr)
                     {
                         faults.push_back(tip.hintName + ": no object to point at");
                         continue;
                     }
                     ++checked;
                     // The tail's tip lands within a few pixels of the anchor: the anchor stays that far
                     // inside.
                     const Korrin::Rect inside = Grown(target->second.area, -4.0f);
                     const Korrin::Vector2 at = tip.hintPos;
                     if (at.x < inside.left || at.x > inside.right || at.y < inside.top ||
                         at.y > inside.bottom)
                     {
                         faults.push_back(tip.hintName + " points at (" + std::to_string(at.x) + ", " +
                                          std::to_string(at.y) + "), off its object " +
                                          Describe(target->second.area));
                     }
                     const Korrin::Rect bubble = BubbleAt(*record->hint, at);
                     if (Covers(bubble, target->second.area))
                     {
                         faults.push_back(tip.hintName + "'s window " + Describe(bubble) +
                                          " covers the object it names " + Describe(target->second.area));
                     }
                     const Korrin::Rect tail = TailAt(at, bubble);
                     for (const auto& [name, area] : inSight)
                     {
                         const Korrin::Rect& named = target->second.area;
                         if (area.left <= named.left && area.top <= named.top && area.right >= named.right &&
                             area.bottom >= named.bottom)
                         {
                             continue; // the object the tip names, checked above
                         }
                         if (Covers(bubble, area) || Covers(tail, area))
                         {
                             faults.push_back(tip.hintName + "'s window " + Describe(bubble) + " or tail " +
                                              Describe(tail) + " covers " + name + " " + Describe(area));
                         }
                     }
                     if (const auto near = panelNeighbours.find(tip.hintName); near != panelNeighbours.end())
                     {
                         for (const auto& [name, area] : near->second)
                         {
                             if (area == Korrin::Rect{})
                             {
                                 faults.push_back(tip.hintName + ": " + name + " not found");
                             }
                             else if (Covers(bubble, area) || Covers(tail, area))
                             {
                                 faults.push_back(tip.hintName + "'s window " + Describe(bubble) +
                                                  " or tail " + Describe(tail) + " covers " + name + " " +
                                                  Describe(area));
                             }
                         }
                     }
                     const auto clear = targets.find(tip.hintName + ".gardener");
                     if (tip.hintName == "EduGardenAgain" && clear == targets.end())
                     {
                         faults.push_back("no gardener beside the bed to keep clear of");
                     }
                     if (clear != targets.end() && Covers(bubble, clear->second.area))
                     {
                         faults.push_back(tip.hintName + " covers the gardener");
                     }
                     const auto title = targets.find(tip.hintName + ".title");
                     if (title != targets.end() && title->second.area == Korrin::Rect{})
                     {
                         faults.push_back(tip.hintName + ": no page title found");
                     }
                     if (title != targets.end() && Covers(bubble, title->second.area))
                     {
                         faults.push_back(tip.hintName + "'s window " + Describe(bubble) +
                                          " covers its page's title " + Describe(title->second.area));
                     }
                     // The welcome names the goals; the buyers to come, in the row of portraits below
                     // them, stay in sight.
                     if (tip.hintName == "EduWelcome")
                     {
                         const auto& portraits = GamePanel::Peek()->GetPers().GetItems();
                         for (std::size_t k = 0; k < 3 && k < portraits.size(); ++k)
                         {
                             const GamePanelPers::PortraitItem& face = portraits[k];
                             const float halfX = GamePanelPers::kHoverHalf * face.scaleX;
                             const float halfY = GamePanelPers::kHoverHalf * face.scaleY;
                             const Korrin::Rect area{face.x - halfX, face.y - halfY, face.x + halfX,
                                                     face.y + halfY};
                             if (Covers(bubble, area) || Covers(tail, area))
                             {
                                 faults.push_back("EduWelcome's window " + Describe(bubble) +
                                                  " covers buyer portrait " + std::to_string(k) + " " +
                                                  Describe(area));
                             }
                         }
                     }
                 }
             }
         });
    Run(level);
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(TheTutorials, TipPointerTest, testing::Values(1, 2, 3, 4, 21));

// Level 1's tip over the storehouse window names the goods list and the buttons beside its rows: it
// points at the list's first row (left of its buttons) and hangs below that row, leaving the row, its
// buttons, both tabs and the window's OK and Cancel in sight.
TEST_F(TutorialPlayTest, TheStorehouseWindowsTipPointsAtTheFirstRowOfTheGoodsList)
{
    std::vector<std::string> faults;
    bool shown = false;
    Then(120, [] { _GetMain().GetGameGuiManager()->Show(GameGuiManager::kNoWindow); });
    Then(1, [] { _GetMain().GetGameGuiManager()->Show(StoreHouseGUI::kWindowId); });
    Then(120,
         [&]
         {
             shown = ShownTip() == "EduStoreWindow";
             auto* window =
                 dynamic_cast<StoreHouseGUI*>(_GetMain().GetGameGuiManager()->Get(StoreHouseGUI::kWindowId));
             ASSERT_NE(window, nullptr);
             const Korrin::GuiContainer& page = *window->GetMainWindow();
             std::map<std::string, Korrin::Rect> keep{{"the shop tab", StoreHouseGUI::kShopTab},
                                                      {"the storehouse tab", StoreHouseGUI::kStorehouseTab}};
             for (const char* name : {"1_one", "1_all", "StoreShop_OK", "StoreShop_Cancel"})
             {
                 const Korrin::GuiElement* element = page.GetByName(name);
                 ASSERT_NE(element, nullptr) << name;
                 keep[name] = ElementRect(page, *element);
             }
             // The first row: from the window's left edge to its buttons, as high as they stand.
             const Korrin::Rect one = keep["1_one"];
             const Korrin::Rect row{0.0f, one.top, keep["1_all"].right, one.bottom};
             keep["the first row"] = row;
             const HintManager::HintRecord* tip = Hints().GetCurrent();
             ASSERT_NE(tip, nullptr);
             const Korrin::Vector2 at = tip->hint->GetAnchor();
             if (at.x >= one.left || at.y < row.top || at.y > row.bottom)
             {
                 faults.push_back("the tip points at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                  "), off the first row left of its buttons " + Describe(row));
             }
             const Korrin::Vector2& corner = tip->hint->GetWindowPos();
             const Korrin::Rect bubble{corner.x, corner.y,
                                       corner.x + static_cast<float>(tip->hint->GetWidth()),
                                       corner.y + static_cast<float>(tip->hint->GetHeight())};
             for (const auto& [name, area] : keep)
             {
                 if (Covers(bubble, area))
                 {
                     faults.push_back("the tip's window " + Describe(bubble) + " covers " + name + " " +
                                      Describe(area));
                 }
             }
         });
    Run(1);
    EXPECT_TRUE(shown) << "the window's tip stands";
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}
