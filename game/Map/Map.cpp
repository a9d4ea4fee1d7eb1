/*
 * Runs the world map screen. Init loads the shop window, the sprites, the items and level buttons
 * from the map script, and the butterflies. It then loads one cup sparkle pair per button, the
 * mill and water wheel meshes, the animals, the water meshes, the settings, the boards and the
 * hint tables, and checks that they fit together. Reset runs on each entry: it starts the map
 * music, rebuilds the button states and shows or hides the first animals. Update runs once per
 * frame and returns false only when the player leaves for the main menu. The map owns its items
 * and buttons and deletes them, and it releases its meshes, sprites and particle systems in the
 * destructor.
 */
#include "game/Map/Map.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/CheckedInteger.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/GameInfo.h"
#include "game/Map/MapButton.h"
#include "game/Map/MapItem.h"
#include "game/Map/MapShopGui.h"
#include "game/Map/MapWaterShapes.h"
#include "game/Menu/Butterfly.h"
#include "game/Profile/Profile.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/AnimatedObject.h"
#include "game/Util/Levels.h"
#include "game/Util/ListBound.h"
#include "game/Util/RotateMesh.h"
#include "platform/Input/VirtualKey.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// The story stage that FinalClipSeen compares against.
constexpr std::uint32_t kFinalClipIndex = 5;
// Where the next-level sparkle is placed once it is created.
const Korrin::Vector2 kNextLevelSparklePosition{23.0f, 30.0f};
// Rates at which the water textures scroll in V each second.
constexpr float kRiverFlow = 0.01f;
constexpr float kPondFlow = 0.006f;
constexpr std::uint16_t kWheelSize = 64;

struct Point
{
    float x;
    float y;
};

// The corners of the three mill wheels over the painted mill, in the mesh's vertex order.
constexpr std::array<std::array<Point, 4>, 3> kMillWheelCorners{{
    {{{474, 366}, {511, 369}, {484, 404}, {514, 397}}},
    {{{527, 338}, {578, 342}, {531, 397}, {580, 390}}},
    {{{560, 362}, {597, 365}, {570, 400}, {600, 393}}},
}};

// The pointer is nulled even when no particle manager exists, so a second release does nothing.
void ReleaseParticles(Korrin::ParticleSystem*& system)
{
    Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek();
    if (system != nullptr && particles != nullptr)
    {
        particles->DeleteParticleSystem(system);
    }
    system = nullptr;
}

Korrin::ParticleSystem* CreateParticles(const std::string& name)
{
    Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek();
    // The effect's file is its name plus ".particle", so "nextLevel" loads "nextLevel.particle".
    // Without a particle manager the result is null.
    return particles != nullptr ? particles->CreateParticleSystem(name + ".particle", name) : nullptr;
}

} // namespace

bool Map::FinalClipSeen()
{
    const Profile* profile = Profile::Peek();
    return profile != nullptr && profile->storyStage == static_cast<std::int32_t>(kFinalClipIndex);
}

// The seeded generator picks the cup sparkles' start delays.
Map::Map() : mRandom(Korrin::RandomGenerator::RunSeed())
{
    mButterflies.reaction = true;
}

Map::~Map()
{
    // mItems and mDrawItems hold the same pointers in different orders, so each item is deleted
    // once, through mItems only, and both lists are then cleared.
    for (MapItem* item : mItems)
    {
        delete item;
    }
    for (MapButton* button : mButtons)
    {
        delete button;
    }
    mItems.clear();
    mDrawItems.clear();
    mButtons.clear();
    for (Korrin::Mesh*& wheel : mMillWheels)
    {
        Korrin::SpriteManager::Release(wheel);
    }
    Korrin::SpriteManager::Release(mWaterWheel);
    for (Korrin::Mesh*& river : mRivers)
    {
        Korrin::SpriteManager::Release(river);
    }
    Korrin::SpriteManager::Release(mPond, mBackground, mSky, mButtonSelection, mCupSelection, mButtonIcons,
                                   mItemIcons);
    for (CupSparkleList& list : mCupSparkles)
    {
        for (CupSparkle& sparkle : list)
        {
            ReleaseParticles(sparkle.effect);
        }
        list.clear();
    }
    ReleaseParticles(mNextLevelSparkle);
    DeleteButterflies(mButterflies);
    DeleteAll();
}

