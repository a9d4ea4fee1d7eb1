// Drawing the world map: landscape, water, wheels, decorations, buttons and the board shown.
#include "engine/Gui/GuiContainer.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Sprite.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/SafeVector.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/Board/ProgressBoardManager.h"
#include "game/Game/GameInfo.h"
#include "game/Map/CupSparkle.h"
#include "game/Map/Map.h"
#include "game/Map/MapButton.h"
#include "game/Map/MapItem.h"
#include "game/Map/MapShopGui.h"
#include "game/Menu/Butterfly.h"
#include "game/Util/AnimatedObject.h"
#include "game/Util/AnimatedObjectList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

// The water wheel's mesh is drawn shifted by this; every other mesh on the map is drawn at the
// origin.
const Korrin::Vector2 kWaterWheelOffset{117.0f, 290.0f};

void DrawMapMesh(Korrin::Mesh* mesh, const Korrin::Vector2& offset)
{
    if (mesh != nullptr)
    {
        // Draws every cell of the mesh, using its vertex column and row counts, with the offset
        // converted to ints by CheckedInteger.
        mesh->DrawCells(Korrin::CheckedInteger<int>(offset.x), Korrin::CheckedInteger<int>(offset.y),
                        mesh->GetVertexColumns(), mesh->GetVertexRows());
    }
}

} // namespace

// ---- Drawing ----

void Map::Draw()
{
    // While the map shop is open only the contained objects are drawn, and the landscape, buttons
    // and board are skipped.
    if (mShop != nullptr && mShop->IsActive())
    {
        DrawAll();
        return;
    }
    // Layers go back to front: sky, then rivers and pond, then the background sprite over them,
    // items, animals, buttons, butterflies, menu buttons and, last, the board.
    if (mSky != nullptr)
    {
        mSky->Draw();
    }
    for (Korrin::Mesh* river : mRivers)
    {
        DrawMapMesh(river, {});
    }
    DrawMapMesh(mPond, {});
    if (mBackground != nullptr)
    {
        mBackground->Draw(Korrin::CheckedInteger<int>(mBackground->GetPosition().x),
                          Korrin::CheckedInteger<int>(mBackground->GetPosition().y));
    }
    DrawItems();
    for (std::size_t index = 0; index < mAnimals.GetCount(); ++index)
    {
        if (mAnimals.Get(index)->IsEnabled())
        {
            mAnimals.Get(index)->Draw();
        }
    }
    DrawButtons();
    DrawButterflies(mButterflies);
    if (mMenuButtons != nullptr)
    {
        mMenuButtons->Draw();
    }
    DrawShownBoard();
}

void Map::DrawShownBoard()
{
    mBoards.Draw();
}

