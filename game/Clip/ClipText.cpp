/*
 * Runs a scene's timeline on its own clock. Init loads the caption keys from the Lua text file,
 * one mesh container per animation and a black full-screen sprite. Each Advance adds the frame's
 * time, finds the phase whose span holds the clock and steps only that animation. It then picks
 * and fades the caption, darkens the cover inside its span and hands over to the subclass's Step.
 * Draw shows the flagged animations, then the cover, then the caption, so the cover dims the
 * pictures but never the text.
 */
#include "game/Clip/ClipText.h"

#include "engine/App/TimerManager.h"
#include "engine/Gui/Text.h"
#include "engine/Render/AnimatedMesh.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "game/Util/AniMeshContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace
{

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

} // namespace

// mShown gets one flag per phase, all false, so IsShown is false for every phase until the first
// Advance.
ClipText::ClipText(Timeline timeline)
    : mCaption(std::make_unique<Korrin::Text>("Text", kCaptionFile)), mTimeline(std::move(timeline)),
      mShown(mTimeline.phases.size(), false)
{
}

ClipText::~ClipText() = default;

void ClipText::Init()
{
    LoadTexts();
    for (const std::string& file : mTimeline.animations)
    {
        auto animation = std::make_unique<AniMeshContainer>();
        animation->Load(file, true);
        mAnimations.push_back(std::move(animation));
    }
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mCover = sprites->CreateSprite(Korrin::Sprite::kNoImage);
        mCover->SetSrcRect(0, 0, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
        mCover->SetColour(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void ClipText::LoadTexts()
{
    Korrin::LuaScript script;
    script.LoadFile(kTextFile, Korrin::LuaScript::IfMissing::Report);
    for (const std::string& key : mTimeline.textKeys)
    {
        Korrin::LuaStackGuard guard(script.GetState());
        const LuaValue text = script.GetGlobal(key.c_str());
        // A key whose global is missing or not a string still gets an empty entry, so mTexts stays
        // aligned with textKeys and with the TextWindow indices.
        mTexts.push_back(text.Require(LuaValue::Kind::String) ? text.ToString() : std::string());
    }
}

void ClipText::Release()
{
    mAnimations.clear();
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
        sprites != nullptr && mCover != nullptr)
    {
        sprites->DeleteSprite(mCover);
    }
    // Cleared even when there is no sprite manager, so DrawCover and Advance skip the cover after
    // Release.
    mCover = nullptr;
}

bool ClipText::Update()
{
    const Korrin::TimerManager* timer = Korrin::TimerManager::Peek();
    // Without a timer the frame lasts 0 seconds: the clock stands still, but the frame still runs
    // and Step is still called.
    return Advance(timer != nullptr ? timer->GetDelta() : 0.0f);
}

bool ClipText::Advance(float dt)
{
    // A negative delta counts as forward time, so the clock never runs back.
    dt = std::fabs(dt);
    mTime += dt;

    const int phase = CurrentPhase();
    // The flags are rebuilt on every frame, so only the current phase is drawn; between phases
    // (phase -1) only the cover and the caption are drawn.
    std::fill(mShown.begin(), mShown.end(), false);
    bool running = false;
    if (phase >= 0)
    {
        mShown[static_cast<std::size_t>(phase)] = true;
        if (AniMeshContainer* animation = Animation(static_cast<std::size_t>(phase)))
        {
            running = animation->Update(dt);
        }
    }
    for (const TextWindow& window : mTimeline.texts)
    {
        if (mTime > window.from && mTime < window.to)
        {
            // The last window holding the time wins. The index is never reset, so after a window
            // closes its caption stays selected while its alpha fades.
            mTextIndex = window.index;
        }
    }
    UpdateCaptionFade(dt);
    if (mTimeline.cover.Holds(mTime))
    {
        // The alpha rises by dt, so full black takes one second: for Scene5's cover from 26 to 27
        // it nears 1 at 27. Outside the span it keeps its value.
        mCoverAlpha = std::min(mCoverAlpha + dt, 1.0f);
        if (mCover != nullptr)
        {
            mCover->SetColour(0.0f, 0.0f, 0.0f, mCoverAlpha);
        }
    }
    Step(dt, phase);
    return !IsOver(running);
}

void ClipText::UpdateCaptionFade(float dt)
{
    const bool inWindow =
        std::any_of(mTimeline.texts.begin(), mTimeline.texts.end(),
                    [this](const TextWindow& window) { return mTime > window.from && mTime < window.to; });
    if (inWindow)
    {
        // Inside a window the caption brightens to full in one second, and fade spans are only
        // checked outside windows. In Scene5 the window from 4 to 7 reaches alpha 1 at 5, and the
        // fade from 10 to 11 takes it back to 0.
        mTextColour.alpha = std::min(mTextColour.alpha + dt, 1.0f);
        return;
    }
    const bool fading = std::any_of(mTimeline.textFades.begin(), mTimeline.textFades.end(),
                                    [this](const Span& span) { return span.Holds(mTime); });
    if (fading)
    {
        mTextColour.alpha = std::max(mTextColour.alpha - dt, 0.0f);
    }
}

bool ClipText::IsOver(bool /*running*/) const
{
    // The bound is strict, so at exactly 29.0 Scene5 still runs; the running flag is ignored here.
    return mTime > mTimeline.end;
}

int ClipText::CurrentPhase() const
{
    for (std::size_t index = 0; index < mTimeline.phases.size(); ++index)
    {
        const Phase& phase = mTimeline.phases[index];
        // Spans are half-open and the first match wins: with Scene6's {12, 22} and {22, 28}, time
        // 22 falls in phase 2.
        if (mTime >= phase.from && mTime < phase.to)
        {
            return static_cast<int>(index);
        }
    }
    return -1;
}

float ClipText::GetCoverAlpha() const
{
    return mCoverAlpha;
}

AniMeshContainer* ClipText::Animation(std::size_t index) const
{
    return index < mAnimations.size() ? mAnimations[index].get() : nullptr;
}

Korrin::AnimatedMesh* ClipText::Part(std::size_t animation, int part) const
{
    AniMeshContainer* container = Animation(animation);
    AniMeshContainer::Entity* entity = container != nullptr ? container->GetEntity(part) : nullptr;
    return entity != nullptr ? entity->mesh : nullptr;
}

void ClipText::Draw()
{
    for (std::size_t index = 0; index < mAnimations.size(); ++index)
    {
        if (IsShown(index))
        {
            mAnimations[index]->Draw(0, 0, 0, false);
        }
    }
    DrawCover();
    DrawCaption();
}

void ClipText::DrawCover()
{
    if (mCover != nullptr)
    {
        mCover->Draw(0, 0);
    }
}

std::u16string_view ClipText::CaptionText() const
{
    // A negative or out-of-range index gives an empty view; each mTexts entry is a locale name,
    // not the shown text.
    if (mTextIndex < 0 || static_cast<std::size_t>(mTextIndex) >= mTexts.size())
    {
        return {};
    }
    const Korrin::LocaleManager* locale = Korrin::LocaleManager::Peek();
    return locale != nullptr ? locale->getStringByNameAsUtf16(mTexts[static_cast<std::size_t>(mTextIndex)])
                             : std::u16string_view();
}

void ClipText::DrawCaption()
{
    if (mTextIndex < 0 || mCaption == nullptr)
    {
        return;
    }
    // The Text's own colour is saved and restored, so the fade scales it for this draw only: own
    // alpha 0.8 with caption alpha 0.5 draws at 0.4.
    const Korrin::Colour own = mCaption->mColour;
    Korrin::Colour faded = own;
    faded.alpha *= mTextColour.alpha;
    mCaption->SetCaptionName({});
    mCaption->mCaption = CaptionText();
    mCaption->SetColourV(faded);
    mCaption->Draw();
    // The view is copied into the Text only for this draw and cleared afterwards.
    mCaption->mCaption.clear();
    mCaption->SetColourV(own);
}

namespace
{

// Vertex k of a mesh's grid, counted row by row.
Korrin::Vertex& GridVertexAt(Korrin::AnimatedMesh& mesh, std::uint16_t index)
{
    // row = index / columns and column = index % columns: with 2 columns, index 3 is row 1, column
    // 1.
    const std::uint16_t columns = mesh.GetVertexColumns();
    return mesh.GridVertex(static_cast<std::uint16_t>(index / columns),
                           static_cast<std::uint16_t>(index % columns));
}

} // namespace

bool PartMiddle(Korrin::AnimatedMesh& mesh, float& x, float& y)
{
    // With fewer than four vertices there is no centre; x and y are left untouched.
    if (mesh.GetVertexCount() < 4)
    {
        return false;
    }
    const Korrin::Vertex& second = GridVertexAt(mesh, 1);
    const Korrin::Vertex& third = GridVertexAt(mesh, 2);
    // On a 2 × 2 grid, vertices 1 and 2 are opposite corners, so their middle is the cell's
    // centre.
    x = (second.x + third.x) * 0.5f;
    y = (second.y + third.y) * 0.5f;
    return true;
}

void TurnPart(Korrin::AnimatedMesh& mesh, float angle)
{
    float centreX = 0.0f;
    float centreY = 0.0f;
    if (!PartMiddle(mesh, centreX, centreY))
    {
        return;
    }
    // A standard rotation about the centre, with the angle in radians.
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // Only the first four vertices move; any others stay where they are.
    for (std::uint16_t index = 0; index < 4; ++index)
    {
        Korrin::Vertex& vertex = GridVertexAt(mesh, index);
        const float dx = vertex.x - centreX;
        const float dy = vertex.y - centreY;
        vertex.x = centreX + dx * cosine - dy * sine;
        vertex.y = centreY + dx * sine + dy * cosine;
    }
}
