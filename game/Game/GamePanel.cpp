/*
 * Runs the panel along the bottom of the play screen. It has a top strip with money, clock and
 * medal time, one page per object kind, the goal table, the GamePanelPers, and the selected
 * object's icon and upgrade dots. Pages are kept by index in the order of kPanelNames, and
 * ShowPanel enables the chosen page and disables the rest. Each update refreshes the strip from
 * the level's task, handles the tab row above two-tab pages and the menu button, and sets the flag
 * Draw waits for. The selection set by SetPanelParam decides the icon, tabs and dots until
 * ClearSelection drops it.
 */
#include "game/Game/GamePanel.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/ValueText.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/Field/FieldObject.h"
#include "game/Game/GamePanelPers.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Pers/PersManager.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/ClockText.h"
#include "game/Util/InputLocks.h"
#include "game/Util/TextFormat.h"
#include "game/Util/VirtualMouse.h"

#include <algorithm>
#include <cstdio>

namespace
{

constexpr const char* kGamePanelSource = "Source\\Game\\GamePanel";
constexpr const char* kLayout = "Panel.gui";
// A page's index is its place in this list: 1 is PanelGarden, 3 is PanelBuilding and 11 is
// PanelBuyTableRope, matching the numbers PanelOfType returns.
constexpr const char* kPanelNames[GamePanel::kPanelCount] = {
    "PanelEmpty",      "PanelGarden", "PanelWaterwell",        "PanelBuilding",
    "PanelStorehouse", "PanelShop",   "PanelShopStore",        "PanelRope",
    "PanelGardener",   "PanelWorker", "PanelBuyTableBuilding", "PanelBuyTableRope"};
constexpr std::uint32_t kLongLevelAchievement = 14;
constexpr std::uint32_t kLongLevelMinutes = 30;
// The panel's strip along the bottom of the screen, and above it the tabs of a page that has them.
constexpr Korrin::Rect kPanelRect{0.0f, 675.0f, 1026.0f, 770.0f};
constexpr float kTabTop = 635.0f;
constexpr float kTabBottom = 675.0f;
constexpr float kFirstTabRight = 188.0f;
constexpr float kSecondTabRight = 360.0f;
constexpr Korrin::Colour kFirstMedalColour{0.68f, 0.23f, 0.0f, 1.0f};
constexpr Korrin::Colour kSecondMedalColour{0.23f, 0.23f, 0.23f, 1.0f};
constexpr Korrin::Colour kTargetColour{0.42f, 0.14f, 0.01f, 1.0f};
constexpr Korrin::Colour kReachedColour{0.76f, 0.27f, 0.0f, 1.0f};
constexpr float kGoalScale = 0.7f;

// Pages 1 and 3 and the gardener and worker pages have a second tab, which widens the tab area to
// kSecondTabRight.
bool HasTwoTabs(std::uint16_t panel)
{
    return panel == 1 || panel == 3 || panel == GamePanel::kGardenerPage || panel == GamePanel::kWorkerPage;
}

template <typename Element>
Element* Find(Korrin::GuiContainer* container, const char* name)
{
    // Null when the container is missing, the name is absent or the element is of another type.
    return container != nullptr ? dynamic_cast<Element*>(container->GetByName(name)) : nullptr;
}

} // namespace

GamePanel::GamePanel() : mPers(std::make_unique<GamePanelPers>()) {}

void GamePanel::LockForWindow()
{
    // Disables the current page, then disables the strip as well after one update while it is
    // enabled.
    if (Korrin::GuiContainer* panel = GetPanel(mCurrent))
    {
        panel->SetDisabled(true);
    }
    if (Korrin::GuiContainer* top = GetTopInfo())
    {
        top->SetDisabled(false);
        top->Update();
        top->SetDisabled(true); // which also clears every control's hover and press
    }
}

