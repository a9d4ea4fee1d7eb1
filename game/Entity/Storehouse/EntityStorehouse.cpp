/*
 * The storehouse building: a grid of boxes in mCells whose rows unlock with the upgrade level, a
 * flag beside it that opens the storehouse window, and panel pages for upgrading it. Init places
 * the boxes from the building's position and loads the pictures. Reset picks the side and the hit
 * rectangles. Update steps the flag wave, tracks fullness and updates the boxes. Draw layers lids,
 * building, roof, foundation, pillar with flag, goods and lock doors. The wave state sWave is
 * static, so all storehouses share one wave, and each Update call steps it. Save and Load keep the
 * cells and the level, in that order.
 */
#include "game/Entity/Storehouse/EntityStorehouse.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Log/LogLine.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Random.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/PanelControls.h"
#include "game/Entity/Storehouse/StoreEntityServices.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/CostRecord.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Korrin
{
class NullSprite;
} // namespace Korrin
struct StoreCell;

namespace
{
constexpr const char* kStorehouseFile = "StoreHouse.lua";
// Box k sits at (x + 26 + 34.5 (k mod 3), y - 134 + 33 (k div 3)).
constexpr float kBoxLeft = 26.0f;
constexpr float kBoxStepX = 34.5f;
constexpr float kRowTop = -134.0f;
constexpr float kBoxStepY = 33.0f;
// The goods of a box show through this window of its opening.
const Korrin::Rect kStorehouseGoodsClip{7.0f, -20.0f, 37.0f, 6.0f};
// The panel's picture of the storehouse at level n is frame n + 12.
constexpr std::int32_t kStorehousePictureBase = 12;
constexpr std::uint32_t kPanelLevels = 4;
// A wave may start once a second: one chance in five.
constexpr float kWaveInterval = 1.0f;
constexpr int kWaveChance = 5;
constexpr float kWaveSpeed = 6.0f;
// The first wave stops this many frames short of the end; the second starts at frame 10.
constexpr std::size_t kFirstWaveShortfall = 5;
constexpr float kSecondWaveStart = 10.0f;

std::uint16_t ClampFrame(const Korrin::AnimatedSprite& sprite, std::size_t frame)
{
    // The frame is limited to the last frame. Callers must check for a nonzero frame count first,
    // since zero would make count - 1 wrap around.
    return static_cast<std::uint16_t>(std::min(frame, sprite.GetFrameCount() - 1));
}
} // namespace

EntityStorehouse::FlagWave EntityStorehouse::sWave;

EntityStorehouse::EntityStorehouse()
{
    mType = kStorehouse;
    TakeCostRecord();
}

EntityStorehouse::~EntityStorehouse()
{
    ReleasePictures();
}

// Each sprite is deleted through the sprite manager and then nulled, so a second call deletes
// nothing. Without a manager the pointers are still cleared.
void EntityStorehouse::ReleasePictures()
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (Korrin::NullSprite* sprite : std::initializer_list<Korrin::NullSprite*>{
                 mBuilding, mFoundation, mRoof, mPillar, mFlag, mLockDoor})
        {
            sprites->DeleteSprite(sprite);
        }
    }
    mBuilding = nullptr;
    mFoundation = mRoof = mPillar = mFlag = mLockDoor = nullptr;
}

void EntityStorehouse::LoadPictures()
{
    // Pictures are released first, so a reload does not keep the old ones.
    ReleasePictures();
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    mBuilding = sprites->LoadSprite("Storehouse", "Storehouse.lua");
    mFoundation = sprites->LoadAnimatedSprite("Foundation", kStorehouseFile);
    mRoof = sprites->LoadAnimatedSprite("Roof", kStorehouseFile);
    mPillar = sprites->LoadAnimatedSprite("Pillar", kStorehouseFile);
    mFlag = sprites->LoadAnimatedSprite("Flag", kStorehouseFile);
    mLockDoor = sprites->LoadAnimatedSprite("LockDoor", kStorehouseFile);
}

void EntityStorehouse::Init()
{
    mHintArrow.Create();
    mHintArrow.Load();
    LoadPictures();
    mCells.Init();
    std::vector<StoreCell>& cells = mCells.GetCells();
    for (std::size_t k = 0; k < cells.size(); ++k)
    {
        // Positions come from mX and mY at Init time, so they do not follow the building if it is
        // placed again later.
        cells[k].x = mX + kBoxLeft + kBoxStepX * static_cast<float>(k % kColumns);
        cells[k].y = mY + kRowTop + kBoxStepY * static_cast<float>(k / kColumns);
        cells[k].animation = 0.0f;
    }
    if (EntityManager* manager = LevelLookup::Entities())
    {
        manager->AddOverlayEntity(this);
    }
}

