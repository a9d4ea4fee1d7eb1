/*
 * Builds a level from a parsed LevelFile in one fixed order and checks the result. Build clears
 * the panel's character page, settles the background, has the LevelContent make the members, and
 * reads the goals and timings. It then adds thieves, storehouse goods and buyers and copies the
 * grids into the field. A scan of the field then makes the entities and checks that every goal can
 * be met, and finally Build places the scenery and starts or clears the tutorial. Values out of
 * range in the file are logged and either clamped or left out; faults that keep a level from being
 * played go to ReportFault.
 */
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Util/SafeVector.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/GameInfo.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GamePanelPers.h"
#include "game/Game/Level.h"
#include "game/Game/LevelContent.h"
#include "game/Game/LevelFile.h"
#include "game/Game/LevelScan.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Pers/PersManager.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/Levels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr const char* kLevelBuildSource = "Source\\Game\\Level";
// Added to a file's buyer code to make the character kind: code 5 gives kind 143.
constexpr std::uint8_t kBuyerCodeOffset = 138;
constexpr unsigned kMostBuyers = 254;

} // namespace

// Each fault reported here carries the level's source name and the given line and goes to
// ReportAndBreak under the game module.
void Level::ReportFault(const char* text, int line)
{
    Korrin::ReportAndBreak(text, Korrin::kGameModule, kLevelBuildSource, line);
}

void Level::Build(const LevelFile& file)
{
    // The panel is optional: without it the level still builds, only the panel's character queue
    // and goal flags are not set.
    GamePanel* panel = GamePanel::Peek();
    if (panel != nullptr)
    {
        panel->GetPers().Clear();
        panel->GetPers().SetQueueFile(FileName(mTaskInfo->level));
    }
    // The name comes from the number Load stored and serves to label the log lines of the checks
    // below.
    const std::string name = FileName(mTaskInfo->level);
    const std::uint8_t background = BackgroundType(file.backgroundType, name);
    mTaskInfo->backgroundType = background;
    // Members come first: AddBuyers needs the character manager, and FillField, the scan and the
    // scenery need the field from mMembers.
    AddMembers(background);
    ReadGoals(file, name);
    if (panel != nullptr)
    {
        // Goal flags are sized after ReadGoals, once the goals left out have been dropped.
        panel->ResetGoalFlags(mTaskInfo->goals.size());
    }
    mContent.AddThieves(*this, file);
    const std::vector<std::uint8_t> offered = StorehouseGoods(file, name);
    OfferStorehouseGoods(offered);
    AddBuyers(file);
    FillField(file);
    // The scan reads the field only after FillField has set every tile and object code; the
    // entities, the queue check, the goals' reach and the missing-entity report all use this one
    // scan.
    const LevelScan scan(*mMembers.field);
    mContent.AddEntities(*this, scan);
    scan.ReportShortQueue();
    ReportGoalsOutOfReach(scan, offered, name);
    for (const LevelFile::Scenery& scenery : file.scenery)
    {
        mMembers.field->AddAnimatedObject(scenery.table, scenery.x, scenery.y, scenery.kind,
                                          scenery.drawOrder);
    }
    // Scenery is arranged once, after every record has been added.
    mMembers.field->ArrangeScenery();
    StartTutorial();
    mContent.Finish(*this);
    // Missing entities are reported last, when the rest of the level is complete.
    scan.ReportMissingEntities();
}

std::uint8_t Level::BackgroundType(std::uint8_t type, const std::string& file)
{
    // Example: type 2 is kept; type 5 is logged and 0 used.
    if (type <= kLastBackgroundType)
    {
        return type;
    }
    // No tile sheet nor scenery script exists for it; the first background stands in for all of them.
    Korrin::LogManager::GetInstance()->Write("%s: background type %u unknown, background 0 used",
                                             file.c_str(), static_cast<unsigned>(type));
    return 0;
}

// A limit is shown as minutes and seconds ("02:75" reads as nothing): a damaged seconds byte is held at 59.
std::uint8_t Level::TimeSeconds(std::uint8_t seconds, const char* key, const std::string& file)
{
    // Example: 30 stays 30, while a byte of 75 is logged and becomes 59; minutes are not checked.
    if (seconds <= kLastSecond)
    {
        return seconds;
    }
    Korrin::LogManager::GetInstance()->Write(
        "%s: %s seconds %u out of range 0 to %u, %u used", file.c_str(), key, static_cast<unsigned>(seconds),
        static_cast<unsigned>(kLastSecond), static_cast<unsigned>(kLastSecond));
    return kLastSecond;
}