void Map::Init()
{
    // The shop window starts inactive; the MAP_SHOP button turns it on in HandleMenuButtons.
    mShop = new MapShopGui();
    Add(kShopName, mShop, true);
    mShop->SetActive(false);
    InitAll();
    LoadDrawables();
    // Items and buttons must be loaded before LoadSparkles, which creates one sparkle pair per
    // button, and before CheckData, which counts them.
    LoadItemsAndButtons();
    LoadButterfly(mButterflies, "map_fly.lua", "Butterfly1", "Path1", 0.25f);
    LoadButterfly(mButterflies, "map_fly.lua", "Butterfly1", "Path2", 0.25f);
    LoadButterfly(mButterflies, "map_fly.lua", "Butterfly2", "Path3", 0.3f);
    LoadButterfly(mButterflies, "map_fly.lua", "Butterfly3", "Path4", 0.4f);
    LoadSparkles();
    LoadWheels();
    mAnimals.Load("map_animal.lua", "AllObjects");
    LoadWater();
    mSettings.Load();
    mBoards.Init();
    LoadHintTables();
    CheckData();
}

void Map::LoadDrawables()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    mBackground = sprites->LoadSprite("background", kScript);
    mSky = sprites->LoadAnimatedSprite("sky", kScript);
    mItemIcons = sprites->LoadAnimatedSprite("item_icons", kScript);
    mButtonIcons = sprites->LoadAnimatedSprite("button_icons", kScript);
    mButtonSelection = sprites->LoadSprite("button_selection", kScript);
    mCupSelection = sprites->LoadSprite("cup_selection", kScript);
    if (Korrin::GuiManager* widgets = Korrin::GuiManager::Peek())
    {
        // The menu buttons start disabled; SetActive enables them once the map is shown.
        mMenuButtons = widgets->CreateContainer("menu_buttons", kScript);
        if (mMenuButtons != nullptr)
        {
            mMenuButtons->SetDisabled(true);
        }
    }
}

void Map::LoadItemsAndButtons()
{
    Korrin::LuaScript script;
    script.LoadFile(kScript, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    // ListBound caps the item count at kMostItems. Entries that are not tables are skipped.
    ListBound items("items", "items", kMostItems);
    script.GetGlobal("items").ForEachEntry(
        [this, &items](const LuaValue& /*key*/, const LuaValue& entry)
        {
            if (entry.IsTable() && items.Admit())
            {
                auto* item = new MapItem();
                item->Load(entry);
                mItems.push_back(item);
                mDrawItems.push_back(item);
            }
        });
    // Only the draw list is sorted by Z. mItems keeps script order, and the index written next is
    // each item's script position, which is what level settings' sceneryItem refers to.
    std::sort(mDrawItems.begin(), mDrawItems.end(), MapItem::CompareByZ);
    for (std::size_t index = 0; index < mItems.size(); ++index)
    {
        mItems.Elements()[index]->index = static_cast<std::uint32_t>(index);
    }
    ListBound buttons("buttons", "buttons", kMostButtons);
    script.GetGlobal("buttons").ForEachEntry(
        [this, &buttons](const LuaValue& /*key*/, const LuaValue& entry)
        {
            if (entry.IsTable() && buttons.Admit())
            {
                auto* button = new MapButton();
                button->Load(entry);
                mButtons.push_back(button);
            }
        });
}

void Map::LoadSparkles()
{
    for (std::size_t button = 0; button < mButtons.size(); ++button)
    {
        // The delay is a multiple of 0.05 from 0 to 0.95: a draw of 47 gives 47 % 20 = 7 and 7 /
        // 20 = 0.35.
        const float delay = static_cast<float>(mRandom.Next() % 20) / 20.0f;
        // Slot 0 holds the gold sparkles and slot 1 the silver ones, with matching entries sharing
        // one delay.
        mCupSparkles[0].push_back({delay, CreateParticles("GoldCupButtonParticle")});
        mCupSparkles[1].push_back({delay, CreateParticles("SilverCupButtonParticle")});
    }
    mNextLevelSparkle = CreateParticles("nextLevel");
    if (mNextLevelSparkle != nullptr)
    {
        mNextLevelSparkle->SetPosition(kNextLevelSparklePosition);
    }
}

void Map::LoadWheels()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    for (std::size_t wheel = 0; wheel < mMillWheels.size(); ++wheel)
    {
        Korrin::Mesh* mesh = sprites->CreateMesh("Mill01.png", kWheelSize, kWheelSize);
        mesh->SetAddressing(Korrin::RenderData::kAddressClamp);
        // The sails' picture is larger than the wheel's cell: spread all of it over the cell, so that the
        // whole cross shows and turns about the cell's middle instead of a corner cut from it.
        mesh->SetTextureRect(0, 0, mesh->GetTextureWidth(), mesh->GetTextureHeight());
        // With a two-column grid, vertices 0 to 3 map to (0,0), (0,1), (1,0) and (1,1), matching
        // the corner order of kMillWheelCorners. The loop also stops early if the mesh has fewer
        // than four vertices.
        for (std::uint16_t vertex = 0; vertex < 4 && vertex < mesh->GetVertexCount(); ++vertex)
        {
            const std::uint16_t columns = mesh->GetVertexColumns();
            Korrin::Vertex& corner =
                mesh->GridVertex(static_cast<std::uint16_t>(vertex / columns), vertex % columns);
            corner.x = kMillWheelCorners[wheel][vertex].x;
            corner.y = kMillWheelCorners[wheel][vertex].y;
        }
        mMillWheels[wheel] = mesh;
    }
    // The water wheel keeps the mesh's own vertex positions; no corners are set for it.
    mWaterWheel = sprites->CreateMesh("map_whell.png", kWheelSize, kWheelSize);
    mWaterWheel->SetAddressing(Korrin::RenderData::kAddressClamp);
}

