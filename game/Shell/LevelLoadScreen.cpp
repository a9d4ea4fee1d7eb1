/*
 * Draws the level-loading scene from the part sprites named in level_load.lua and six animated
 * scene files. Each nonzero progress runs one LoadingFrame step whose passes ease the shown value
 * from the previous progress to the new one, and the fence and ground are clipped to that share of
 * their width. Once the shown value is 1 the scene animations update and draw. Progress 0 only
 * resets the values and picks a character set from the process-wide shown list.
 */
#include "game/Shell/LevelLoadScreen.h"

#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Random.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Shell/LoadingFrame.h"

#include <string>
#include <utility>

namespace
{
// Indexed by Part, so the order must match the enum.
constexpr const char* kPartTables[] = {"Background", "BackgroundFence", "Fence", "Ground",
                                       "Fairy",      "Gardener",        "Girl",  "Boy"};
} // namespace

std::vector<bool>& LevelLoadScreen::ShownSets()
{
    // A function-local static shared by every screen, so the choices carry across loads.
    static std::vector<bool> shown;
    return shown;
}

LevelLoadScreen::LevelLoadScreen()
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (int part = 0; part < kPartCount; ++part)
        {
            // Without a sprite manager every part stays null and the draw helpers skip it.
            mSprites[static_cast<std::size_t>(part)] = sprites->LoadSprite(kPartTables[part], kScript);
        }
    }
    for (int scene = 0; scene < kSceneCount; ++scene)
    {
        auto container = std::make_unique<AniMeshContainer>();
        container->Load("loading_" + std::to_string(scene + 1) + ".lua", false);
        container->SetAnimationTime(0.0f);
        mScenes[static_cast<std::size_t>(scene)] = std::move(container);
    }
    if (ShownSets().size() < kCharacterSets)
    {
        ShownSets().assign(kCharacterSets, false);
    }
}

LevelLoadScreen::~LevelLoadScreen()
{
    Release();
}

void LevelLoadScreen::Release()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    // Pointers are nulled even when there is no manager, so a later call, such as the
    // destructor's, deletes nothing twice.
    for (Korrin::Sprite*& sprite : mSprites)
    {
        if (sprites != nullptr && sprite != nullptr)
        {
            sprites->DeleteSprite(sprite);
        }
        sprite = nullptr;
    }
    for (auto& scene : mScenes)
    {
        scene.reset();
    }
}

void LevelLoadScreen::ChooseCharacterSet()
{
    std::vector<bool>& shown = ShownSets();
    std::vector<int> fresh;
    for (int set = 0; set < kCharacterSets; ++set)
    {
        if (!shown[static_cast<std::size_t>(set)])
        {
            fresh.push_back(set);
        }
    }
    // For example, shown {true,false,true} gives fresh {1} and set 1. Once all are shown the list
    // clears and any set may come, even the one just shown.
    if (fresh.empty())
    {
        shown.assign(kCharacterSets, false);
        mSet = Korrin::Rand() % kCharacterSets;
    }
    else
    {
        mSet = fresh[static_cast<std::size_t>(Korrin::Rand()) % fresh.size()];
    }
    shown[static_cast<std::size_t>(mSet)] = true;
}

