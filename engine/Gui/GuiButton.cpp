/*
 * Builds a menu button from a Lua table: one image with a source part for each of the four states,
 * plus optional per-state captions, sprites and animations, and hover and press sounds. Update
 * moves every caption to the button's current position and plays the press sound when the GUI
 * manager's message is this button. Draw picks one state from the disabled, hover and mouse flags
 * and draws that state's part, sprite, animation frame and caption. The colour and alpha setters
 * reach the image and every state's slot.
 */
#include "engine/Gui/GuiButton.h"

#include "engine/Gui/GuiDrawing.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Colour.h"

namespace Korrin
{

namespace
{

// Each key table has one entry per state and is indexed by the state value, so entries must follow
// the State numbering.
constexpr const char* kAnimationKeys[GuiButton::kStateCount] = {"AniSprNormal", "AniSprOver", "AniSprPressed",
                                                                "AniSprDisabled"};
constexpr const char* kStateKeys[GuiButton::kStateCount] = {"Normal", "Over", "Pressed", "Disabled"};
constexpr const char* kTextKeys[GuiButton::kStateCount] = {"TextNormal", "TextOver", "TextPressed",
                                                           "TextDisabled"};
constexpr const char* kSpriteKeys[GuiButton::kStateCount] = {"SprNormal", "SprOver", "SprPressed",
                                                             "SprDisabled"};

// Shifts all four edges by the same amount, keeping the size: {10, 5, 50, 25} moved by (3, 4)
// gives {13, 9, 53, 29}.
Rect Moved(const Rect& rect, const Vector2& by)
{
    return Rect{rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

} // namespace

GuiButton::GuiButton(const LuaValue& table)
{
    // The guard spans every field read of the constructor, including those in ReadTexts and
    // ReadSprites.
    LuaStackGuard guard(table.GetState());
    const LuaValue name = table.GetField("Name");
    if (name.Expect(LuaValue::Kind::String))
    {
        mName = name.ToString();
    }
    else
    {
        // A missing name is reported, but construction goes on.
        ReportAndBreak("Teg 'Name' not found. (GuiButton::GuiButton)", kEngineModule,
                       "Source\\Gui\\GuiButton", 41);
    }
    const LuaValue image = table.GetField("Image");
    if (image.Expect(LuaValue::Kind::String))
    {
        // The image must exist before the state parts below are read from it.
        mImage = GuiDrawing::CreateSprite(image.ToString());
    }
    table.GetField("Pos").GetVector2(mLocalPosition);
    for (int state = 0; state < kStateCount; ++state)
    {
        // ReadPart comes first in the condition, so every state's part is read; only the normal
        // part sets the hit rectangle, to its size, and without one the rectangle is left as it
        // was.
        if (GuiDrawing::ReadPart(mImage, table.GetField(kStateKeys[state]), mSources[state]) &&
            state == kNormal)
        {
            mHitRect = SizeOf(mSources[kNormal]);
        }
    }
    ReadTexts(table);
    ReadSprites(table);
    mHoverSound = FindSound(table, "SoundHover");
    mPressedSound = FindSound(table, "SoundPressed");
}

GuiButton::~GuiButton() = default;

// Texts exist only when Caption is a string; then each state with a text table gets its own text,
// all showing the same caption name.
void GuiButton::ReadTexts(const LuaValue& table)
{
    const LuaValue caption = table.GetField("Caption");
    if (!caption.Expect(LuaValue::Kind::String))
    {
        return;
    }
    mHasTexts = true;
    const std::string captionName = caption.ToString();
    for (int state = 0; state < kStateCount; ++state)
    {
        const LuaValue textTable = table.GetField(kTextKeys[state]);
        if (!textTable.Expect(LuaValue::Kind::Table))
        {
            continue;
        }
        StateText& text = mTexts[state];
        text.text.ReadScript(textTable);
        text.text.SetCaptionName(captionName);
        // The script's area is kept as an offset; Update rewrites mTextArea from it every frame.
        text.relativeArea = text.text.mTextArea;
    }
}

// Sprites and animations are optional per state; the position read with each is kept as relative,
// and Draw adds the button position to it.
void GuiButton::ReadSprites(const LuaValue& table)
{
    for (int state = 0; state < kStateCount; ++state)
    {
        const LuaValue spriteTable = table.GetField(kSpriteKeys[state]);
        if (!spriteTable.Expect(LuaValue::Kind::Table))
        {
            continue;
        }
        mSprites[state].sprite = GuiDrawing::CreateSpriteFromTable(spriteTable);
        mSprites[state].relativePosition = GuiDrawing::GetSpritePosition(mSprites[state].sprite);
    }
    for (int state = 0; state < kStateCount; ++state)
    {
        const LuaValue animationTable = table.GetField(kAnimationKeys[state]);
        if (!animationTable.Expect(LuaValue::Kind::Table))
        {
            continue;
        }
        mAnimations[state].sprite = GuiDrawing::CreateAnimatedSpriteFromTable(animationTable);
        mAnimations[state].relativePosition = GuiDrawing::GetSpritePosition(mAnimations[state].sprite);
    }
}

// Only animations with more frames than the index take it; with frame 5 and a four-frame
// animation, that animation keeps its frame.
void GuiButton::SetFrame(std::uint16_t frame)
{
    for (StateAnimation& animation : mAnimations)
    {
        if (animation.sprite != nullptr && GuiDrawing::GetFrameCount(animation.sprite) > frame)
        {
            animation.frame = frame;
        }
    }
}

// Gives null when the key is not a string or no sound manager exists.
Sound* GuiButton::FindSound(const LuaValue& table, const char* key)
{
    const LuaValue name = table.GetField(key);
    SoundManager* sounds = SoundManager::Peek();
    if (!name.Expect(LuaValue::Kind::String) || sounds == nullptr)
    {
        return nullptr;
    }
    return sounds->GetSound(name.ToString());
}

// Requires a pressed sound; Update checks for one before calling.
void GuiButton::PlayPressedSound()
{
    mPressedSound->Play(false);
}

void GuiButton::Update()
{
    // A hidden button neither moves its captions nor plays its sound.
    if (!mVisible)
    {
        return;
    }
    if (mHasTexts)
    {
        for (StateText& text : mTexts)
        {
            // All four texts are moved, not just the shown one, so a change of state shows its
            // caption in place.
            text.text.mTextArea = Moved(
                text.relativeArea, Vector2{mPosition.x + mCaptionOffset.x, mPosition.y + mCaptionOffset.y});
        }
    }
    GuiManager* manager = GuiManager::Peek();
    if (manager != nullptr && manager->GetMessage() == this && mPressedSound != nullptr)
    {
        PlayPressedSound();
    }
}

// Disabled wins over hover; pressed needs both hover and mouse down, so holding the mouse off the
// button shows normal.
GuiButton::State GuiButton::GetShownState() const
{
    if (mDisabled)
    {
        return kDisabled;
    }
    if (!mOver)
    {
        return kNormal;
    }
    return mMouseState == kMouseDown ? kPressed : kOver;
}

void GuiButton::Draw()
{
    if (!mVisible)
    {
        return;
    }
    const State state = GetShownState();
    GuiDrawing::DrawPart(mImage, mSources[state], mPosition);
    const StateSprite& sprite = mSprites[state];
    GuiDrawing::Draw(sprite.sprite, Vector2{sprite.relativePosition.x + mPosition.x,
                                            sprite.relativePosition.y + mPosition.y});
    const StateAnimation& animation = mAnimations[state];
    GuiDrawing::DrawFrame(
        animation.sprite, animation.frame,
        Vector2{animation.relativePosition.x + mPosition.x, animation.relativePosition.y + mPosition.y});
    // A disabled look without a caption of its own shows the normal one.
    const bool ownDisabledText = !(mTexts[kDisabled].relativeArea == Rect{});
    StateText& text = (state == kDisabled && !ownDisabledText) ? mTexts[kNormal] : mTexts[state];
    // Without a caption no text was read, so nothing is drawn even for a chosen state.
    if (mHasTexts)
    {
        text.text.Draw();
    }
}

// Every state's sprite and animation slot is passed, including states that have none.
void GuiButton::SetColour(const Colour& colour)
{
    GuiDrawing::SetColour(mImage, colour);
    for (StateText& text : mTexts)
    {
        text.text.SetColourV(colour);
    }
    for (StateSprite& sprite : mSprites)
    {
        GuiDrawing::SetColour(sprite.sprite, colour);
    }
    for (StateAnimation& animation : mAnimations)
    {
        GuiDrawing::SetColour(animation.sprite, colour);
    }
}

void GuiButton::SetAlpha(float alpha)
{
    GuiDrawing::SetAlpha(mImage, alpha);
    for (StateText& text : mTexts)
    {
        // Only the alpha changes here, so each text keeps its own RGB.
        text.text.mColour.alpha = alpha;
    }
    for (StateSprite& sprite : mSprites)
    {
        GuiDrawing::SetAlpha(sprite.sprite, alpha);
    }
    for (StateAnimation& animation : mAnimations)
    {
        GuiDrawing::SetAlpha(animation.sprite, alpha);
    }
}

void GuiButton::SetCaption(const std::string& name)
{
    for (StateText& text : mTexts)
    {
        text.text.SetCaptionName(name);
    }
}

// Sets the shown text itself in every state, rather than a caption name as SetCaption does.
void GuiButton::SetCaptionW(const std::u16string& text)
{
    for (StateText& each : mTexts)
    {
        each.text.mCaption = text;
    }
}

} // namespace Korrin