void GamePanel::UnlockAfterWindow()
{
    // Enables the current page and the strip again, without the update that LockForWindow runs.
    if (Korrin::GuiContainer* panel = GetPanel(mCurrent))
    {
        panel->SetDisabled(false);
    }
    if (Korrin::GuiContainer* top = GetTopInfo())
    {
        top->SetDisabled(false);
    }
}

GamePanel::~GamePanel() = default;

void GamePanel::Init()
{
    // Without a widget manager (a headless test of the game screen) the pages are empty places.
    Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    // The strip is created disabled and updated once before the money text's area is read;
    // UpdateMoney puts that saved area back each frame.
    Korrin::GuiContainer* top = widgets != nullptr ? widgets->CreateContainer("TopInfo", kLayout) : nullptr;
    if (top != nullptr)
    {
        mTopContainers.push_back(top);
        top->SetDisabled(true);
        top->Update();
        if (auto* money = Find<Korrin::GuiText>(top, "Money_Text"))
        {
            mMoneyArea = money->mTextArea;
        }
    }
    for (const char* name : kPanelNames)
    {
        // A missing manager or page still gets a null slot, so each page keeps the index of its
        // name.
        mPanels.push_back(widgets != nullptr ? widgets->CreateContainer(name, kLayout) : nullptr);
    }
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mIcons = sprites->LoadAnimatedSprite("icons", "MapShop.lua");
        mUpgradeDots = sprites->LoadAnimatedSprite("UpgradeDots", kLayout);
        mTaskTable = sprites->LoadAnimatedSprite("TaskTable", kLayout);
        mTaskTableObjList = sprites->LoadAnimatedSprite("TaskTableObjList", kLayout);
        mMedal = sprites->LoadAnimatedSprite("Medal", kLayout);
        mTopTaskPanel = sprites->LoadAnimatedSprite("TopTaskPanel", kLayout);
        mClosingRod = sprites->LoadAnimatedSprite("ClosingRod", kLayout);
        mCheckSprite = sprites->LoadAnimatedSprite("CheckSprite", kLayout);
        mSelectedTab = sprites->LoadSprite("SprSelectedTab", kLayout);
    }
    if (Korrin::FontManager* fonts = Korrin::FontManager::Peek())
    {
        // The goal figures: bold and large in their font, so that at the strip's 0.7 they read at a glance.
        mFont = fonts->GetFont("font01.fnt");
    }
    mPers->Load();
    // The panel starts inactive; Game activates it when a level starts.
    SetActive(false);
}

void GamePanel::Reset()
{
    mPers->Reset();
    ShowPanel(kNoPanel);
    // Draw does nothing until the next update has refreshed the strip.
    mInfoReady = 0;
}

void GamePanel::SetPanelParam(FieldObject* object, std::int32_t picture, std::uint32_t level,
                              std::uint32_t levels, std::uint32_t /*fourth*/)
{
    mTabOwner = object;
    mIconIndex = picture;
    mUpgradeLevel = level;
    mUpgradeMax = levels;
}

void GamePanel::ClearSelection()
{
    mTabOwner = nullptr;
    mUpgradeLevel = 0;
    mUpgradeMax = 0;
    mIconIndex = -1;
}

void GamePanel::SetActive(bool on)
{
    Blank::SetActive(on);
    // Turning the panel on starts at the empty page with nothing selected.
    if (on)
    {
        SetCurrent(0);
        ClearSelection();
    }
}

Korrin::GuiContainer* GamePanel::GetPanel(std::uint16_t index) const
{
    return index < mPanels.size() ? mPanels.Elements()[index] : nullptr;
}

void GamePanel::SetCurrent(std::uint16_t index)
{
    if (index >= mPanels.size())
    {
        Korrin::ReportAndBreak("GamePanel::SetCurrent", Korrin::kGameModule, kGamePanelSource, 159);
        return;
    }
    // The empty page has no selected object, so choosing it drops the selection.
    if (index == 0)
    {
        ClearSelection();
    }
    mCurrent = index;
    ShowPanel(index);
}