void Map::LoadWater()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    // Shapes are taken in order: the first mRivers.size() become the rivers and the ones after go
    // to mPond.
    const std::vector<MapWater::Shape>& shapes = MapWater::Shapes();
    for (std::size_t index = 0; index < shapes.size(); ++index)
    {
        const MapWater::Shape& shape = shapes[index];
        Korrin::Mesh* mesh = sprites->LoadMesh(shape.table, kScript);
        const std::size_t columns = mesh->GetVertexColumns();
        for (std::uint16_t row = 0; row < mesh->GetVertexRows() && row < shape.rows.size(); ++row)
        {
            // Only columns 0 and 1 of each row are moved, so the loop stops if the grid is
            // narrower than two columns or the row lies past the vertex count.
            if (columns < 2 || (row + 1) * columns > mesh->GetVertexCount())
            {
                break;
            }
            Korrin::Vertex& left = mesh->GridVertex(row, 0);
            Korrin::Vertex& right = mesh->GridVertex(row, 1);
            left.x = shape.rows[row].left.x;
            left.y = shape.rows[row].left.y;
            right.x = shape.rows[row].right.x;
            right.y = shape.rows[row].right.y;
        }
        (index < mRivers.size() ? mRivers[index] : mPond) = mesh;
    }
}

void Map::LoadHintTables()
{
    LoadGoodsIcons();
    LoadHintLayout();
}