void LevelLoadScreen::Draw(float progress)
{
    if (progress == 0.0f)
    {
        mPrevious = 0.0f;
        mCurrent = 0.0f;
        mShown = 0.0f;
        ChooseCharacterSet();
        return;
    }
    mPrevious = mCurrent;
    mCurrent = progress;
    LoadingFrame frame;
    float sceneSeconds = 0.0f;
    bool scenesPlay = false;
    // Runs to the step's last pass. If the shown value has reached 1, it goes on while a scene
    // plays, within kMostSceneSeconds of scene time and twice the pass cap (1200 passes).
    do
    {
        frame.BeginPass();
        // For example, with previous 0.3 and current 0.5, 0.1 s into a 0.2 s step gives 0.3 + 0.2
        // * 0.1 / 0.2 = 0.4. On the last pass elapsed is held at kStepSeconds.
        mShown = mPrevious + (mCurrent - mPrevious) * frame.GetElapsed() / LoadingFrame::kStepSeconds;
        scenesPlay = DrawPass(mShown, frame.GetDt());
        if (mShown == 1.0f)
        {
            sceneSeconds += frame.GetDt();
        }
        frame.Present();
    } while (!frame.IsLastPass() || (mShown == 1.0f && scenesPlay && sceneSeconds < kMostSceneSeconds &&
                                     frame.GetPasses() < LoadingFrame::kMostPasses * 2));
    mPasses = frame.GetPasses();
}

void LevelLoadScreen::DrawSprite(Part part)
{
    Korrin::Sprite* sprite = mSprites[static_cast<std::size_t>(part)];
    if (sprite != nullptr)
    {
        sprite->Draw(Korrin::CheckedInteger<int>(sprite->GetPosition().x),
                     Korrin::CheckedInteger<int>(sprite->GetPosition().y));
    }
}

void LevelLoadScreen::DrawGrowing(Part part, float shown)
{
    Korrin::Sprite* sprite = mSprites[static_cast<std::size_t>(part)];
    if (sprite == nullptr)
    {
        return;
    }
    const Korrin::Rect& source = sprite->GetSrcRect();
    const float x = static_cast<float>(Korrin::CheckedInteger<int>(sprite->GetPosition().x));
    const float y = static_cast<float>(Korrin::CheckedInteger<int>(sprite->GetPosition().y));
    // Full height and the shown share of the width: a 400-wide source at 0.25 is clipped to 100.
    const Korrin::Rect clip{x, y, x + source.Width() * shown, y + source.Height()};
    sprite->DrawInRectRestoring(clip, x, y);
    // Writes back the whole-pixel x and y the draw used.
    sprite->SetPosition(Korrin::Vector2{x, y});
}

void LevelLoadScreen::MoveSetZeroCharacters()
{
    if (mSetZeroPlaced)
    {
        return;
    }
    // This flag belongs to each screen. The sprites keep the shift, so repeating it would move
    // them again on every pass.
    mSetZeroPlaced = true;
    // From the first time set 0 is drawn, the two stand closer together.
    if (Korrin::Sprite* fairy = mSprites[kFairy])
    {
        fairy->SetPosition(Korrin::Vector2{fairy->GetPosition().x + 80.0f, fairy->GetPosition().y - 50.0f});
    }
    if (Korrin::Sprite* boy = mSprites[kBoy])
    {
        boy->SetPosition(Korrin::Vector2{boy->GetPosition().x - 80.0f, boy->GetPosition().y - 15.0f});
    }
}

bool LevelLoadScreen::DrawPass(float shown, float dt)
{
    if (mSet == 0)
    {
        MoveSetZeroCharacters();
    }
    // Drawn back to front: the gardener and the scenes are in front of the fence, and the ground
    // is drawn last.
    DrawSprite(kBackground);
    DrawSprite(kFairy);
    if (mSet == 1)
    {
        DrawSprite(kGirl);
    }
    DrawSprite(kBoy);
    DrawSprite(kBackgroundFence);
    DrawGrowing(kFence, shown);
    if (mSet == 2)
    {
        DrawSprite(kGardener);
    }
    bool playing = false;
    if (shown == 1.0f)
    {
        // Every scene updates before any draws; the result is true if at least one still plays.
        for (auto& scene : mScenes)
        {
            if (scene && scene->Update(kSceneSpeed * dt))
            {
                playing = true;
            }
        }
        for (auto& scene : mScenes)
        {
            if (scene)
            {
                scene->Draw(0, 0, 0, false);
            }
        }
    }
    DrawGrowing(kGround, shown);
    return playing;
}
