/*
 * Draws one achievement row and loads its own pictures from a Lua entry. The row borrows the
 * shared mount, overlay and bar sprites given at construction, and at load it looks up its
 * AchievementData in the achievement system by the entry's "Id". Draw layers the mount, the
 * achievement picture when complete, the texts, the progress counts and bar, and the prize. It
 * then covers an incomplete row with the disabled overlay, picture and mount. Any sprite or font
 * may be null and is then skipped, and every draw is clipped to the rectangle the window passes.
 */
#include "game/GUI/Reward/AchievementItem.h"

#include "engine/Gui/Text.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "game/GUI/Reward/AchievementData.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Util/TextFormat.h"

#include <algorithm>

namespace
{

constexpr Korrin::Vector2 kImageOffset{20.0f, 12.0f};
constexpr Korrin::Vector2 kQuadOffset{10.0f, 6.0f};
constexpr Korrin::Vector2 kBarOffset{295.0f, 99.0f};
constexpr std::uint32_t kThousand = 1000;

// Null when the sprite manager is missing or the key does not hold a table, so a row without that
// picture draws nothing in its place.
Korrin::Sprite* LoadImage(const LuaValue& images, const char* key)
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    Korrin::LuaStackGuard guard(images.GetState());
    const LuaValue table = images.GetField(key);
    return sprites != nullptr && table.Expect(LuaValue::Kind::Table) ? sprites->CreateSpriteFromTable(table)
                                                                     : nullptr;
}

// Each byte becomes one UTF-16 unit, which is enough for the digits, "/" and "K" of the counts.
std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

AchievementItem::AchievementItem(const SharedSprites& shared)
    : mEnabledMount(shared.enabledMount), mDisabledMount(shared.disabledMount),
      mDisabledQuad(shared.disabledQuad), mProgressSprite(shared.progress),
      mBackProgressSprite(shared.backProgress)
{
}

// Pictures and useProgress are read before the id check, so they stay set even when Load returns
// false.
bool AchievementItem::Load(const LuaValue& entry)
{
    Korrin::LuaStackGuard guard(entry.GetState());
    const LuaValue images = entry.GetField("Image");
    mEnabledImage = LoadImage(images, "Enabled");
    mDisabledImage = LoadImage(images, "Disabled");
    const LuaValue progress = entry.GetField("useProgress");
    // Only an explicit numeric 0 turns the progress display off; a missing or non-numeric value
    // keeps the default of 1.
    if (progress.Expect(LuaValue::Kind::Number) && progress.ToFloat() == 0.0f)
    {
        useProgress = 0;
    }
    const LuaValue id = entry.GetField("Id");
    if (!id.Expect(LuaValue::Kind::Number))
    {
        return false;
    }
    const AchievementSystem* achievements = AchievementSystem::Peek();
    // An id that the achievement system does not define still returns true and leaves mData null.
    // The row then draws only its mount and its disabled layers.
    mData = achievements != nullptr ? achievements->GetData(AchievementSystem::ReadId(id)) : nullptr;
    return true;
}

const AchievementData* AchievementItem::GetDataSource() const
{
    if (mData == nullptr)
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("AchievementItem::GetDataSource() mData == NULL ");
        }
    }
    return mData;
}

bool AchievementItem::IsComplete() const
{
    const AchievementData* data = GetDataSource();
    return data != nullptr && data->IsComplete();
}

// Example: 1000 shows as "1000", 1001 as "1K" and 2999 as "2K", because the thousands are
// truncated, not rounded.
std::string AchievementItem::FormatCount(std::uint32_t count)
{
    return count > kThousand ? std::to_string(count / kThousand) + "K" : std::to_string(count);
}

float AchievementItem::BarFill(std::uint32_t progress, std::uint32_t target, bool complete)
{
    // A target of 0 has no fraction to show: full once complete, empty before.
    if (target == 0)
    {
        return complete ? kBarWidth : 0.0f;
    }
    // Example: progress 30 of 120 gives 0.25, a fill 42.5 wide; progress beyond the target is held
    // at the full 170.
    const float fraction = static_cast<float>(progress) / static_cast<float>(target);
    return std::clamp(fraction, 0.0f, 1.0f) * kBarWidth;
}