void Level::ReportGoalsOutOfReach(const LevelScan& scan, const std::vector<std::uint8_t>& offered,
                                  const std::string& file)
{
    // within has a slot for every uint8 goods id, so goal.goods indexes it without a range check.
    const std::array<bool, 256> within = mContent.GoodsWithin(scan, offered);
    for (const LevelTaskInfo::Obj& goal : mTaskInfo->goals)
    {
        // Money goals are never checked, as they need no goods.
        if (goal.goods == LevelTaskInfo::kMoneyGoods || within[goal.goods])
        {
            continue;
        }
        // Nothing on the field makes the goods and the storehouse does not sell them: the level cannot
        // be won.
        const std::string fault = file + ": a goal wants goods " + std::to_string(goal.goods) +
                                  ", which nothing on the field makes and the storehouse does not sell";
        Korrin::LogManager::GetInstance()->Write("%s", fault.c_str());
        // Each unreachable goal is both logged and reported, so one file can raise several
        // reports.
        ReportFault(fault.c_str(), 530);
    }
}

void Level::StartTutorial()
{
    RunningGame* main = RunningGame::Peek();
    // Without a running game or its tutorial slot, the current tutorial is left as it is.
    EducationSlot* slot = main != nullptr ? main->GetEducationSlot() : nullptr;
    if (slot == nullptr)
    {
        return;
    }
    const std::uint16_t level = mTaskInfo->level;
    const GameInfo* info = GameInfo::Peek();
    // First play means this level is the one GameInfo's highest level names; with no GameInfo, the
    // load counts as a replay.
    const bool firstPlay = info != nullptr && Levels::NumberOf(info->highestLevel) == level;
    static constexpr std::uint16_t kTutorialLevels[] = {1, 2, 3, 4, 8, 21};
    const bool hasTutorial =
        std::find(std::begin(kTutorialLevels), std::end(kTutorialLevels), level) != std::end(kTutorialLevels);
    if (firstPlay && hasTutorial)
    {
        // Level 3, for example, runs "Education3.lua" on the game screen.
        slot->Start("Education" + std::to_string(level) + ".lua", RunningGame::kGameScreen, true);
    }
    else
    {
        // A tutorial of an earlier level must not run on this one.
        slot->Clear();
    }
}

void Level::AddMembers(std::uint8_t backgroundType)
{
    mContent.AddMembers(*this, backgroundType, mMembers);
}

void Level::ReadGoals(const LevelFile& file, const std::string& name)
{
    Korrin::LogManager* log = Korrin::LogManager::GetInstance();
    mTaskInfo->goldMinutes = file.goldMinutes;
    // Both time limits keep their minutes as read; only the seconds are held to 59.
    mTaskInfo->goldSeconds = TimeSeconds(file.goldSeconds, "gold time", name);
    mTaskInfo->silverMinutes = file.silverMinutes;
    mTaskInfo->silverSeconds = TimeSeconds(file.silverSeconds, "silver time", name);
    // The money is never below 0, and a target beyond the signed range would count as met at once.
    if (file.money < 0)
    {
        log->Write("%s: starting money %d out of range 0 to %d, 0 used", name.c_str(),
                   static_cast<int>(file.money), INT32_MAX);
    }
    // Example: a starting amount of -500 is logged and becomes 0; any non-negative amount is kept.
    mTaskInfo->money = std::max(file.money, 0);
    // Old goals are cleared first, so building again does not keep the previous level's goals.
    mTaskInfo->ClearGoals();
    for (std::size_t g = 0; g < file.goals.size(); ++g)
    {
        const LevelFile::Goal& goal = file.goals[g];
        // A zero code marks an empty goal slot and is skipped without a log line.
        if (goal.code == 0)
        {
            continue;
        }
        // A goal of an unknown goods code could never be met and would keep the level from ending.
        const std::uint8_t goods = GoodsFromFileCode(goal.code);
        if (goods == 0)
        {
            // Goal numbers in the log count from 1.
            log->Write("%s: goal %zu goods code %u unknown, the goal left out", name.c_str(), g + 1,
                       static_cast<unsigned>(goal.code));
            continue;
        }
        if (goal.target > static_cast<std::uint32_t>(INT32_MAX))
        {
            log->Write("%s: goal %zu target %u out of range 0 to %d, %d used", name.c_str(), g + 1,
                       static_cast<unsigned>(goal.target), INT32_MAX, INT32_MAX);
        }
        // Example: a target of 3000000000 is logged and becomes 2147483647.
        const auto target = static_cast<std::int32_t>(std::min<std::uint32_t>(goal.target, INT32_MAX));
        mTaskInfo->AddGoal(goods, target);
    }
}

