/*
 * Wraps one looping animated mesh drawn at a fixed offset from a target point: Create makes the
 * container, Load fills it from kScript, Update advances it and Draw paints it each frame, and
 * Release frees it. Load, Update and Draw do nothing before Create or after Release.
 */
#include "game/Util/HintArrow.h"

#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Vector2.h"
#include "game/Util/AniMeshContainer.h"

#include <cmath>

HintArrow::HintArrow() = default;

HintArrow::~HintArrow() = default;

void HintArrow::Create()
{
    mContainer = std::make_unique<AniMeshContainer>();
}

void HintArrow::Load()
{
    if (!mContainer)
    {
        return;
    }
    mContainer->Load(kScript, true);
    // The arrow bobs for as long as it is shown.
    mContainer->SetLoop(1);
}

void HintArrow::Update(float dt)
{
    if (mContainer)
    {
        mContainer->Animate(dt);
    }
}

void HintArrow::Draw(const Korrin::Vector2& target)
{
    if (!mContainer)
    {
        return;
    }
    // Each coordinate is rounded to a whole pixel before the checked conversion to int.
    mContainer->Draw(0, Korrin::CheckedInteger<int>(std::round(target.x + kOffsetX)),
                     Korrin::CheckedInteger<int>(std::round(target.y + kOffsetY)), false);
}

void HintArrow::Release()
{
    mContainer.reset();
}
