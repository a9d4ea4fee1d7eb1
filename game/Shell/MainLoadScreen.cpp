/*
 * Draws the start-up progress bar from three sprites of main_load.lua. Each nonzero ShowProgress
 * call runs a LoadingFrame loop that eases the bar from the last value to the new one, placing,
 * drawing and presenting it on every pass. PlaceBar crops the bar sprite using measurements it
 * takes only once.
 */
#include "game/Shell/MainLoadScreen.h"

#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Shell/LoadingFrame.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

MainLoadScreen::~MainLoadScreen()
{
    Release();
}

void MainLoadScreen::Load()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    mBackground = sprites->LoadSprite("Background", kScript);
    mBar = sprites->LoadSprite("Progressbar", kScript);
    mFrame = sprites->LoadSprite("ProgressbarPanel", kScript);
}

void MainLoadScreen::Release()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    for (Korrin::Sprite** sprite : {&mBackground, &mBar, &mFrame})
    {
        if (sprites != nullptr && *sprite != nullptr)
        {
            sprites->DeleteSprite(*sprite);
        }
        *sprite = nullptr;
    }
}

void MainLoadScreen::ShowProgress(float progress)
{
    progress = std::clamp(progress, 0.0f, 1.0f);
    // Zero only clears the state without drawing, so the next step eases up from 0 and not from
    // the last value.
    if (progress == 0.0f)
    {
        mPrevious = 0.0f;
        mCurrent = 0.0f;
        mShown = 0.0f;
        return;
    }
    mPrevious = mCurrent;
    mCurrent = progress;
    LoadingFrame frame;
    do
    {
        frame.BeginPass();
        // With mPrevious 0.2, mCurrent 0.6 and half of kStepSeconds elapsed, the bar shows 0.2 +
        // 0.4 × 0.5 = 0.4.
        mShown = mPrevious + (mCurrent - mPrevious) * frame.GetElapsed() / LoadingFrame::kStepSeconds;
        PlaceBar(mShown);
        DrawSprites();
        frame.Present();
    } while (!frame.IsLastPass());
    mPasses = frame.GetPasses();
}

void MainLoadScreen::PlaceBar(float shown)
{
    if (mBar == nullptr)
    {
        return;
    }
    // The bar is measured only once because later passes change the very rectangle and position
    // read here.
    if (!mBarMeasured)
    {
        const Korrin::Rect& source = mBar->GetSrcRect();
        mBarLeft = source.left;
        mBarTop = source.top;
        mBarRight = source.right;
        mBarBottom = source.bottom;
        mBarX = mBar->GetPosition().x;
        mBarY = mBar->GetPosition().y;
        mBarMeasured = true;
    }
    // The bar shows the right-hand part of its picture, growing to the right as the progress rises.
    mBar->SetSrcRectF(
        Korrin::Rect{mBarRight - (mBarRight - mBarLeft - kBarInset) * shown, mBarTop, mBarRight, mBarBottom});
    // The bar is placed from the saved mBarX so repeated passes do not drift; with source left 0,
    // right 210 and shown 0.5, the crop starts at 210 − 200 × 0.5 = 110.
    mBar->SetPosition(Korrin::Vector2{mBarX + kBarInset, mBarY});
}

void MainLoadScreen::DrawSprites()
{
    for (Korrin::Sprite* sprite : {mBackground, mBar, mFrame})
    {
        if (sprite != nullptr)
        {
            sprite->Draw(Korrin::CheckedInteger<int>(sprite->GetPosition().x),
                         Korrin::CheckedInteger<int>(sprite->GetPosition().y));
        }
    }
}
