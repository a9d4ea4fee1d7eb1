/*
 * Drives the companion's panel: a money gauge and two texts from a layout container, filled a
 * little more at each new level. Init must run before Reset and the setters. These look elements
 * up by name and leave the widgets alone when the container or an element is missing. Save and
 * Load pass the shown flag, the maximum, the current money, an extra float and the level count
 * through the record.
 */
#include "game/GUI/Board/QuibProgressGui.h"

#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Render/Sprite.h"
#include "game/Util/TextFormat.h"

#include <algorithm>
#include <cstdlib>
#include <string>

void QuibProgressGui::Init()
{
    if (Korrin::GuiManager* widgets = Korrin::GuiManager::Peek())
    {
        mContainer = widgets->CreateContainer("QuibProgressGui", kScript);
    }
    if (auto* gauge = mContainer != nullptr
                          ? dynamic_cast<Korrin::GuiImage*>(mContainer->GetByName("QUIB_PROGRESS"))
                          : nullptr;
        gauge != nullptr && gauge->GetSprite() != nullptr)
    {
        // The layout's source rect is the empty gauge; each SetCurrentMoney starts from it again.
        mLayoutGauge = gauge->GetSprite()->GetSrcRect();
    }
}

void QuibProgressGui::Reset()
{
    auto* maximum = mContainer != nullptr
                        ? dynamic_cast<Korrin::GuiText*>(mContainer->GetByName("QUIB_MAX_MONEY_TEXT"))
                        : nullptr;
    if (maximum != nullptr)
    {
        // The maximum is the caption name read as a decimal; a caption with no leading digits
        // gives 0.
        mMaxMoney = static_cast<std::uint32_t>(std::strtoul(maximum->GetCaptionName().c_str(), nullptr, 10));
    }
    SetCurrentMoney(0);
    mLevels = 0;
}

void QuibProgressGui::SetMaxMoney(std::uint32_t money)
{
    mMaxMoney = money;
    if (auto* text = mContainer != nullptr
                         ? dynamic_cast<Korrin::GuiText*>(mContainer->GetByName("QUIB_MAX_MONEY_TEXT"))
                         : nullptr)
    {
        text->mCaption = TextFormat::Decimal(money);
    }
}

void QuibProgressGui::SetCurrentMoney(std::uint32_t money)
{
    // Money is capped at the maximum. A maximum of 0 gives a fill of 0 instead of a division by
    // zero.
    mCurrentMoney = std::min(money, mMaxMoney);
    const float filled =
        mMaxMoney > 0 ? static_cast<float>(mCurrentMoney) / static_cast<float>(mMaxMoney) : 0.0f;
    // The gauge's right edge moves left as the money grows, as the layout's picture is drawn.
    mGaugeRect = mLayoutGauge;
    // A half-full gauge moves the right edge left by half of kGaugeWidth.
    mGaugeRect.right -= kGaugeWidth * filled;
    if (auto* gauge = mContainer != nullptr
                          ? dynamic_cast<Korrin::GuiImage*>(mContainer->GetByName("QUIB_PROGRESS"))
                          : nullptr)
    {
        gauge->SetSrcRect(mGaugeRect);
    }
    if (auto* text = mContainer != nullptr
                         ? dynamic_cast<Korrin::GuiText*>(mContainer->GetByName("QUIB_CURRENT_MONEY_TEXT"))
                         : nullptr)
    {
        text->mCaption = TextFormat::Decimal(mCurrentMoney) + u" / " + TextFormat::Decimal(mMaxMoney);
    }
}

void QuibProgressGui::LevelCompleted(std::uint32_t /*highestLevel*/)
{
    ++mLevels;
    // The n-th level adds kMoneyStep·n, so three levels from zero give 6·kMoneyStep until the cap
    // is reached.
    SetCurrentMoney(mCurrentMoney + kMoneyStep * mLevels);
}

void QuibProgressGui::Draw()
{
    if (IsShown() && mContainer != nullptr)
    {
        mContainer->Draw();
    }
}

void QuibProgressGui::Save(ProgressBoardRecord::Boards& file) const
{
    file.companion = {shown, mMaxMoney, mCurrentMoney, mUnused, mLevels};
}

// The defaults and Reset come first, so a missing record leaves the layout's maximum. The record's
// values then replace them, and the setters refresh the texts and the gauge.
void QuibProgressGui::Load(const ProgressBoardRecord::Boards* file)
{
    const ProgressBoardRecord::Companion* record = file != nullptr ? &file->companion : nullptr;
    mCurrentMoney = 0;
    mMaxMoney = 0;
    mUnused = 1.0f;
    mLevels = 0;
    shown = 0;
    Reset();
    if (record != nullptr)
    {
        shown = record->shown;
        mMaxMoney = record->maxMoney;
        mCurrentMoney = record->currentMoney;
        mUnused = record->unused;
        mLevels = record->levels;
    }
    SetMaxMoney(mMaxMoney);
    SetCurrentMoney(mCurrentMoney);
}
