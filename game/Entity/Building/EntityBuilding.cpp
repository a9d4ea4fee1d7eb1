/*
 * Builds, loads and places one production building. The constructor looks up its kind and cost
 * record. Init loads the GUI sprites, the completion effect and the font, and on its first call
 * the per-level meshes and door sprites from the kind's Lua file. Reset runs at every level start:
 * it settles the side, mirrors the building once for side 1, lays out the click box and progress
 * bar, and winds the meshes to rest. The sprites and the particle system come from their managers,
 * and the destructor hands them back.
 */
#include "game/Entity/Building/EntityBuilding.h"

#include "engine/Gui/FontManager.h"
#include "engine/Log/LogLine.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/BuildingWorker.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityTaskManager.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/LevelLookup.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Util/HintArrow.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace Korrin
{
class NullSprite;
} // namespace Korrin

namespace
{

constexpr const char* kGuiFile = "GuiBuilding.lua";
constexpr float kTaskRowLeft = 120.0f;
constexpr float kTaskRowDown = 18.0f;
// The mirrored building turns about the middle of its four cells, two cells left of its anchor's right.
constexpr float kMirrorShift = 128.0f;
constexpr float kBarRise = 90.0f;
constexpr float kBarRightOfClick = 40.0f;
constexpr float kScreenLeft = 10.0f;
constexpr float kScreenRight = 1014.0f;
constexpr float kEffectLeft = 23.0f;
constexpr float kEffectDown = 21.0f;
// The meshes' end, past any construction animation.
constexpr float kMeshRestTime = 1200.0f;

// A mesh of an image-list description, at rest at its start.
std::unique_ptr<AniMeshContainer> LoadMesh(const std::string& file)
{
    auto mesh = std::make_unique<AniMeshContainer>();
    mesh->Load(file, true);
    // Starts at time 0; Reset later moves it to kMeshRestTime.
    mesh->SetTime(0.0f);
    return mesh;
}

} // namespace

// mKind is null for any type not in the table. The getters then return 0 or -1, and Init logs
// instead of loading.
EntityBuilding::EntityBuilding(std::uint8_t type) : mKind(BuildingKind::Find(type))
{
    mType = type;
    TakeCostRecord();
    mHintArrow = std::make_unique<HintArrow>();
    mHintArrow->Create();
}

EntityBuilding::~EntityBuilding()
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (BuildingStruct& level : mLevels)
        {
            sprites->DeleteSprite(level.door);
        }
        for (Korrin::NullSprite* sprite :
             {static_cast<Korrin::NullSprite*>(mBar[0]), static_cast<Korrin::NullSprite*>(mBar[1]),
              static_cast<Korrin::NullSprite*>(mIcons), static_cast<Korrin::NullSprite*>(mSign)})
        {
            sprites->DeleteSprite(sprite);
        }
        for (Korrin::AnimatedSprite* working : mWorking)
        {
            sprites->DeleteSprite(working);
        }
    }
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek(); particles && mCompletion)
    {
        particles->DeleteParticleSystem(mCompletion);
    }
    mIdleSign.Release();
}

std::string EntityBuilding::GetBuildingName(std::uint8_t type)
{
    if (const BuildingKind* kind = BuildingKind::Find(type))
    {
        return kind->name;
    }
    if (type == kRope)
    {
        return "Rope";
    }
    // An unknown type gets the logged message itself as its name, not an empty string.
    const std::string missing = "Name not found ! (EntitiBuilding)";
    Korrin::LogLine(missing);
    return missing;
}

std::uint8_t EntityBuilding::GetProductGoods(std::uint8_t order) const
{
    // Orders count up from the first product: the Mill (product 98) with order 1 gives goods 99.
    return mKind != nullptr ? static_cast<std::uint8_t>(mKind->product + order) : 0;
}

std::int32_t EntityBuilding::GetDescriptionNumber(std::int32_t level) const
{
    // Description numbers count up from the kind's base by level: the Mill's base 16 at level 2
    // gives 18.
    return mKind != nullptr ? mKind->descriptionBase + level : -1;
}

std::uint16_t EntityBuilding::GetOrderIconFrame() const
{
    return mKind != nullptr ? mKind->orderIconFrame : 0;
}

