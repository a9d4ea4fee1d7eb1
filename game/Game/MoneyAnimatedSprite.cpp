/*
 * Shows floating labels, each an animated coin with text beside it, that wait out a delay, then
 * rise and fade over kLife before being dropped. Init loads the coin sprite and font that every
 * entry shares, Add queues an entry, Update advances each entry's time, frame and alpha and
 * removes finished ones, and Draw shows the started ones. Without a coin or a font, Draw shows
 * only the part it has.
 */
#include "game/Game/MoneyAnimatedSprite.h"

#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Rect.h"
#include "game/Util/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace
{
constexpr float kFadeIn = 0.3f;
constexpr float kFadeOutFrom = 0.7f;
constexpr float kTextWidth = 25.0f;
constexpr float kTextHeight = 50.0f;
constexpr std::uint32_t kTextFlags = 24;
constexpr float kTextRatioX = 0.9f;
constexpr float kTextRatioY = 0.7f;
} // namespace

MoneyAnimatedSprite::~MoneyAnimatedSprite()
{
    ReleaseCoin();
}

// Without a sprite manager the coin is only forgotten, not deleted; either way mCoin ends null, so
// a second call deletes nothing.
void MoneyAnimatedSprite::ReleaseCoin()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites != nullptr && mCoin != nullptr)
    {
        sprites->DeleteSprite(mCoin);
    }
    mCoin = nullptr;
}

void MoneyAnimatedSprite::Init()
{
    // Init may be called again: the coin loaded before is given back first.
    ReleaseCoin();
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mCoin = sprites->LoadAnimatedSprite("MoneyAnimatedSprite", "shop.lua");
    }
    if (Korrin::FontManager* fonts = Korrin::FontManager::Peek())
    {
        mFont = fonts->GetFont("font02.fnt");
    }
}

void MoneyAnimatedSprite::Add(float delay, const std::string& text, float x, float y,
                              const Korrin::Colour& colour)
{
    Entry entry;
    entry.x = x;
    entry.y = y;
    entry.text = text;
    // A negative time is the delay still to wait: Update and Draw skip the entry until it reaches
    // 0.
    entry.t = -delay;
    entry.colour = colour;
    entry.shown = AnsiToWide(text);
    mEntries.push_back(std::move(entry));
}

float MoneyAnimatedSprite::Alpha(float u)
{
    // u is the share of the life gone: fade in over the first 0.3, stay full up to 0.7, then fade
    // to 0 at 1; u = 0.15 and u = 0.85 both give 0.5.
    if (u < kFadeIn)
    {
        return u / kFadeIn;
    }
    if (u <= kFadeOutFrom)
    {
        return 1.0f;
    }
    return (1.0f - u) / kFadeIn;
}

bool MoneyAnimatedSprite::Update(float dt)
{
    const std::size_t frames = mCoin != nullptr ? mCoin->GetFrameCount() : 0;
    for (Entry& entry : mEntries)
    {
        entry.t += dt;
        if (entry.t < 0.0f)
        {
            continue;
        }
        // step counts whole frames since the delay ended and wraps to the coin's frame count;
        // without a coin every entry stays at frame 0.
        const auto step = static_cast<std::uint64_t>(entry.t * kFramesPerSecond);
        entry.frame = frames > 0 ? static_cast<std::uint16_t>(step % frames) : 0;
        entry.colour.alpha = Alpha(entry.t / kLife);
    }
    // An entry is dropped only once t passes kLife, when Alpha has already come down to 0.
    mEntries.remove_if([](const Entry& entry) { return entry.t > kLife; });
    return true;
}

void MoneyAnimatedSprite::Draw()
{
    for (const Entry& entry : mEntries)
    {
        if (entry.t < 0.0f)
        {
            continue;
        }
        // The top moves by kRise per unit of time, y shrinking as t grows; floor keeps it on whole
        // pixels.
        const float top = std::floor(entry.y - kRise * entry.t);
        float textLeft = std::floor(entry.x);
        if (mCoin != nullptr && mCoin->GetFrameCount() > 0)
        {
            const std::uint16_t last = static_cast<std::uint16_t>(mCoin->GetFrameCount() - 1);
            // Update chose the frame against the frame count at that time, so it is clamped to the
            // coin's current frames.
            const std::uint16_t frame = std::min(entry.frame, last);
            mCoin->SetColour(1.0f, 1.0f, 1.0f, entry.colour.alpha);
            mCoin->DrawFrame(frame, static_cast<int>(std::floor(entry.x)), static_cast<int>(top));
            const Korrin::Rect& rect = mCoin->GetFrameRect(frame);
            // The text starts after the coin frame's width; without a coin it starts at x.
            textLeft += rect.Width();
        }
        if (mFont != nullptr)
        {
            const Korrin::Rect area{textLeft, top, textLeft + kTextWidth, top + kTextHeight};
            mFont->DrawWrapped(area, entry.shown, 1.0f, 1.0f, kTextFlags, entry.colour, kTextRatioX,
                               kTextRatioY);
        }
    }
    if (mCoin != nullptr)
    {
        // All entries share one coin sprite, so its alpha is put back to full after the last one.
        mCoin->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
}