// The goods' icons and their places in a hint, from the map shop's script.
void Map::LoadGoodsIcons()
{
    Korrin::LuaScript script;
    script.LoadFile("MapShop.lua", Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    script.GetGlobal("icons")
        .GetField("Animation")
        .GetField("FramesList")
        .ForEachElement(
            [this](int /*position*/, const LuaValue& frame)
            {
                Korrin::Rect rect;
                // Frames that do not read as a rect are skipped rather than kept as empty entries.
                if (frame.GetRect(rect))
                {
                    mStuffIconRects.push_back(rect);
                }
            });
    script.GetGlobal("mapHintDeltas")
        .ForEachElement(
            [this](int /*position*/, const LuaValue& entry)
            {
                Korrin::Vector2 delta;
                if (entry.GetVector2(delta))
                {
                    mStuffHintDeltas.push_back(delta);
                }
            });
}

// The goods' titles, the bought mark and the upgrade marks of the level hints.
void Map::LoadHintLayout()
{
    Korrin::LuaScript script;
    script.LoadFile("MapHint.lua", Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    // A file cut short may still run: the layout it lost is damage all the same, asked once with the rest.
    const LuaValue titles = script.GetGlobal("mapHintTitles");
    if (!titles.Expect(LuaValue::Kind::Table))
    {
        script.ReportMissingTable("mapHintTitles", "the level hints name no goods");
    }
    titles.ForEachElement(
        [this](int /*position*/, const LuaValue& title)
        {
            if (title.IsString())
            {
                mStuffTitles.push_back(title.ToString());
            }
        });
    script.GetGlobal("StuffMarkRect").GetRect(mStuffMarkRect);
    const LuaValue upgradeRects = script.GetGlobal("HintUpgradeRects");
    if (!upgradeRects.Expect(LuaValue::Kind::Table))
    {
        script.ReportMissingTable("HintUpgradeRects", "the level hints show no purchase marks");
    }
    upgradeRects.ForEachElement(
        [this](int /*position*/, const LuaValue& entry)
        {
            if (!entry.IsTable())
            {
                return;
            }
            const LuaValue key = entry.GetField("maxUpgrades");
            // A missing or non-numeric maxUpgrades files the rects under key 0. Entries with the
            // same key add to one list.
            const int maxUpgrades =
                key.Expect(LuaValue::Kind::Number) ? Korrin::CheckedInteger<int>(key.ToFloat()) : 0;
            Korrin::SafeVector<Korrin::Rect>& rects = mUpgradeRects[maxUpgrades];
            entry.GetField("data").ForEachElement(
                [&rects](int /*position*/, const LuaValue& value)
                {
                    Korrin::Rect rect;
                    if (value.GetRect(rect))
                    {
                        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
                        {
                            log->Write("%.0f %.0f %.0f %.0f", static_cast<double>(rect.left),
                                       static_cast<double>(rect.top), static_cast<double>(rect.right),
                                       static_cast<double>(rect.bottom));
                        }
                        rects.push_back(rect);
                    }
                });
        });
}

void Map::CheckData()
{
    bool settingsFit = true;
    for (std::uint32_t level = 0; level < mSettings.GetLevelCount(); ++level)
    {
        const std::int32_t item = mSettings.GetLevel(level).sceneryItem;
        // Only the upper bound is checked here. A negative sceneryItem passes, and
        // ShowReachedItems skips it.
        settingsFit = settingsFit && item < static_cast<std::int32_t>(mItems.size());
    }
    // One report for the whole file, and none when the file has already asked; every later use checks its
    // index again.
    const Korrin::ReportFileScope scope(kScript);
    // The data fails when there are fewer items than kLeastItems, fewer buttons than levels, or a
    // level's scenery item lies past the items.
    if (mItems.size() < kLeastItems || mButtons.size() < Levels::kCount || !settingsFit)
    {
        Korrin::ReportAndBreak("Map.lua lacks items or buttons that the map needs!", Korrin::kGameModule,
                               "Source\\Map", 0);
    }
}

// ---- Entering and leaving ----

void Map::PlayMusic()
{
    Korrin::SoundManager* sounds = Korrin::SoundManager::Peek();
    RunningGame* main = RunningGame::Peek();
    if (sounds == nullptr || main == nullptr)
    {
        return;
    }
    // A missing track (the lookup logs it) still ends a level's music: the map is silent, not the level.
    Korrin::Sound* music = sounds->GetSound("MainMenu");
    // The music is left alone when it is already the map's track, both null included, so
    // re-entering the map does not restart it.
    if (main->GetMusic() == music)
    {
        return;
    }
    sounds->StopMusic();
    main->SetMusic(music);
    if (music != nullptr)
    {
        music->Play(true);
    }
}

void Map::Reset()
{
    PlayMusic();
    ResetAll();
    ComputeButtonStates();
    // This is read after ResetAll and ComputeButtonStates have set the items' visibility; when the
    // second start item shows, the first three animals are hidden.
    const MapItem* secondStart = kSecondStartItem < mItems.size() ? mItems[kSecondStartItem] : nullptr;
    if (secondStart != nullptr && secondStart->visible)
    {
        mAnimals.HideFirstThree();
    }
    else
    {
        mAnimals.ShowFirstThree();
    }
}

void Map::SetActive(bool active)
{
    if (mMenuButtons != nullptr)
    {
        // The menu buttons follow the screen's active state.
        mMenuButtons->SetDisabled(!active);
    }
    Blank::SetActive(active);
}

MapItem* Map::GetItem(std::uint32_t index)
{
    if (index >= mItems.size())
    {
        // A bad index reports and gives null, whereas GetButton below gives null without a report.
        Korrin::ReportAndBreak("Wrong map item index!", Korrin::kGameModule, "Source\\Map", 0);
        return nullptr;
    }
    return mItems.Elements()[index];
}

MapButton* Map::GetButton(std::uint32_t index) const
{
    return index < mButtons.size() ? mButtons.Elements()[index] : nullptr;
}

void Map::ResetItems()
{
    // Every item is hidden and stopped first, then only the two start items are shown again.
    for (MapItem* item : mItems)
    {
        item->time = 0.0f;
        item->visible = false;
        item->running = false;
    }
    for (std::uint32_t index : {kSecondStartItem, kFirstStartItem})
    {
        if (index < mItems.size())
        {
            mItems[index]->time = 0.0f;
            mItems[index]->visible = true;
        }
    }
}

void Map::ShowReachedItems()
{
    const std::uint32_t highest = GameInfo::HighestLevelReached();
    // Walks levels 0 to the highest reached, so a highest of 2 visits levels 0, 1 and 2, bounded
    // by the settings' level count.
    for (std::uint32_t level = 0; level <= highest && level < mSettings.GetLevelCount(); ++level)
    {
        const std::int32_t scenery = mSettings.GetLevel(level).sceneryItem;
        if (scenery < 0 || static_cast<std::uint32_t>(scenery) >= mItems.size())
        {
            continue;
        }
        MapItem* item = mItems[static_cast<std::size_t>(scenery)];
        item->time = 0.0f;
        item->running = false;
        // A reached level's scenery shows at rest, except the two start items, which are hidden
        // once a level is reached.
        item->visible = scenery != kFirstStartItem && scenery != kSecondStartItem;
    }
}

// ---- The frame ----

bool Map::Update(float dt)
{
    const std::uint32_t highest = GameInfo::HighestLevelReached();
    if (mMenuButtons != nullptr)
    {
        if (auto* shop = dynamic_cast<Korrin::GuiButton*>(mMenuButtons->GetByName("MAP_SHOP")))
        {
            // The shop button stays disabled until level 2 is reached.
            shop->SetDisabled(highest < 2);
        }
    }
    UpdateAllGold();
    mBoards.Update(dt);
    if (mNextLevelSparkle != nullptr)
    {
        mNextLevelSparkle->Update(dt);
    }
    // While the shop is open only the child windows update; the map's buttons, animations and
    // water are left as they are.
    if (mShop != nullptr && mShop->IsActive())
    {
        UpdateAll(dt);
        return true;
    }
    if (mSky != nullptr)
    {
        mSky->Update(dt);
    }
    // Disabling clears the buttons' mouse states, so it is done only when the state changes.
    const bool windowShown = GameGuiManager::IsAnyShown();
    if (mMenuButtons != nullptr && mMenuButtons->IsDisabled() != windowShown)
    {
        mMenuButtons->SetDisabled(windowShown);
    }
    UpdateButtons(dt);
    // A click on a level that ClickLevel handles ends the frame with the map kept.
    if (const std::int32_t clicked = GetClickedButton(); clicked >= 0 && ClickLevel(clicked))
    {
        return true;
    }
    UpdateHints();
    if (mSky != nullptr)
    {
        mSky->Update(dt);
    }
    for (Butterfly* butterfly : mButterflies.butterflies)
    {
        butterfly->Update(dt);
    }
    for (MapItem* item : mItems)
    {
        if (item->functional != 0)
        {
            UpdateFunctionalItem(*item, dt);
        }
    }
    for (std::size_t index = 0; index < mAnimals.GetCount(); ++index)
    {
        mAnimals.Get(index)->Update(dt);
    }
    UpdateWater(dt);
    UpdateEffects(dt);
    // The menu buttons decide the result, so this is the only place the frame can end by leaving
    // the map.
    return HandleMenuButtons();
}

void Map::UpdateFunctionalItem(MapItem& item, float dt)
{
    switch (item.functional)
    {
    case MapItem::kMillWheels:
        // The mill wheels turn on every frame whatever the item's state.
        for (Korrin::Mesh* wheel : mMillWheels)
        {
            if (wheel != nullptr)
            {
                RotateMesh(*wheel, dt, 1.0f, 0.5f, 0.5f);
            }
        }
        // Animals 6 to 8 are hidden while the mill item is both visible and running.
        if (item.visible && item.running)
        {
            for (std::size_t animal : {6, 7, 8})
            {
                mAnimals.Hide(animal);
            }
        }
        break;
    case MapItem::kWaterWheelGoing:
        // The water wheel stands still only while its item is visible and not running.
        if ((!item.visible || item.running) && mWaterWheel != nullptr)
        {
            RotateMesh(*mWaterWheel, dt, -0.5f, 0.5f, 0.5f);
        }
        break;
    case MapItem::kAnimals:
        // The first three animals come back while this item is neither visible nor running.
        if (!item.visible && !item.running)
        {
            mAnimals.ShowFirstThree();
        }
        break;
    default:
        break;
    }
}

void Map::UpdateWater(float dt)
{
    auto flow = [dt](Korrin::Mesh* mesh, float rate)
    {
        if (mesh == nullptr)
        {
            return;
        }
        for (std::uint16_t row = 0; row < mesh->GetVertexRows(); ++row)
        {
            for (std::uint16_t column = 0; column < mesh->GetVertexColumns(); ++column)
            {
                // The V offset builds up frame after frame: a river scrolls by -0.01 each second,
                // the pond by -0.006.
                mesh->OffsetVertexUV(row, column, 0.0f, -dt * rate);
            }
        }
    };
    for (Korrin::Mesh* river : mRivers)
    {
        flow(river, kRiverFlow);
    }
    flow(mPond, kPondFlow);
}

void Map::UpdateEffects(float dt)
{
    for (MapItem* item : mDrawItems)
    {
        if (!item->running)
        {
            continue;
        }
        item->time += dt;
        // Time is clamped so the effect stops on its last moment: with timeEffect 2, a time of
        // 1.98 plus dt 0.05 gives 2.03, which is set back to 2 and stopped.
        if (item->time > item->timeEffect)
        {
            item->running = false;
            item->time = item->timeEffect;
        }
    }
}

bool Map::HandleMenuButtons()
{
    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    if (clicked == nullptr)
    {
        // With no GUI message the map stays, unless Escape is pressed while there is no Menu
        // button.
        return !EscapeWithoutMenuButton() || LeaveForMainMenu();
    }
    if (clicked->GetName() == "MAP_SHOP")
    {
        Korrin::PlaySoundOnce("click_button");
        if (mShop != nullptr)
        {
            mShop->SetActive(true);
        }
        return true;
    }
    if (clicked->GetName() == "MAP_MENU")
    {
        Korrin::PlaySoundOnce("click_button");
        return LeaveForMainMenu();
    }
    // Clicks on any other element keep the map.
    return true;
}

bool Map::EscapeWithoutMenuButton() const
{
    // A damaged "Map.lua" may give no Menu button: Escape is then the way back, so that the player is
    // never held on a map he cannot leave.
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    // Escape counts only when no game window is open and the menu container or its MAP_MENU button
    // is missing.
    return input != nullptr && input->IsKeyPressed(Platform::VirtualKey::Escape) &&
           !GameGuiManager::IsAnyShown() &&
           (mMenuButtons == nullptr || mMenuButtons->GetByName("MAP_MENU") == nullptr);
}

bool Map::LeaveForMainMenu()
{
    if (mMenuButtons != nullptr)
    {
        // Disabling the menu buttons first stops further clicks while the screen switches.
        mMenuButtons->SetDisabled(true);
    }
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("MAP_MENU");
    }
    if (RunningGame* main = RunningGame::Peek())
    {
        main->SetCurrent(RunningGame::kMainMenuScreen);
    }
    // False is what tells Update's caller that the map is being left.
    return false;
}