void EntityStorehouse::Reset()
{
    Entity::Reset();
    if (mSide != 0 && mSide != 1)
    {
        // An unset side is chosen from the walk column: mWalkI of 8 or more puts the building on
        // side 1, which is drawn mirrored. Example: mWalkI 10 gives side 1.
        mSide = mWalkI >= 8 ? 1 : 0;
    }
    if (mSide == 0)
    {
        mMirrored = 0;
        // The flag rectangle lies to the right of the building when unmirrored and to the left
        // when mirrored. The hit rectangle shifts by 5 accordingly.
        mFlagRect = {mX + 120.0f, mY - 151.0f, mX + 195.0f, mY - 75.0f};
        SetRect({mX, mY - 140.0f, mX + 120.0f, mY + 20.0f});
    }
    else
    {
        mMirrored = 1;
        mFlagRect = {mX - 70.0f, mY - 151.0f, mX + 5.0f, mY - 75.0f};
        SetRect({mX + 5.0f, mY - 140.0f, mX + 120.0f, mY + 20.0f});
    }
    if (mPillar != nullptr)
    {
        mPillar->SetMirrorH(mMirrored != 0);
    }
    // Locks are reapplied after the reset so they match the current level.
    UpdateBoxLocks();
}

void EntityStorehouse::UpdateBoxLocks()
{
    // Each index below (level + 1) × kColumns is unlocked and the rest are locked. Example: level
    // 1 opens the first two rows.
    const std::size_t open = (static_cast<std::size_t>(mUpgradeLevel) + 1) * kColumns;
    std::vector<StoreCell>& cells = mCells.GetCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        cells[i].unlocked = i < open ? 1 : 0;
    }
}

bool EntityStorehouse::Update(float dt)
{
    // The wave draws from the engine's generator: moved on here, not while drawing, so a frame left
    // undrawn leaves the same sequence for the play after it.
    StepWave(dt, mFlag != nullptr ? mFlag->GetFrameCount() : 0);
    // mFull is set every frame. The hint arrow animates only while the boxes are full, and
    // DrawPillarAndFlag shows it at the flag.
    if (mCells.IsFull())
    {
        mHintArrow.Update(dt);
        mFull = 1;
    }
    else
    {
        mFull = 0;
    }
    mCells.Update(dt);
    return true;
}

bool EntityStorehouse::Upgrade()
{
    // A refused base upgrade adds no effect and changes no locks.
    if (!Entity::Upgrade())
    {
        return false;
    }
    if (GameParticleManager* effects = GameParticleManager::Peek())
    {
        effects->AddParticleToDQ(kParticleStorehouseUpgrade, {mX - 5.0f, mY + 20.0f});
    }
    UpdateBoxLocks();
    return true;
}

bool EntityStorehouse::IsEmptyFor(std::uint8_t /*mode*/, std::int32_t /*i*/, std::int32_t /*j*/)
{
    return mCells.IsEmpty();
}

bool EntityStorehouse::Interact(std::uint8_t /*mode*/, std::int32_t /*i*/, std::int32_t /*j*/)
{
    Korrin::Vector2 place;
    // Returns true even when nothing was stolen. The effect shows only after a successful steal.
    if (mCells.StealItem(place))
    {
        StoreEntityServices::ShowStealing({place.x + 3.0f, place.y + 17.0f});
    }
    return true;
}

bool EntityStorehouse::GetWalkTarget(WalkTarget* out, std::uint8_t mode)
{
    // A null out pointer returns true and writes nothing.
    if (out == nullptr)
    {
        return true;
    }
    *out = {mWalkI, mWalkJ, this};
    if (mode == kBesideDoorMode)
    {
        // The beside-door mode moves the column one left when mirrored, or two right otherwise.
        // Example: mWalkI 5 gives 4 or 7.
        out->I = mMirrored != 0 ? mWalkI - 1 : mWalkI + 2;
    }
    return true;
}