std::vector<std::uint8_t> Level::StorehouseGoods(const LevelFile& file, const std::string& name)
{
    std::vector<std::uint8_t> offered;
    for (std::size_t g = 0; g < file.storeGoods.size(); ++g)
    {
        // An unknown code is no goods: it would show an empty row sold at no price.
        const std::uint8_t goods = GoodsFromFileCode(file.storeGoods[g]);
        // LevelFile already drops code 0, so a zero here means a code above 20, which
        // GoodsFromFileCode logs as well. The file's order and any duplicates are kept.
        if (goods == 0)
        {
            Korrin::LogManager::GetInstance()->Write("%s: storehouse goods %zu code %u unknown, left out",
                                                     name.c_str(), g + 1,
                                                     static_cast<unsigned>(file.storeGoods[g]));
            continue;
        }
        offered.push_back(goods);
    }
    return offered;
}

void Level::OfferStorehouseGoods(const std::vector<std::uint8_t>& offered)
{
    RunningGame* main = RunningGame::Peek();
    GameGuiManager* windows = main != nullptr ? main->GetGameGuiManager() : nullptr;
    // Without the GUI manager the goods are not offered, but the same list still feeds the
    // reachability check.
    if (windows != nullptr)
    {
        windows->OfferStorehouseGoods(offered);
    }
}

void Level::AddBuyers(const LevelFile& file)
{
    // buyerCount is the count the file announces, dropped entries included; the report does not
    // stop the build.
    if (file.buyerCount < LevelFile::kMinimumBuyers)
    {
        ReportFault("Нужно добавить 9 покупателей", 526);
    }
    for (const std::uint8_t code : file.buyers)
    {
        // The companion's errand keeps a buyer's number in a byte, 255 meaning none.
        if (mMembers.characters->GetBuyers().size() >= kMostBuyers)
        {
            // Once kMostBuyers buyers are held, one log line is written and the rest of the list
            // is dropped.
            if (Korrin::LogManager* log = Korrin::LogManager::Peek())
            {
                log->Write("The level lists more than %u buyers: the first %u come", kMostBuyers,
                           kMostBuyers);
            }
            break;
        }
        // The same kind goes to the content, the panel's queue and the task record.
        const auto kind = static_cast<std::uint8_t>(code + kBuyerCodeOffset);
        mContent.AddBuyer(*this, kind);
        if (GamePanel* panel = GamePanel::Peek())
        {
            panel->GetPers().AddPers(kind);
        }
        auto& kinds = mTaskInfo->buyerKinds;
        // buyerKinds keeps each kind once, in first-seen order.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        {
            kinds.push_back(kind);
        }
    }
}

void Level::FillField(const LevelFile& file)
{
    // All decoration layers are set before any tile or object code, each over the whole field
    // column by column; Index maps (i, j) into the flat grid.
    for (std::size_t layer = 0; layer < LevelFile::kDecorationLayers; ++layer)
    {
        for (std::int32_t i = 0; i < FieldGeometry::kColumns; ++i)
        {
            for (std::int32_t j = 0; j < FieldGeometry::kRows; ++j)
            {
                mMembers.field->AddDecoration(layer, i, j,
                                              file.decorations[layer][FieldGeometry::Index(i, j)]);
            }
        }
    }
    for (std::int32_t i = 0; i < FieldGeometry::kColumns; ++i)
    {
        for (std::int32_t j = 0; j < FieldGeometry::kRows; ++j)
        {
            mMembers.field->SetTile(i, j, file.tiles[FieldGeometry::Index(i, j)]);
            mMembers.field->SetObjectCode(i, j, file.objects[FieldGeometry::Index(i, j)]);
        }
    }
}