std::uint16_t GamePanel::PanelOfType(std::uint16_t type)
{
    // Maps an object type code to a page index; an unlisted code gives 0, the empty page.
    switch (type)
    {
    case 5:
    case 132:
        return 1;
    case 14:
        return 2;
    case 10:
        return 4;
    case 17:
        return 5;
    case 1:
        return 7;
    case 129:
        return 11;
    default:
        break;
    }
    // Within 25 to 66 the codes go in steps of 4: 26, 30, ..., 66 give page 3, and 25, 29, ..., 65
    // give page 10. Codes such as 27 or 28 fall through to 0. For 25 the first test is -1 % 4,
    // which is not 0.
    if (type >= 25 && type <= 66)
    {
        if ((type - 26) % 4 == 0)
        {
            return 3;
        }
        if ((type - 25) % 4 == 0)
        {
            return 10;
        }
    }
    return 0;
}

void GamePanel::SetCurrentByType(std::uint16_t type)
{
    const std::uint16_t panel = PanelOfType(type);
    SetCurrent(panel);
    if (panel == 0)
    {
        ClearSelection();
    }
}

void GamePanel::ShowPanel(std::uint16_t index)
{
    for (std::uint16_t i = 0; i < mPanels.size(); ++i)
    {
        Korrin::GuiContainer* panel = mPanels.Elements()[i];
        if (panel == nullptr)
        {
            continue;
        }
        // Only pages whose state differs are switched.
        if (i != index && !panel->IsDisabled())
        {
            panel->SetDisabled(true);
        }
        else if (i == index && panel->IsDisabled())
        {
            panel->SetDisabled(false);
        }
    }
    // A page is updated only when it becomes the shown one, not on every call for the same page.
    if (index != mLastShown && index < mPanels.size() && mPanels.Elements()[index] != nullptr)
    {
        mPanels.Elements()[index]->Update();
    }
    mLastShown = index;
}

bool GamePanel::IsPointOverPanel(const Korrin::Vector2& point) const
{
    if (kPanelRect.Contains(point))
    {
        return true;
    }
    // The empty page has no tabs, so only the strip counts. Otherwise the tab row counts too:
    // (300, 650) hits a two-tab page (300 <= 360) but not a one-tab page (300 > 188).
    if (mCurrent == 0)
    {
        return false;
    }
    const float right = HasTwoTabs(mCurrent) ? kSecondTabRight : kFirstTabRight;
    return Korrin::Rect{0.0f, kTabTop, right, kTabBottom}.Contains(point);
}

float GamePanel::GoalTextBase(std::size_t i, bool money, bool firstIsMoney)
{
    // Goal columns are 87 apart from x = 10. A money goal starts 4 to the left, and other goals
    // move 80 right when the first goal is money: goal 2 then starts at 10 + 174 + 80 = 264.
    const float x = 10.0f + 87.0f * static_cast<float>(i);
    if (money)
    {
        return x - 4.0f;
    }
    return firstIsMoney ? x + 80.0f : x;
}

std::uint32_t GamePanel::MedalFrame(std::uint32_t t, std::uint32_t first, std::uint32_t second)
{
    if (t < first)
    {
        return 0;
    }
    return t < second ? 1 : 2;
}

bool GamePanel::Update(float dt)
{
    UpdateInfo(dt);
    mPers->Update(dt);
    // The hovered tab is cleared each frame and set again only while the mouse is on a tab.
    mHoveredTab = -1;
    UpdateTabs();
    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    // The GUI manager reports the clicked element; the menu button opens the game menu window.
    if (clicked != nullptr && clicked->GetName() == "GAMEPANELMENU")
    {
        Korrin::PlaySoundOnce("click_button");
        const RunningGame* main = RunningGame::Peek();
        if (main != nullptr && main->GetGameGuiManager() != nullptr)
        {
            main->GetGameGuiManager()->Show(kGameMenuWindow);
        }
    }
    return true;
}