bool EntityStorehouse::IsPointInside(const Korrin::Vector2& point)
{
    const Korrin::Rect& flag = mFlagRect;
    // The flag is tested before the building, and only a flag hit sets mHover here. Each hint
    // appears at the centre of the rectangle that was hit.
    if (flag.Contains(point))
    {
        StoreEntityServices::ShowHint("FlagHint",
                                      {(flag.left + flag.right) * 0.5f, (flag.top + flag.bottom) * 0.5f});
        mHover = kFlagHover;
        return true;
    }
    if (!Entity::IsPointInside(point))
    {
        return false;
    }
    const Korrin::Rect& rect = GetRect();
    StoreEntityServices::ShowHint("StorehouseHint",
                                  {(rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f});
    return true;
}

bool EntityStorehouse::TryClick()
{
    if (mHover == kFlagHover)
    {
        // The flag opens the window; the click only counts when it is a new one on a free field.
        if (!LeftButtonWentDown())
        {
            return false;
        }
        Korrin::PlaySoundOnce("click_button");
        StoreEntityServices::ShowStorehouseWindow();
        // The flag click returns false even when it opens the window, so the base selection does
        // not happen.
        return false;
    }
    if (!Entity::TryClick())
    {
        return false;
    }
    Korrin::PlaySoundOnce("Storehouse");
    return true;
}

std::uint16_t EntityStorehouse::PriceOfNextLevel() const
{
    return CostRecord::GetLevelValue(mUpgradeLevel, mCost);
}

void EntityStorehouse::ChangeGui()
{
    Korrin::LogLine(" EntityStorehouse::ChangeGui() Изменение _GetGamePanel().SetPanelParam = ");
    GamePanel* panel = GamePanel::Peek();
    if (panel == nullptr)
    {
        return;
    }
    panel->SetCurrentByType(kStorehouse);
    // The panel picture is frame level + 12, and the panel shows four levels.
    panel->SetPanelParam(nullptr, mUpgradeLevel + kStorehousePictureBase, mUpgradeLevel, kPanelLevels, 0);
    Korrin::GuiContainer* page = panel->GetPanel(panel->GetCurrent());
    auto* button =
        page != nullptr ? dynamic_cast<Korrin::GuiButton*>(page->GetByName("STOREHOUSE_UPGRADE")) : nullptr;
    SetUpgradeButton(PriceOfNextLevel(), button);
}

void EntityStorehouse::OnGuiEvent()
{
    const std::string clicked = PanelControls::Clicked();
    if (clicked == "STOREHOUSE_SHOP")
    {
        Korrin::PlaySoundOnce("click_button");
        StoreEntityServices::ClearSelection();
        StoreEntityServices::ShowStorehouseWindow();
    }
    else if (clicked == "STOREHOUSE_UPGRADE")
    {
        // Paid only for a level that can be bought: at the unlocked maximum the button is locked, and a
        // click that reaches here anyway takes no money.
        if (mUpgradeLevel >= mCost.upgradeLevel || mUpgradeLevel >= kLastLevel)
        {
            ChangeGui();
            return;
        }
        LevelTaskInfo* task = LevelTaskInfo::Peek();
        const std::int32_t price = PriceOfNextLevel();
        if (task != nullptr && task->AddMoney(-price))
        {
            Upgrade();
        }
        ChangeGui();
    }
}

Korrin::Vector2 EntityStorehouse::GetFlagPoint() const
{
    const float ox = mMirrored != 0 ? -70.0f : 107.0f;
    const float fx = mMirrored != 0 ? -20.0f : 0.0f;
    // Unmirrored, the flag point is (mX + 132, mY - 146); mirrored, it is (mX - 65, mY - 146).
    return {mX + ox + 25.0f + fx, mY - 146.0f};
}

void EntityStorehouse::StepWave(float dt, std::size_t frameCount)
{
    FlagWave& wave = sWave;
    // The timer builds up every call but is tested only past one second; then it resets. Both Rand
    // calls happen only while the wave is idle.
    wave.timer += dt;
    if (wave.timer > kWaveInterval)
    {
        if (wave.state == 0 && Korrin::Rand() % kWaveChance == 1)
        {
            // An odd Rand() starts the first wave at frame 0; an even one starts the second wave
            // at frame 10.
            const bool first = Korrin::Rand() % 2 != 0;
            wave.state = first ? 1 : 2;
            wave.frame = first ? 0.0f : kSecondWaveStart;
        }
        wave.timer = 0.0f;
    }
    if (wave.state == 0)
    {
        return;
    }
    // The wave advances six frames a second. Example: with 30 frames the first wave runs from 0 to
    // 25, about 4.2 seconds.
    wave.frame += dt * kWaveSpeed;
    const auto count = static_cast<float>(frameCount);
    if (wave.state == 1)
    {
        if (wave.frame > count - static_cast<float>(kFirstWaveShortfall))
        {
            wave.frame = 0.0f;
            wave.state = 0;
        }
    }
    else if (wave.state == 2)
    {
        if (wave.frame > count)
        {
            wave.frame = 0.0f;
            wave.state = 0;
        }
    }
    else
    {
        Korrin::LogLine(" Ошибка качания флага ");
    }
}

void EntityStorehouse::DrawLit(Korrin::AnimatedSprite* sprite, std::uint16_t frame, float x, float y,
                               bool lit)
{
    // Draws the picture normally, then again in blend mode 2 over it when lit.
    DrawInBlend(sprite, frame, x, y, 0);
    if (lit)
    {
        DrawInBlend(sprite, frame, x, y, 2);
    }
}

void EntityStorehouse::DrawInBlend(Korrin::AnimatedSprite* sprite, std::uint16_t frame, float x, float y,
                                   std::uint32_t blend)
{
    if (sprite == nullptr || sprite->GetFrameCount() == 0)
    {
        return;
    }
    sprite->SetBlendMode(blend);
    sprite->DrawFrame(ClampFrame(*sprite, frame), static_cast<int>(x), static_cast<int>(y));
    // Blend mode 0 is restored, so the shared sprite is left in normal mode for the next user.
    sprite->SetBlendMode(0);
}

void EntityStorehouse::DrawPillarAndFlag()
{
    const float ox = mMirrored != 0 ? -70.0f : 107.0f;
    if (mPillar != nullptr)
    {
        mPillar->SetMirrorH(mMirrored != 0);
    }
    // The float wave frame is truncated and clamped to the uint16 range. DrawInBlend then clamps
    // it to the flag's frames.
    const auto flagFrame = static_cast<std::uint16_t>(std::clamp(sWave.frame, 0.0f, 65535.0f));
    const Korrin::Vector2 flag = GetFlagPoint();
    const auto drawPair = [&](std::uint32_t blend)
    {
        DrawInBlend(mPillar, 0, mX + ox, mY - 158.0f, blend);
        DrawInBlend(mFlag, flagFrame, flag.x, flag.y, blend);
    };
    drawPair(0);
    // A hovered flag lights the pair over the whole of it, so the pole's glow lies under the cloth's.
    if (mHover == kFlagHover)
    {
        drawPair(2);
    }
    if (mFull != 0)
    {
        mHintArrow.Draw(flag);
    }
}

void EntityStorehouse::Draw()
{
    // This lit state covers the building, roof, foundation and lock doors; the pillar and flag
    // light only on flag hover.
    const bool lit = mHover == 1 || mPressed == 1;
    mCells.DrawLids();
    // The pillar is drawn under the building when unmirrored, and over the roof and foundation
    // when mirrored.
    if (mMirrored == 0)
    {
        DrawPillarAndFlag();
    }
    if (mBuilding != nullptr)
    {
        mBuilding->SetBlendMode(0);
        mBuilding->Draw(static_cast<int>(mX), static_cast<int>(mY - 132.0f));
        if (lit)
        {
            mBuilding->SetBlendMode(2);
            mBuilding->Draw(static_cast<int>(mX), static_cast<int>(mY - 132.0f));
            mBuilding->SetBlendMode(0);
        }
    }
    DrawLit(mRoof, mUpgradeLevel, mX - 6.0f, mY - 147.0f, lit);
    DrawLit(mFoundation, mUpgradeLevel, mX - 3.0f, mY + 1.0f, lit);
    if (mMirrored != 0)
    {
        DrawPillarAndFlag();
    }
    mCells.DrawGoods(kStorehouseGoodsClip);
    // Every row above the open rows gets a lock door whose frame is the upgrade level. At
    // kLastLevel no door is drawn. Example: level 0 puts doors on rows 1 to kRows - 1.
    for (std::uint32_t row = mUpgradeLevel + 1u; mUpgradeLevel < kLastLevel && row < kRows; ++row)
    {
        DrawLit(mLockDoor, mUpgradeLevel, mX + 3.0f, mY + kRowTop + kBoxStepY * static_cast<float>(row), lit);
    }
}

void EntityStorehouse::Save(Korrin::BinaryWriter& out)
{
    // Load reads the same order: the cells, then a U16 level.
    mCells.Save(out);
    // Kept too: a continued level would otherwise lock again the rows of boxes bought in it.
    out.WriteU16(mUpgradeLevel);
}

void EntityStorehouse::Load(Korrin::BinaryReader& in)
{
    mCells.Load(in);
    const std::uint16_t level = in.ReadU16();
    // A level above the cost record's maximum or kLastLevel marks the reader as failed. The
    // current level and locks are kept.
    if (!in.Ok() || level > mCost.maxLevel || level > kLastLevel)
    {
        in.Fail();
        return;
    }
    mUpgradeLevel = level;
    UpdateBoxLocks();
}
