#include "tools/autoplay/TipAnswers.h"

#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "tools/autoplay/Hands.h"
#include "tools/autoplay/PlayerState.h"

bool TipAnswers::AnswerTip(Hands& hands)
{
    HintManager* hints = HintManager::Peek();
    HintManager::HintRecord* current = hints != nullptr ? hints->GetCurrent() : nullptr;
    if (current == nullptr || current->hint == nullptr)
    {
        return false;
    }
    const Hint& hint = *current->hint;
    // A tip that ends when the pointer is over it goes at once; one that waits for a deed of the
    // player's stays, and the player goes on with the deed.
    if (mTip == &hint && ++mTipLooks > 2)
    {
        return false;
    }
    if (mTip != &hint)
    {
        mTip = &hint;
        mTipLooks = 0;
    }
    for (float y = 8.0f; y < 768.0f; y += 16.0f)
    {
        for (float x = 8.0f; x < 1024.0f; x += 16.0f)
        {
            if (hint.IsPointOver({x, y}))
            {
                if (mState.frame % 4 == 0)
                {
                    mState.Trace("tip under the pointer");
                }
                hands.Rest(x, y);
                hands.Wait(3);
                return true;
            }
        }
    }
    return false;
}