void GamePanel::UpdateTabs()
{
    // Tabs work only with a selected object on a two-tab page.
    if (mTabOwner == nullptr || !HasTwoTabs(mCurrent))
    {
        return;
    }
    Korrin::Vector2 mouse;
    // Only the band from y 635 to 675, right of x 0, is the tab row: x up to 188 is tab 0, up to
    // 360 is tab 1, and beyond that there is no tab.
    if (!VirtualMousePosition(mouse) || mouse.y < kTabTop || mouse.y > kTabBottom || mouse.x < 0.0f)
    {
        return;
    }
    if (mouse.x <= kFirstTabRight)
    {
        mHoveredTab = 0;
    }
    else if (mouse.x <= kSecondTabRight)
    {
        mHoveredTab = 1;
    }
    else
    {
        return;
    }
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    // The hover still shows while clicks are locked or the level is frozen, but the tab switches
    // only when neither holds.
    if (input != nullptr && input->IsButtonPressed(Korrin::InputManager::kLeftButton) &&
        !InputLocks::fieldClicksLocked && !InputLocks::levelFrozen)
    {
        // The tab index becomes the owner's panel mode, and the owner rebuilds its GUI for it.
        mTabOwner->SetPanelMode(static_cast<std::uint32_t>(mHoveredTab));
        mTabOwner->ChangeGui();
        Korrin::PlaySoundOnce("click_button");
    }
}

void GamePanel::UpdateInfo(float dt)
{
    PlayGoalEffects();
    UpdateMoney();
    UpdateClock(dt);
    // Lets Draw run from now on; Reset clears it.
    mInfoReady = 1;
}

void GamePanel::PlayGoalEffects()
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (task == nullptr || task->goals.empty())
    {
        return;
    }
    const auto& goals = task->goals.Elements();
    const bool firstIsMoney = goals.front().goods == LevelTaskInfo::kMoneyGoods;
    // Bounded by both lists, so goals beyond the flags' count never get an effect.
    for (std::size_t i = 0; i < goals.size() && i < mGoalDone.size(); ++i)
    {
        // Fires once per raised flag: the sound and particle play for a finished goal whose flag
        // is set, and then the flag is cleared.
        if (goals[i].remaining != 0 || !mGoalDone[i])
        {
            continue;
        }
        const bool money = goals[i].goods == LevelTaskInfo::kMoneyGoods;
        const float base = GoalTextBase(i, money, firstIsMoney);
        Korrin::PlaySoundOnce("complete_one_goods");
        if (GameParticleManager* particles = GameParticleManager::Peek())
        {
            // The burst sits over the goal's figures: 100 right of the column base for money, 55
            // otherwise.
            particles->AddParticleToDQ(kParticleCompleteOneGoods, {base + (money ? 100.0f : 55.0f), 18.0f});
        }
        mGoalDone[i] = false;
    }
}

void GamePanel::UpdateMoney()
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    auto* money = Find<Korrin::GuiText>(GetTopInfo(), "Money_Text");
    if (task == nullptr || money == nullptr)
    {
        return;
    }
    // The area saved at Init is put back before each update of the money text.
    money->mTextArea = mMoneyArea;
    money->Update();
    money->mCaption = AnsiToWide(Korrin::ToString(task->money));
}

