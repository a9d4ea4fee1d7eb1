/*
 * Runs the level's life. Construction makes the save manager and the goal record, Load reads a
 * level file through LevelFile and hands it to Build, InitAll initialises every member behind a
 * progress screen, and ResetLevel readies the start. Each frame, Update advances the level clock
 * and passes the mouse to the field objects through RouteMouse. Once every goal is met, Update
 * waits kEndDelay seconds, then stops the music and shows the statistics window. mPending, the
 * object that receives GUI events, is shared by AddObject, SetPendingObject, RouteMouse and
 * Update.
 */
#include "game/Game/Level.h"

#include "engine/App/InputManager.h"
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Rect.h"
#include "engine/Util/SafeVector.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/Field/FieldObject.h"
#include "game/Game/GamePanel.h"
#include "game/Game/LevelContent.h"
#include "game/Game/LevelFile.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/LoadProgress.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Pers/StandardLevelContent.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/InputLocks.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{

constexpr const char* kLevelSource = "Source\\Game\\Level";
// The window index handed to the GUI manager's Show when the level ends.
constexpr std::uint8_t kStatisticsWindow = 2;
// Seconds the level keeps running after its last goal is met, before the statistics window opens.
constexpr float kEndDelay = 1.0f;

} // namespace

// mContent is bound for the level's whole life to the shared StandardLevelContent instance, which
// the level calls to build and draw entities and characters.
Level::Level() : mContent(StandardLevelContent::Instance())
{
    // Every saveable object built from here on registers with the level's save manager.
    mSaveManager = std::make_unique<SaveLoadManager>();
    mTaskInfo = std::make_unique<LevelTaskInfo>();
}

Level::~Level()
{
    Korrin::LogManager::GetInstance()->Write("Level::~Level()");
    // The members go first: an entity or a character may still reach the goals or the save manager
    // while it is destroyed.
    DeleteAll();
    mSaveManager.reset();
    mTaskInfo.reset();
    mObjects.clear();
}

std::string Level::FileName(std::uint16_t level)
{
    // 16 bytes hold the longest result, "lev65535.lev" plus its terminator; levels below 10 get a
    // leading zero, so level 3 reads "lev03.lev".
    char name[16];
    std::snprintf(name, sizeof(name), "lev%02u.lev", static_cast<unsigned>(level));
    return name;
}

std::uint8_t Level::GoodsFromFileCode(std::uint8_t code)
{
    // Codes 1 to 20 index this table from 1, so code 1 gives 84 and code 20 gives 125; code 0 or
    // anything above 20 is logged and gives 0, which callers treat as no goods.
    static constexpr std::uint8_t kGoods[] = {84,  85,  86,  87,  88,  89,  92,  95,  98,  101,
                                              104, 107, 110, 113, 114, 115, 118, 119, 122, 125};
    if (code >= 1 && code <= std::size(kGoods))
    {
        return kGoods[code - 1];
    }
    Korrin::LogManager::GetInstance()->Write("НЕТ ТАКОГО ТИПА !!!");
    return 0;
}

std::uint16_t Level::GetLevelNumber() const
{
    return mTaskInfo->level;
}

std::uint16_t Level::BuildingBaseCode(std::uint8_t code)
{
    // Groups codes in fours counted from 25: codes 25 to 28 give 26, and 29 to 32 give 30.
    return static_cast<std::uint16_t>(26 + 4 * ((code - 25) / 4));
}

bool Level::Load(std::uint16_t level)
{
    // The number is stored before the read, so GetLevelNumber and the name Build derives both see
    // it even when the load then fails.
    mTaskInfo->level = level;
    const std::string name = FileName(level);
    Korrin::LogManager::GetInstance()->Write("Load level %s", name.c_str());
    // An empty file is reported by its read, and then again as too short: one question for the file.
    const Korrin::ReportFileScope reportsOfTheFile(name);
    Korrin::FileData data;
    Korrin::FileSysManager* files = Korrin::FileSysManager::Peek();
    if (files == nullptr || !files->FindFileData(name, data))
    {
        Korrin::ReportAndBreak(name + "file not found! (Level::Load)", Korrin::kEngineModule, kLevelSource,
                               356);
        return false;
    }
    // Build runs only on a parse that reached the grids; each earlier return leaves the level
    // without members.
    LevelFile file;
    if (!file.Parse({data.GetData(), data.GetSize()}, name))
    {
        Korrin::ReportAndBreak(name + " is damaged: it ends before its grids (Level::Load)",
                               Korrin::kEngineModule, kLevelSource, 356);
        return false;
    }
    Build(file);
    return true;
}