std::int32_t EntityBuilding::GetMissingInputBubble() const
{
    return mKind != nullptr ? mKind->missingInputBubble : -1;
}

std::uint16_t EntityBuilding::GetBuildingOrdinal() const
{
    return mKind != nullptr ? mKind->ordinal : 0;
}

Korrin::Vector2 EntityBuilding::GetOffseForUpgradePS() const
{
    float left = 0.0f;
    float right = 0.0f;
    // The offset is chosen by type code, and by mSide below; only OilB (50) also depends on the
    // upgrade level, and at any level other than 1 or 2 it gets none.
    switch (mType)
    {
    case 26:
        left = -168.0f, right = -131.0f;
        break;
    case 30:
        left = -149.0f, right = -149.0f;
        break;
    case 34:
    case 38:
        left = -164.0f, right = -134.0f;
        break;
    case 42:
        left = -154.0f, right = -144.0f;
        break;
    case 46:
        left = -154.0f, right = -134.0f;
        break;
    case 50:
        if (mUpgradeLevel == 1)
        {
            left = -154.0f, right = -134.0f;
        }
        else if (mUpgradeLevel == 2)
        {
            left = -164.0f, right = -129.0f;
        }
        break;
    case 54:
        left = -154.0f, right = -139.0f;
        break;
    case 58:
        left = -164.0f, right = -144.0f;
        break;
    case 62:
        left = -164.0f, right = -139.0f;
        break;
    case 66:
        left = -169.0f, right = -139.0f;
        break;
    default:
        break;
    }
    // A type with no entry, OilB at another level, or a side above 1 is logged and yields a zero
    // vector.
    if ((left == 0.0f && right == 0.0f) || mSide > 1)
    {
        Korrin::LogLine("! Error in EntityBuilding::GetOffseForUpgradePS()");
        return {};
    }
    // Side 0 takes the left value and side 1 the right one.
    return {mSide == 0 ? left : right, 0.0f};
}

void EntityBuilding::Load(const std::string& stem)
{
    // For the Mill this reads "Mill_up.building", "Mill.lua" and, for level 2, "Mill2.building".
    mConstruction = LoadMesh(stem + "_up.building");
    Korrin::LuaScript script;
    script.LoadFile(stem + ".lua", Korrin::LuaScript::IfMissing::Report);
    // Levels are pushed in order 1 to kLevels, so mLevels[k] holds file k + 1, and CurrentLevel's
    // index 0 is file 1.
    for (std::uint16_t n = 1; n <= kLevels; ++n)
    {
        ReadLevel(script, stem, n);
    }
}

void EntityBuilding::ReadLevel(Korrin::LuaScript& script, const std::string& stem, std::uint16_t n)
{
    Korrin::LuaStackGuard guard(script.GetState());
    const std::string number = std::to_string(n);
    BuildingStruct level;
    level.mesh = LoadMesh(stem + number + ".building");
    // OffHRect has no level number, so every level reads the same table and the last good read
    // stands.
    if (const LuaValue rect = script.GetGlobal("OffHRect"); rect.Require(LuaValue::Kind::Table))
    {
        // Read into a temporary, so a failed read leaves the earlier offsets in place.
        std::array<float, 4> offsets{};
        if (rect.GetFloat4(offsets[0], offsets[1], offsets[2], offsets[3]))
        {
            mHitOffsets = offsets;
        }
        else
        {
            Korrin::LogLine("Error " + stem + "OffHRect");
        }
    }
    if (const LuaValue back = script.GetGlobal(("BackIndex" + number).c_str());
        back.Expect(LuaValue::Kind::Number))
    {
        // A count of parts: one outside 0..255 takes the nearest bound, logged.
        level.backCount = static_cast<std::uint8_t>(back.ToNumberIn(0.0, 255.0));
    }
    if (const LuaValue door = script.GetGlobal(("DoorOff" + number).c_str());
        door.Expect(LuaValue::Kind::Table))
    {
        // Sized to five before the read so the pointer has room for all five values; without a
        // DoorOff table the vector stays empty.
        level.doorOffsets.assign(5, 0.0f);
        float* o = level.doorOffsets.data();
        if (!door.GetFloat5(o[0], o[1], o[2], o[3], o[4]))
        {
            Korrin::LogLine("Error " + stem + "DoorOff" + number);
        }
    }
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        if (const LuaValue door = script.GetGlobal(("Door" + number).c_str());
            door.Expect(LuaValue::Kind::Table))
        {
            // Without a sprite manager or a Door table the level's door stays null, and the
            // destructor's delete loop sees that null.
            level.door = sprites->CreateAnimatedSpriteFromTable(door);
        }
    }
    // With no part named "Door", this stays one past the last part (capped at 255): 12 parts give
    // 12.
    level.doorPart = static_cast<std::uint8_t>(std::min<std::size_t>(level.mesh->GetEntityCount(), 255));
    for (std::size_t part = 0; part < level.mesh->GetEntityCount(); ++part)
    {
        const AniMeshContainer::Entity* entity = level.mesh->GetEntity(static_cast<int>(part));
        if (entity != nullptr && entity->name == "Door")
        {
            level.doorPart = static_cast<std::uint8_t>(part);
            break;
        }
    }
    mLevels.push_back(std::move(level));
}