void GamePanel::UpdateClock(float dt)
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (task == nullptr)
    {
        return;
    }
    const std::uint32_t minutes = task->ClockMinutes();
    const std::uint32_t seconds = task->ClockSeconds();
    Korrin::GuiContainer* top = GetTopInfo();
    if (auto* time = Find<Korrin::GuiText>(top, "Time_Text"))
    {
        time->mCaption = ClockText(minutes, seconds);
    }
    if (PersManager* characters = PersManager::Peek())
    {
        // Thieves are started from the clock each frame, with the minutes and seconds narrowed to
        // 8 bits.
        characters->StartThieves(static_cast<std::uint8_t>(minutes), static_cast<std::uint8_t>(seconds), dt);
    }
    // From 30 minutes on, each update whose seconds are not 0 adds one step to achievement 14, so
    // the step repeats frame after frame.
    if (minutes >= kLongLevelMinutes && seconds > 0)
    {
        if (AchievementSystem* achievements = AchievementSystem::Peek())
        {
            achievements->AddProgress(kLongLevelAchievement, 1);
        }
    }
    auto* bonus = Find<Korrin::GuiText>(top, "BonuseTime_Text");
    if (bonus == nullptr)
    {
        return;
    }
    const std::uint32_t t = minutes * 60 + seconds;
    // Each limit is one second past its medal time, so a clock showing exactly the gold time still
    // gets frame 0: with gold at 2:00, first = 121 and t = 120 stays below it.
    const std::uint32_t first = task->goldMinutes * 60u + task->goldSeconds + 1u;
    const std::uint32_t second = task->silverMinutes * 60u + task->silverSeconds + 1u;
    const std::uint32_t frame = MedalFrame(t, first, second);
    auto* medal = Find<Korrin::GuiImage>(top, "Medal");
    if (medal != nullptr && mMedal != nullptr && mMedal->GetFrameCount() > 0)
    {
        // The frame is clamped to the medal sprite's last frame.
        const auto last = static_cast<std::uint16_t>(mMedal->GetFrameCount() - 1);
        medal->SetSrcRect(mMedal->GetFrameRect(std::min(static_cast<std::uint16_t>(frame), last)));
    }
    // Frame 0 shows the gold time to beat, and frame 1 the silver time.
    if (frame == 0)
    {
        bonus->mCaption = ClockText(task->goldMinutes, task->goldSeconds);
        bonus->SetColourV(kFirstMedalColour);
    }
    else if (frame == 1)
    {
        bonus->mCaption = ClockText(task->silverMinutes, task->silverSeconds);
        bonus->SetColourV(kSecondMedalColour);
    }
    else
    {
        // Past both limits no time is left to beat. The layout names no text for the caption, so the
        // emptied caption draws nothing.
        bonus->mCaption.clear();
    }
}

void GamePanel::Draw()
{
    if (mInfoReady == 0)
    {
        return;
    }
    // A current page past the list is reported, and then nothing is drawn.
    if (mCurrent >= mPanels.size())
    {
        Korrin::ReportAndBreak(" GamePanel::Draw", Korrin::kGameModule, kGamePanelSource, 691);
        return;
    }
    // The strip, current page, object icon, goal table, GamePanelPers, hovered-tab highlight and
    // upgrade dots draw in that order, each over the ones before.
    for (Korrin::GuiContainer* top : mTopContainers)
    {
        top->Draw();
    }
    if (Korrin::GuiContainer* panel = mPanels.Elements()[mCurrent])
    {
        panel->Draw();
    }
    if (mIconIndex >= 0 && mIcons != nullptr && mIcons->GetFrameCount() > 0)
    {
        // The icon index is clamped to the sprite's last frame; the -1 that ClearSelection sets
        // draws no icon.
        const std::size_t frame =
            std::min<std::size_t>(static_cast<std::size_t>(mIconIndex), mIcons->GetFrameCount() - 1);
        mIcons->DrawFrame(static_cast<std::uint16_t>(frame), 42, 684);
    }
    DrawTaskTable();
    mPers->Draw();
    if (mSelectedTab != nullptr && mHoveredTab >= 0)
    {
        // The highlight sits over tab 0 at x -3 or over tab 1 at x 170.
        mSelectedTab->Draw(mHoveredTab == 0 ? -3 : 170, 635);
    }
    DrawUpgradeDots();
}