void Level::InitAll()
{
    // With no members, no load screen is made at all.
    if (mUpdateList.empty())
    {
        return;
    }
    const std::unique_ptr<LoadProgress> screen = RunningGame::MakeLevelLoadScreen();
    // Progress runs 0, 0.02, then done/count per member and a final 1: with four members the
    // screen shows 0.25, 0.5, 0.75, 1, then 1 again.
    screen->Draw(0.0f);
    screen->Draw(0.02f);
    const auto count = static_cast<float>(mUpdateList.size());
    float done = 0.0f;
    for (Blank* member : mUpdateList)
    {
        member->Init();
        done += 1.0f;
        screen->Draw(done / count);
    }
    screen->Draw(1.0f);
}

void Level::ResetLevel()
{
    NamedObjectContainer::ResetAll();
    // The last-clicked object goes to the end and the rest follow ascending top edge; stable_sort
    // keeps the current order among equal tops.
    std::stable_sort(mObjects.begin(), mObjects.end(), CompareObjects);
    mTaskInfo->levelTime = 0.0f;
}

void Level::AddObject(FieldObject* object)
{
    mObjects.push_back(object);
    mPending = nullptr;
}

void Level::SetPendingObject(FieldObject* object)
{
    // Only an object already in the list can become pending; any other pointer, null included,
    // clears the selection.
    mPending = std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end() ? object : nullptr;
}

bool Level::CompareObjects(const FieldObject* a, const FieldObject* b)
{
    // A last-clicked object is never ordered before another and every other object comes before
    // it, so it ends the list; two last-clicked objects compare equal.
    if (a->IsClickedLast())
    {
        return false;
    }
    if (b->IsClickedLast())
    {
        return true;
    }
    return a->GetRect().top < b->GetRect().top;
}

void Level::RouteMouse()
{
    // An object that stopped being selectable loses its pressed state and the selection.
    if (mPending != nullptr && !mPending->IsSelectable())
    {
        mPending->ClearPressed();
        mPending = nullptr;
    }
    for (FieldObject* object : mObjects)
    {
        object->ClearHover();
    }
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    Korrin::RenderSystem* render = Korrin::RenderSystem::Peek();
    if (input == nullptr || render == nullptr)
    {
        return;
    }
    // The window mouse position is turned into the virtual coordinates the objects' rects use.
    const Korrin::Vector2 mouse = *render->WindowToVirtual({input->GetX(), input->GetY()});
    for (FieldObject* object : mObjects)
    {
        if (object->IsSelectable() && object->IsPointInside(mouse))
        {
            break;
        }
    }
    GamePanel* panel = GamePanel::Peek();
    // A click acts only with the left button down and the mouse outside the game panel.
    if (!input->IsButtonPressed(Korrin::InputManager::kLeftButton) ||
        (panel != nullptr && panel->IsPointOverPanel(mouse)))
    {
        return;
    }
    // Pressed state and the selection are cleared before the new click is tried, so at most one
    // object stays pressed.
    for (FieldObject* object : mObjects)
    {
        object->ClearPressed();
    }
    mPending = nullptr;
    // Objects are tried in list order, so after ResetLevel's sort the one with the smaller top
    // value wins an overlap and the last-clicked one is tried last.
    for (FieldObject* object : mObjects)
    {
        if (object->IsSelectable() && object->TryClick())
        {
            // A worker's click has already made its home entity the selection.
            if (!object->SelectsHomeOnClick())
            {
                mPending = object;
            }
            break;
        }
    }
    // The panel returns to page 0 when nothing became pending or the pending object has no page of
    // its own.
    if (panel != nullptr && (mPending == nullptr || !mPending->HasPanelPage()))
    {
        panel->SetCurrent(0);
    }
}

bool Level::Update(float dt)
{
    // A frozen level stops its clock and shows no hovered or pressed objects.
    if (InputLocks::levelFrozen)
    {
        for (FieldObject* object : mObjects)
        {
            object->ClearHover();
            object->ClearPressed();
        }
    }
    else
    {
        mTaskInfo->levelTime += dt;
    }
    // The mouse and the end check wait while any of the three locks holds, and the end timer does
    // not count then.
    if (!InputLocks::levelInputLocked && !InputLocks::fieldClicksLocked && !InputLocks::levelFrozen)
    {
        RouteMouse();
        if (mTaskInfo->allGoalsMet != 0)
        {
            // Example: at dt 0.5 the timer reads 0.5, 1.0, 1.5; only the third frame passes
            // kEndDelay, and it ends the level by returning false without updating the members.
            mEndTimer += dt;
            if (mEndTimer > kEndDelay)
            {
                if (Korrin::SoundManager* sound = Korrin::SoundManager::Peek())
                {
                    sound->StopMusic();
                }
                if (RunningGame* main = RunningGame::Peek();
                    main != nullptr && main->GetGameGuiManager() != nullptr)
                {
                    main->GetGameGuiManager()->Show(kStatisticsWindow);
                }
                return false;
            }
        }
    }
    // The pending object gets its GUI event every frame, locks or not.
    if (mPending != nullptr)
    {
        mPending->OnGuiEvent();
    }
    return UpdateAll(dt);
}

void Level::DrawOverlays()
{
    mContent.DrawOverlays(*this);
}