void EntityBuilding::Init()
{
    if (mHintArrow)
    {
        mHintArrow->Load();
    }
    // Each piece is made only when not already held, so a second Init loads nothing twice; the
    // sign stands for the whole GUI group.
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek(); particles && !mCompletion)
    {
        mCompletion = particles->CreateParticleSystem("BuildingCompleted.particle", "BuildingCompleted");
    }
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek(); sprites && !mSign)
    {
        mBar[0] = sprites->LoadSprite("Progressbar", kGuiFile);
        mBar[1] = sprites->LoadSprite("Progressbar1", kGuiFile);
        if (mBar[1] != nullptr)
        {
            // The fill bar's full source rectangle is kept.
            mFillRect = mBar[1]->GetSrcRect();
        }
        mIcons = sprites->LoadAnimatedSprite("IconsProgressList", kGuiFile);
        mSign = sprites->LoadAnimatedSprite("BuyBuilding", "BuyBuilding.lua");
        if (mSign != nullptr)
        {
            mSignOffset = mSign->GetPosition();
        }
    }
    if (Korrin::FontManager* fonts = Korrin::FontManager::Peek())
    {
        mFont = fonts->GetFont("font01.fnt");
    }
    // An unknown kind loads no meshes. Meshes load only while mLevels is empty, so a repeated Init
    // does not load them again.
    if (mKind == nullptr)
    {
        Korrin::LogLine("Неучтенный параметр в EntityBuilding::Load()");
    }
    else if (mLevels.empty())
    {
        Load(mKind->stem);
        mOrdinal = mKind->ordinal;
        // Only the Roaster (38), Bakery (46) and OilB (50) get the three Working sprites, read
        // from the kind's own Lua file.
        if (mType == 38 || mType == 46 || mType == 50)
        {
            Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
            for (const char* name : {"Working1", "Working2", "Working3"})
            {
                if (sprites != nullptr)
                {
                    mWorking.push_back(sprites->LoadAnimatedSprite(name, std::string(mKind->stem) + ".lua"));
                }
            }
        }
    }
    const bool boyKind = mKind != nullptr && !mKind->fairy;
    // Boys' kinds use one sign mesh; fairy kinds and unknown kinds use the other.
    mIdleSign.Load(boyKind ? "s_table01.mesh" : "s_table02.mesh", true);
    if (EntityManager* entities = LevelLookup::Entities())
    {
        entities->AddOverlayEntity(this);
    }
}

