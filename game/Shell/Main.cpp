/*
 * Holds the game's shared subsystems (cost tables, game info, achievements, GUI, hints, education
 * slot) and a list of screens, one of which is current. Load fills them in behind a loading
 * screen. SetCurrent switches screens, and each frame UpdateList and DrawList run the current
 * screen followed by the GUI and hints.
 */
#include "game/Shell/Main.h"

#include "engine/App/TimerManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/TextureManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/SoundManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Shell/MainLoadScreen.h"
#include "game/Util/HintManager.h"
#include "platform/System/Process.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kMainSource = "Source\\Main";
} // namespace

Main::Main()
    : mTableCost(std::make_unique<TableCost>()), mGameInfo(std::make_unique<GameInfo>()),
      mAchievements(std::make_unique<AchievementSystem>()), mGuiManager(std::make_unique<GameGuiManager>()),
      mHintManager(std::make_unique<HintManager>()), mEducationSlot(std::make_unique<EducationSlot>())
{
    TableCost::BuildLevelTables();
}

Main::~Main()
{
    // Members are reset in this fixed order, and the level tables are freed only after all of them
    // are gone.
    mTableCost.reset();
    mGameInfo.reset();
    mGuiManager.reset();
    mHintManager.reset();
    mAchievements.reset();
    mEducationSlot.reset();
    TableCost::FreeLevelTables();
}

Main& _GetMain()
{
    // Callers get a reference, so a missing Main is reported and the process ends instead of
    // returning.
    Main* main = Main::Peek();
    if (main == nullptr)
    {
        Korrin::ReportAndBreak("Main::mSingleton==NULL", Korrin::kGameModule, kMainSource, 24);
        // There is no screen manager to go on with, even past a debugger.
        Platform::Process::EndNow(-1);
    }
    return *main;
}

void Main::Load()
{
    MainLoadScreen loading;
    loading.Load();
    loading.ShowProgress(0.0f);
    loading.ShowProgress(0.05f);
    loading.ShowProgress(0.2f);
    // Most of what follows is pictures that the main menu does not show (the windows, the level, the
    // map): they are decoded alongside, and all of them are made before the menu's first frame.
    Korrin::TextureManager* textures = Korrin::TextureManager::Peek();
    if (textures != nullptr)
    {
        textures->StartDecoding();
    }
    if (mHintManager)
    {
        mHintManager->Load();
    }
    if (mAchievements)
    {
        mAchievements->Init();
    }
    loading.ShowProgress(0.3f);
    if (mGuiManager)
    {
        mGuiManager->Init();
    }
    loading.ShowProgress(0.5f);
    Korrin::SoundManager* sounds = Korrin::SoundManager::Peek();
    // Null when there is no sound manager; the menu music is looked up by name only once, here.
    mMusic = sounds != nullptr ? sounds->GetSound("MainMenu") : nullptr;
    NamedObjectContainer::InitAll();
    loading.ShowProgress(0.7f);
    CacheList();
    loading.ShowProgress(1.0f);
    loading.Release();
    if (textures != nullptr)
    {
        textures->FinishDecoding();
    }
}

void Main::CacheList()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    Korrin::LuaScript script;
    script.LoadFile(kCacheList, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue list = script.GetGlobal("List");
    std::vector<std::string> pictures;
    // A missing or non-table List leaves nothing cached. Keys are ignored and values that are not
    // strings are skipped.
    if (!list.Require(LuaValue::Kind::Table))
    {
        return;
    }
    list.ForEachEntry(
        [&pictures](const LuaValue& /*key*/, const LuaValue& value)
        {
            if (value.IsString())
            {
                pictures.push_back(value.ToString());
            }
        });
    // The sprites stay in the sprite manager's list, which keeps their pictures loaded for good.
    for (const std::string& picture : pictures)
    {
        if (sprites != nullptr)
        {
            sprites->CreateSprite(picture);
        }
    }
}

void Main::ResetAll()
{
    if (mGuiManager)
    {
        mGuiManager->Reset();
    }
    if (mHintManager)
    {
        mHintManager->ResetState();
    }
    // GUI and hint state are reset before the named object containers.
    NamedObjectContainer::ResetAll();
}

void Main::SetCurrent(std::uint16_t index)
{
    // An out-of-range index is reported and the current screen is left as it was.
    if (index >= Count())
    {
        Korrin::ReportAndBreak("Main::SetCurrent", Korrin::kGameModule, kMainSource, 114);
        return;
    }
    Korrin::LogManager::GetInstance()->Write("SetCurrent %i", static_cast<int>(index));
    // The check lets an out-of-range mCurrent, when no screen has been chosen yet, skip the
    // deactivation.
    if (mCurrent < Count())
    {
        GetByIndex(mCurrent)->SetActive(false);
    }
    mCurrent = index;
    Blank* screen = GetByIndex(mCurrent);
    screen->Reset();
    screen->SetActive(true);
    Korrin::TimerManager::GetInstance()->Reset();
}

bool Main::UpdateList(float dt)
{
    // With no valid screen this reports and returns true, so the frame goes on.
    if (mCurrent >= Count())
    {
        Korrin::ReportAndBreak("Main::UpdateList", Korrin::kGameModule, kMainSource, 162);
        return true;
    }
    if (mEducationSlot)
    {
        const Korrin::TimerManager* timer = Korrin::TimerManager::Peek();
        // The slot takes the timer's own delta when a timer exists, not the dt passed in.
        mEducationSlot->Update(mCurrent, timer != nullptr ? timer->GetDelta() : dt);
    }
    if (mHintManager)
    {
        mHintManager->Update(dt);
    }
    // The screen updates before the GUI. A false from the GUI wins; otherwise the screen's result
    // is returned.
    const bool result = GetByIndex(mCurrent)->Update(dt);
    if (mGuiManager && !mGuiManager->Update(dt))
    {
        return false;
    }
    return result;
}

void Main::DrawList()
{
    if (mCurrent >= Count())
    {
        Korrin::ReportAndBreak(" Main::DrawList", Korrin::kGameModule, kMainSource, 186);
        return;
    }
    // Hints are drawn last, over the GUI, which is drawn over the screen.
    GetByIndex(mCurrent)->Draw();
    if (mGuiManager)
    {
        mGuiManager->Draw();
    }
    if (mHintManager)
    {
        mHintManager->Draw();
    }
}