void Map::DrawItems()
{
    // Without frames there is nothing to draw, and this check also keeps GetFrameCount() - 1 from
    // going below zero.
    if (mItemIcons == nullptr || mItemIcons->GetFrameCount() == 0)
    {
        return;
    }
    const Korrin::Colour own = mItemIcons->GetColour();
    const auto lastFrame = static_cast<std::uint32_t>(mItemIcons->GetFrameCount() - 1);
    for (const MapItem* item : mDrawItems)
    {
        // An item that is not yet visible is still drawn while its effect runs, so fading or
        // sinking items stay on screen until the effect ends.
        if (!item->visible && !item->running)
        {
            continue;
        }
        // An index past the sheet draws the last frame instead: index 40 on a sheet of 36 frames
        // draws frame 35.
        const auto frame = static_cast<std::uint16_t>(std::min(item->index, lastFrame));
        const int x = Korrin::CheckedInteger<int>(item->pos.x);
        const int y = Korrin::CheckedInteger<int>(item->pos.y);
        float alpha = own.alpha;
        bool drawn = false;
        switch (item->effect)
        {
        case MapItem::kBlink:
            // The running blink alpha is |sin(8 t)|, which swings between 0 and 1 with a period of
            // π/8, about 0.39 in item time.
            alpha = item->running ? std::fabs(std::sin(item->time * 8.0f)) : own.alpha;
            break;
        case MapItem::kFade:
            alpha = item->FadeAlpha();
            break;
        case MapItem::kSink:
        {
            const Korrin::Rect& source = mItemIcons->GetFrameRect(frame);
            const float w = source.Width();
            const float h = source.Height();
            // The clip's top edge moves down as time nears timeEffect: with h = 40, EffectLength 2
            // and 0.5 left, top = y + 40 - 10 = y + 30, so only the bottom 10 pixels show.
            const float top =
                static_cast<float>(y) + h - ((item->timeEffect - item->time) * h) / item->EffectLength();
            mItemIcons->DrawFrameInRect(frame, static_cast<float>(x), static_cast<float>(y),
                                        Korrin::Rect{static_cast<float>(x), top, static_cast<float>(x) + w,
                                                     static_cast<float>(y) + h});
            drawn = true;
            break;
        }
        default:
            break;
        }
        mItemIcons->SetColour(own.red, own.green, own.blue, alpha);
        if (!drawn)
        {
            mItemIcons->DrawFrame(frame, x, y);
        }
        // The wheel meshes tied to an item take the item's tint and alpha, so they blink and fade
        // together with it.
        if (item->functional != 0)
        {
            DrawFunctionalItem(*item, own.red, own.green, own.blue, alpha);
        }
        // The sheet's tint goes back to opaque white after each item, so each item's alpha is set
        // fresh.
        mItemIcons->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void Map::DrawFunctionalItem(const MapItem& item, float red, float green, float blue, float alpha)
{
    switch (item.functional)
    {
    case MapItem::kMillWheels:
        for (Korrin::Mesh* wheel : mMillWheels)
        {
            if (wheel != nullptr)
            {
                wheel->SetColour(red, green, blue, alpha);
                DrawMapMesh(wheel, {});
            }
        }
        break;
    case MapItem::kWaterWheel:
        if (mWaterWheel != nullptr)
        {
            mWaterWheel->SetColour(red, green, blue, alpha);
            DrawMapMesh(mWaterWheel, kWaterWheelOffset);
        }
        break;
    case MapItem::kWaterWheelGoing:
        // The going water wheel is drawn untinted, and only while its item is not visible.
        if (mWaterWheel != nullptr && !item.visible)
        {
            mWaterWheel->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
            DrawMapMesh(mWaterWheel, kWaterWheelOffset);
        }
        break;
    default:
        break;
    }
}

void Map::DrawButtons()
{
    if (mButtonIcons == nullptr || mButtonIcons->GetFrameCount() == 0)
    {
        return;
    }
    // The button whose index equals the highest level reached carries the next-level sparkle until
    // the final clip has been seen.
    const std::uint32_t highest = GameInfo::HighestLevelReached();
    const bool finalSeen = FinalClipSeen();
    const auto lastFrame = static_cast<std::int64_t>(mButtonIcons->GetFrameCount() - 1);
    for (std::size_t index = 0; index < mButtons.size(); ++index)
    {
        const MapButton& button = *mButtons[index];
        const bool live = button.state != MapButton::kLocked;
        // A pressed button sinks 5 pixels and a hovered or pressed one is highlighted; locked
        // buttons do neither, even under the mouse.
        const float offset = button.mouse == MapButton::kPressed && live ? 5.0f : 0.0f;
        const bool highlighted =
            (button.mouse == MapButton::kHover || button.mouse == MapButton::kPressed) && live;
        const Korrin::Vector2 at{button.pos.x, button.pos.y + offset};
        if (index == highest && !finalSeen && mNextLevelSparkle != nullptr)
        {
            mNextLevelSparkle->Draw(at);
        }
        // The frame is the type's row of six plus the state: type 2 in kGold (3) gives 2 * 6 + 3 =
        // 15. The result is clamped into the sheet, so a negative type draws frame 0.
        const std::int64_t frame = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(button.type) * MapButton::kFramesPerType + button.state, 0, lastFrame);
        mButtonIcons->DrawFrame(static_cast<std::uint16_t>(frame), Korrin::CheckedInteger<int>(at.x),
                                Korrin::CheckedInteger<int>(at.y));
        // List 0 holds the gold sparkles and list 1 the silver ones; a button past a list's end,
        // or with no effect loaded, gets none.
        if (button.state == MapButton::kGold && index < mCupSparkles[0].size() &&
            mCupSparkles[0][index].effect != nullptr)
        {
            mCupSparkles[0][index].effect->Draw(at);
        }
        else if (button.state == MapButton::kSilver && index < mCupSparkles[1].size() &&
                 mCupSparkles[1][index].effect != nullptr)
        {
            mCupSparkles[1][index].effect->Draw(at);
        }
        if (highlighted)
        {
            // Buttons showing a cup get their own selection sprite; every other state uses the
            // plain one.
            Korrin::Sprite* selection = button.state == MapButton::kGold || button.state == MapButton::kSilver
                                            ? mCupSelection
                                            : mButtonSelection;
            if (selection != nullptr)
            {
                selection->Draw(Korrin::CheckedInteger<int>(at.x), Korrin::CheckedInteger<int>(at.y));
            }
        }
    }
}