void EntityBuilding::Reset()
{
    if (mUpgradeLevel == 0)
    {
        // Level 0 allows one task; SetUpgradeLevel raises the limit to 3 or 5.
        SetTaskLimit(1);
    }
    SetTaskPosition(mX - kTaskRowLeft, mY + kTaskRowDown);
    TakeCostRecord();
    if (EntityTaskManager* tasks = EntityTaskManager::Peek())
    {
        tasks->Register(this);
    }
    if (mSide != 0 && mSide != 1)
    {
        // A side outside 0 and 1 is derived from the walk cell: mWalkI 10 gives side 1, and 8
        // gives side 0.
        mSide = mWalkI > 8 ? 1 : 0;
    }
    // Must follow the side's choice, since mirroring and the click box depend on it.
    PlaceRectangles();
    for (BuildingStruct& level : mLevels)
    {
        // Winds each level mesh past any construction animation, so it shows at rest.
        level.mesh->SetAnimationTime(kMeshRestTime);
        level.mesh->SetLoop(0);
    }
    if (mConstruction)
    {
        mConstruction->SetAnimationTime(kMeshRestTime);
        mConstruction->SetLoop(0);
    }
    mSignRect = {mX - 160.0f, mY - 103.0f, mX + 40.0f, mY + 45.0f};
    if (mCompletion != nullptr)
    {
        // Needs mBarX and mBarY from PlaceRectangles: the effect sits 23 to the right of and 21
        // below the bar's corner.
        mCompletion->SetPosition({mBarX + kEffectLeft, mBarY + kEffectDown});
        mCompletion->Stop();
    }
    mDoorRate = -kDoorRate;
    if (mWorker != nullptr && mWorker->IsActive())
    {
        mWorker->SetIJ(mSide == 0 ? mWalkI : mWalkI - 3, mWalkJ);
    }
    mWorkingFrameTime = 0.0f;
}

void EntityBuilding::PlaceRectangles()
{
    // The four offsets are distances from the anchor: left, up, right and down.
    const auto [left, top, right, bottom] = mHitOffsets;
    const float halfHeight = std::fabs(bottom - top) * 0.5f;
    Korrin::Rect click;
    if (mSide == 1)
    {
        // Mirrored only once, however often the level restarts.
        if (!mMirrored)
        {
            for (BuildingStruct& level : mLevels)
            {
                level.mesh->FlipHorizontal();
                if (level.door != nullptr)
                {
                    level.door->SetMirrorH(true);
                    level.door->SetSrcRectF(level.door->GetSrcRect());
                }
            }
            if (mConstruction)
            {
                mConstruction->FlipHorizontal();
            }
            mMirrored = true;
        }
        // Mirrored, the left and right offsets swap and the box shifts 128 to the left: mX 500
        // with left 100 and right 60 spans 312 to 472, against 400 to 560 unmirrored.
        click = {mX - right - kMirrorShift, mY - top, mX + left - kMirrorShift, mY + bottom};
        // Mirrored, the bar starts 40 left of the box's right edge; otherwise it starts at the
        // box's left edge.
        mBarX = click.right - kBarRightOfClick;
    }
    else
    {
        click = {mX - left, mY - top, mX + right, mY + bottom};
        mBarX = click.left;
    }
    SetRect(click);
    // With mY 300 and vertical offsets 100 and 60, the half-height is 20, so the bar's top is 300
    // − 20 − 90 = 190.
    mBarY = mY - halfHeight - kBarRise;
    const float barWidth =
        mBar[0] != nullptr ? mBar[0]->GetSrcRect().right - mBar[0]->GetSrcRect().left : 0.0f;
    // A bar starting left of the screen moves to x 10, and one running past 1014 is pulled back by
    // its width.
    if (mBarX < 0.0f)
    {
        mBarX = kScreenLeft;
    }
    if (mBarX + barWidth > kScreenRight)
    {
        mBarX = kScreenRight - barWidth;
    }
}

void EntityBuilding::SetUpgradeLevel(std::uint16_t level)
{
    // Any other level keeps the previous task limit.
    mUpgradeLevel = level;
    if (level == 1)
    {
        SetTaskLimit(3);
    }
    else if (level == 2)
    {
        SetTaskLimit(5);
    }
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("SetCurrentUpgrade %i", static_cast<int>(level));
    }
}

EntityBuilding::BuildingStruct* EntityBuilding::CurrentLevel()
{
    // Null when the level is beyond the loaded levels, as before Init or for an unknown kind.
    return mUpgradeLevel < mLevels.size() ? &mLevels[mUpgradeLevel] : nullptr;
}

std::uint16_t EntityBuilding::WorkerHirePrice() const
{
    // The hire price is the level-0 value of the worker's cost record; with no worker the empty
    // shared record is used.
    return CostRecord::GetLevelValue(0, BuildingWorker::GetCost(mWorker));
}

std::uint16_t EntityBuilding::WorkerUpgradePrice() const
{
    // The price of the next level is asked at the current level + 1.
    return CostRecord::GetLevelValue(static_cast<std::uint16_t>(BuildingWorker::GetUpgradeLevel(mWorker) + 1),
                                     BuildingWorker::GetCost(mWorker));
}