void AchievementItem::DrawSprite(Korrin::Sprite* sprite, float alpha, const Korrin::Rect& clip, float x,
                                 float y) const
{
    if (sprite == nullptr)
    {
        return;
    }
    sprite->SetColour(1.0f, 1.0f, 1.0f, alpha);
    sprite->DrawInRectRestoring(clip, x, y);
}

void AchievementItem::DrawText(Korrin::Text* font, const std::string& name, const std::u16string& text,
                               float alpha, const Korrin::Rect& clip) const
{
    if (font == nullptr)
    {
        return;
    }
    // The font is shared by every row, so its area and colour are offset and dimmed for this row
    // and put back after drawing; the clip rect and caption stay as this call left them.
    const Korrin::Rect area = font->mTextArea;
    const Korrin::Colour colour = font->mColour;
    font->mTextArea =
        Korrin::Rect{area.left + mPos.x, area.top + mPos.y, area.right + mPos.x, area.bottom + mPos.y};
    font->mColour.alpha = colour.alpha * alpha;
    font->mClipRect = clip;
    // Header and description are passed by caption name with no literal text; the counts and the
    // prize are passed as literal text with no name.
    font->SetCaptionName(name);
    font->mCaption = text;
    font->Draw();
    font->mTextArea = area;
    font->mColour = colour;
}

void AchievementItem::DrawBar(float alpha, const Korrin::Rect& clip) const
{
    const float x = mPos.x + kBarOffset.x;
    const float y = mPos.y + kBarOffset.y;
    DrawSprite(mBackProgressSprite, alpha, clip, x, y);
    if (mProgressSprite == nullptr || mData == nullptr)
    {
        return;
    }
    // The fill is drawn by cutting the source rectangle to the fill width from its left edge. The
    // full source is set back afterwards, so the next row starts from the whole bar.
    const Korrin::Rect source = mProgressSprite->GetSrcRect();
    const float fill = BarFill(mData->mProgress, mData->mMaxProgress, mData->IsComplete());
    if (fill <= 0.0f)
    {
        return;
    }
    mProgressSprite->SetColour(1.0f, 1.0f, 1.0f, alpha);
    mProgressSprite->DrawInRect(Korrin::Rect{source.left, source.top, source.left + fill, source.bottom},
                                clip, x, y);
    mProgressSprite->SetSrcRectF(source);
}

void AchievementItem::Draw(float alpha, const Fonts& fonts, const Korrin::Rect& clip)
{
    const AchievementData* data = GetDataSource();
    const bool complete = data != nullptr && data->IsComplete();
    DrawSprite(mEnabledMount, alpha, clip, mPos.x, mPos.y);
    if (complete)
    {
        DrawSprite(mEnabledImage, alpha, clip, mPos.x + kImageOffset.x, mPos.y + kImageOffset.y);
    }
    if (data != nullptr)
    {
        DrawText(fonts.header, data->GetHeader(), {}, alpha, clip);
        DrawText(fonts.description, data->GetDescription(), {}, alpha, clip);
        if (useProgress != 0)
        {
            const std::string counts = FormatCount(data->mProgress) + "/" + FormatCount(data->mMaxProgress);
            DrawText(fonts.progress, {}, Widen(counts), alpha, clip);
            DrawBar(alpha, clip);
        }
        DrawText(fonts.prize, {}, TextFormat::Decimal(data->mPrize), alpha, clip);
    }
    // The disabled layers are drawn after the texts, so an incomplete row's texts lie beneath its
    // overlay.
    if (!complete)
    {
        DrawSprite(mDisabledQuad, alpha, clip, mPos.x + kQuadOffset.x, mPos.y + kQuadOffset.y);
        DrawSprite(mDisabledImage, alpha, clip, mPos.x + kImageOffset.x, mPos.y + kImageOffset.y);
        DrawSprite(mDisabledMount, alpha, clip, mPos.x, mPos.y);
    }
}