void GamePanel::DrawUpgradeDots()
{
    if (mCurrent == 0 || mUpgradeDots == nullptr || mUpgradeDots->GetFrameCount() == 0)
    {
        return;
    }
    // Shifts the column down by 20 for three dots, by 7 for four, and not at all for other counts.
    const int offset = mUpgradeMax == 3 ? 20 : (mUpgradeMax == 4 ? 7 : 0);
    // A level at or past the last dot shows every dot reached, not a count wrapped round below 0.
    const std::uint32_t still = mUpgradeMax > mUpgradeLevel ? mUpgradeMax - mUpgradeLevel - 1 : 0;
    // With 4 levels at level 1, still = 2: dots 0 and 1 draw frame 0 and dots 2 and 3 draw frame
    // 1, stacked 15 apart from y 692.
    for (std::uint32_t k = 0; k < mUpgradeMax; ++k)
    {
        mUpgradeDots->DrawFrame(k < still ? 0 : 1, 167, 685 + offset + 15 * static_cast<int>(k));
    }
}

void GamePanel::DrawTaskTable()
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (task == nullptr || task->goals.empty())
    {
        return;
    }
    const auto& goals = task->goals.Elements();
    const bool firstIsMoney = goals.front().goods == LevelTaskInfo::kMoneyGoods;
    // The closing rod is drawn only when the first goal is money.
    if (firstIsMoney && mClosingRod != nullptr)
    {
        mClosingRod->DrawFrame(0, Korrin::CheckedInteger<int>(mClosingRod->GetPosition().x),
                               Korrin::CheckedInteger<int>(mClosingRod->GetPosition().y));
    }
    for (std::size_t i = 0; i < goals.size(); ++i)
    {
        const LevelTaskInfo::Obj& goal = goals[i];
        const bool money = goal.goods == LevelTaskInfo::kMoneyGoods;
        const float x = 10.0f + 87.0f * static_cast<float>(i);
        const float shift = firstIsMoney ? 80.0f : 0.0f;
        const float base = GoalTextBase(i, money, firstIsMoney);
        const std::int32_t index = GetGoodsIndex(goal.goods);
        // The goods icon is clamped to the list's last frame, and a negative index draws no icon.
        // Non-money icons move right by the same 80 as their text.
        if (index >= 0 && mTaskTableObjList != nullptr && mTaskTableObjList->GetFrameCount() > 0)
        {
            const std::size_t frame = std::min<std::size_t>(static_cast<std::size_t>(index),
                                                            mTaskTableObjList->GetFrameCount() - 1);
            mTaskTableObjList->DrawFrame(static_cast<std::uint16_t>(frame),
                                         static_cast<int>(x + 9.0f + (money ? 0.0f : shift)), 4);
        }
        // A finished goal shows a check mark in place of its figures.
        if (goal.remaining == 0)
        {
            if (mCheckSprite != nullptr)
            {
                mCheckSprite->DrawFrame(0, static_cast<int>(base + (money ? 85.0f : 40.0f)), 4);
            }
            continue;
        }
        // Without the font, unfinished goals show only their icons.
        if (mFont == nullptr)
        {
            continue;
        }
        // The figures meet at the split: the target is right-aligned to its left, and the reached
        // count follows from it after a slash. Target 12 with 5 remaining reads 12 and /7.
        const float split = base + (money ? 100.0f : 52.0f);
        const float left = base + (money ? 40.0f : 22.0f);
        const float right = base + (money ? 160.0f : 82.0f);
        char target[16];
        char reached[16];
        std::snprintf(target, sizeof(target), "%d", static_cast<int>(goal.target));
        std::snprintf(reached, sizeof(reached), "/%d", static_cast<int>(goal.target - goal.remaining));
        mFont->DrawAlignedScaled({left, 4.0f, split, 28.0f}, AnsiToWide(target), 1.0f, 1.0f, kGoalScale,
                                 kGoalScale, kTargetColour,
                                 Korrin::Font::kAlignRight | Korrin::Font::kAlignCentreY);
        mFont->DrawAlignedScaled({split, 4.0f, right, 28.0f}, AnsiToWide(reached), 1.0f, 1.0f, kGoalScale,
                                 kGoalScale, kReachedColour, 1u | Korrin::Font::kAlignCentreY);
    }
}
