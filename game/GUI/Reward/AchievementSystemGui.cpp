/*
 * Shows the achievement list window. Init loads the shared sprites, the fonts and the window
 * frame, then LoadRows builds one AchievementItem per table entry of the layout script and reads
 * the clip and preview areas. The rows are owned by mOwnedRows, while mItems holds one pointer
 * list per mode: the all-mode list in definition order, plus the completed and not-completed lists
 * that SetMode rebuilds from it. Update runs the frame animation, takes the OK click and lets the
 * wheel or a click on a preview area scroll the list or switch modes. Draw lays out the preview
 * captions and only the rows the slider brings into view, and mOpen keeps drawing going from
 * activation until the frame reports it has closed.
 */
#include "game/GUI/Reward/AchievementSystemGui.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Gui/GuiText.h"
#include "engine/Gui/Text.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementData.h"
#include "game/GUI/Reward/GameEnding.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/VirtualMouse.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace
{

constexpr const char* kAchievementsOkButton = "ACHIEV_OK_BUTTON";
constexpr const char* kSlider = "ACHIEV_SLIDER";
constexpr const char* kPrizeText = "ACHIEV_ACHIEVEMENTS_VALUE_TEXT";
// Offsets from the frame's anchor: one for the chosen mode's mark and one for the first row's
// top-left corner.
constexpr Korrin::Vector2 kMarkOffset{30.0f, 74.0f};
constexpr Korrin::Vector2 kListOffset{65.0f, 125.0f};
// The wheel reading is divided by this before it is subtracted from the slider value, so a reading
// of 120 lowers it by 0.12.
constexpr float kWheelStep = 1000.0f;
constexpr float kCaptionAlpha = 0.5f;
constexpr float kChosenCaptionLift = 2.0f;

// Moves a rectangle by dx, dy without changing its size; DrawPreviews uses it to turn
// layout-relative caption areas into screen areas.
Korrin::Rect Shifted(const Korrin::Rect& area, float dx, float dy)
{
    return Korrin::Rect{area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
}

} // namespace

AchievementSystemGui::AchievementSystemGui()
{
    mActive = false;
    // There is one slot per mode (kAll, kCompleted, kNotCompleted), indexed by mMode throughout;
    // the lists are sized here so SetMode and Draw can index them before Init.
    mItems.Elements().resize(3);
    mPreviewAreas.Elements().resize(3);
    mSliderPos.Elements().assign(3, 0.0f);
}

AchievementSystemGui::~AchievementSystemGui() = default;

void AchievementSystemGui::Init()
{
    // Sprites load only when a sprite manager exists; otherwise the preview marks stay null, which
    // DrawPreviews checks.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mShared.enabledMount = sprites->LoadSprite("EnabledItemMount", kLayoutFile);
        mShared.disabledMount = sprites->LoadSprite("DisabledItemMount", kLayoutFile);
        mShared.disabledQuad = sprites->LoadSprite("DisabledItemQuad", kLayoutFile);
        mShared.progress = sprites->LoadSprite("ProgressSprite", kLayoutFile);
        mShared.backProgress = sprites->LoadSprite("BackProgressSprite", kLayoutFile);
        // These names are indexed by mode, so their order must match kAll, kCompleted,
        // kNotCompleted.
        const char* marks[] = {"FullPreviewMark", "EnabledPreviewMark", "DisabledPreviewMark"};
        for (std::size_t mode = 0; mode < mPreviews.size(); ++mode)
        {
            mPreviews[mode].mark = sprites->LoadSprite(marks[mode], kLayoutFile);
        }
    }
    const char* captions[] = {"FullPreviewFont", "EnabledPreviewFont", "DisabledPreviewFont"};
    for (std::size_t mode = 0; mode < mPreviews.size(); ++mode)
    {
        // Captions are created unconditionally because DrawPreviews dereferences each of them
        // without a check.
        mPreviews[mode].caption = std::make_unique<Korrin::Text>(captions[mode], kLayoutFile);
    }
    mFrame = GameWindowFrame::Create("AchievementGui", kLayoutFile);
    if (mFrame != nullptr)
    {
        // The frame starts disabled, so its widgets take no clicks until SetActive opens the
        // window.
        mFrame->SetDisabled(true);
    }
    mItemHeaderFont = std::make_unique<Korrin::Text>("ItemHeaderFont", kLayoutFile);
    mItemDescriptionFont = std::make_unique<Korrin::Text>("ItemDescriptionFont", kLayoutFile);
    mItemProgressFont = std::make_unique<Korrin::Text>("ItemProgressFont", kLayoutFile);
    mItemPrizeFont = std::make_unique<Korrin::Text>("ItemPrizeFont", kLayoutFile);
    LoadRows();
}

void AchievementSystemGui::LoadRows()
{
    Korrin::LuaScript script;
    script.LoadFile(kLayoutFile, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    script.GetGlobal("AchievementsData")
        .ForEachEntry(
            [this](const LuaValue& /*key*/, const LuaValue& entry)
            {
                // Non-table entries and entries whose Load fails are skipped, so mItems[kAll] may
                // hold fewer rows than the script defines.
                if (!entry.IsTable())
                {
                    return;
                }
                auto row = std::make_unique<AchievementItem>(mShared);
                if (row->Load(entry))
                {
                    // The pointer goes into the all-mode list while mOwnedRows keeps ownership, so
                    // the pointers in every mode list stay valid for the window's lifetime.
                    mItems[kAll].push_back(row.get());
                    mOwnedRows.push_back(std::move(row));
                }
            });
    auto readArea = [&script](const char* name, Korrin::Rect& area)
    {
        Korrin::LuaStackGuard areaGuard(script.GetState());
        script.GetGlobal(name).GetFloat4(area.left, area.top, area.right, area.bottom);
    };
    readArea("ViewClipArea", mViewClipArea);
    readArea("FullPreviewArea", mPreviewAreas[kAll]);
    readArea("EnabledPreviewArea", mPreviewAreas[kCompleted]);
    readArea("DisabledPreviewArea", mPreviewAreas[kNotCompleted]);
}

Korrin::GuiSlider* AchievementSystemGui::Slider() const
{
    // Returns null when there is no frame or when the named element is not a slider; every caller
    // checks for this.
    return mFrame != nullptr ? dynamic_cast<Korrin::GuiSlider*>(mFrame->GetByName(kSlider)) : nullptr;
}

void AchievementSystemGui::SetMode(std::uint32_t mode)
{
    Korrin::GuiSlider* slider = Slider();
    if (slider == nullptr)
    {
        return;
    }
    // The value is stored under the mode being left before mMode changes, so each mode returns to
    // where it was scrolled.
    mSliderPos[mMode] = slider->GetValue();
    // Out-of-range modes are clamped to the last one, so 7 becomes kNotCompleted.
    mMode = std::min(mode, kNotCompleted);
    if (mMode != kAll)
    {
        // The all-mode list is never rebuilt. The filtered lists are rebuilt on every switch, so
        // completion that changed since the last visit shows up, and definition order is kept.
        std::vector<AchievementItem*>& rows = mItems[mMode];
        rows.clear();
        for (AchievementItem* row : mItems[kAll])
        {
            // A complete row joins the completed list; any other row joins the not-completed list.
            if (row->IsComplete() == (mMode == kCompleted))
            {
                rows.push_back(row);
            }
        }
    }
    // With three rows or fewer nothing scrolls, so the slider is reset to 0; a completed list of 2
    // rows shows from the top whatever value was saved.
    slider->SetValue(mItems[mMode].size() > kRowsWithoutScroll ? mSliderPos[mMode] : 0.0f);
}

void AchievementSystemGui::SetActive(bool active)
{
    Blank::SetActive(active);
    if (mFrame == nullptr)
    {
        return;
    }
    // Deactivation only disables the frame; drawing continues until Update sees that the frame has
    // closed.
    mFrame->SetDisabled(!active);
    if (active)
    {
        mFrame->Show();
        // Re-running SetMode for the current mode refreshes its filtered list against current
        // completion and restores its scroll.
        SetMode(mMode);
        mOpen = 1;
    }
}

bool AchievementSystemGui::Update(float dt)
{
    if (mFrame == nullptr)
    {
        return true;
    }
    mFrame->UpdateAnimation(dt);
    // Closing is final here: the window stops drawing, and the game GUI manager is told that no
    // window is shown.
    if (mFrame->HasClosed())
    {
        mFrame->SetDisabled(true);
        mOpen = 0;
        RunningGame::Get().GetGameGuiManager()->Show(GameGuiManager::kNoWindow);
        return true;
    }
    mOpen = 1;
    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    // Like every window on its way out, it takes no second OK.
    if (clicked != nullptr && clicked->GetName() == kAchievementsOkButton &&
        mFrame->GetState() != GameWindowFrame::kClosing)
    {
        Korrin::PlaySoundOnce("click_button");
        mFrame->Hide();
        // Only the link of the last level's first win leads to the ending: an opening from the main menu
        // after the last level was only played, not won, must not end the game.
        if (mEndingArmed)
        {
            mEndingArmed = false;
            if (GameEnding::IsDue(GameEnding::kLastLevel))
            {
                GameEnding::Start();
            }
        }
    }
    // Without its slider the window neither scrolls nor switches modes; nothing changed.
    if (Korrin::GuiSlider* slider = Slider())
    {
        ScrollAndChooseMode(*slider);
    }
    return true;
}

void AchievementSystemGui::ScrollAndChooseMode(Korrin::GuiSlider& slider)
{
    Korrin::Vector2 mouse;
    if (!VirtualMousePosition(mouse))
    {
        return;
    }
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    // The wheel scrolls only while the pointer is over the list's clip area; because the reading
    // is subtracted, a positive reading lowers the slider value.
    if (mViewClipArea.Contains(mouse) && input->GetWheel() != 0.0f)
    {
        slider.SetValue(slider.GetValue() - input->GetWheel() / kWheelStep);
    }
    // Mode switching follows the held left button, so SetMode runs each frame while the button
    // stays down over a preview area; repeating the same mode just stores and restores its slider.
    if (!input->IsButtonDown(Korrin::InputManager::kLeftButton))
    {
        return;
    }
    // Areas are tested in mode order, and the first one containing the pointer wins.
    for (std::uint32_t mode = kAll; mode <= kNotCompleted; ++mode)
    {
        if (mPreviewAreas[mode].Contains(mouse))
        {
            SetMode(mode);
            return;
        }
    }
}

float AchievementSystemGui::ScrollRange(std::size_t rows)
{
    // This is the distance the list can scroll: total row height minus visible height, so 5 rows
    // give 640 - 414 = 226. The absolute value keeps the result positive for short lists, which
    // FirstRowDrawn does not scroll anyway.
    return std::fabs(kRowHeight * static_cast<float>(rows) - kVisibleHeight);
}

std::size_t AchievementSystemGui::FirstRowDrawn(std::size_t rows, float slider, float originY, float& top)
{
    top = originY;
    if (rows > kRowsWithoutScroll)
    {
        // The slider value is the fraction of the scroll range moved: with 5 rows and a slider of
        // 1, top moves up by 226.
        top -= slider * ScrollRange(rows);
    }
    // The first visible row is the count of whole rows above the origin: 226 / 128 gives row 1,
    // while a slider of 0.5 (113) still gives row 0.
    return static_cast<std::size_t>(std::fabs(originY - top) / kRowHeight);
}

std::uint32_t AchievementSystemGui::PrizeSum() const
{
    std::uint32_t sum = 0;
    // The sum is taken over the all-mode list, which holds each row once, so the filtered lists
    // cannot count a prize twice.
    for (const AchievementItem* row : mItems[kAll])
    {
        if (row->IsComplete())
        {
            sum += row->mData->mPrize;
        }
    }
    return sum;
}

void AchievementSystemGui::Draw()
{
    if (mOpen == 0 || mFrame == nullptr)
    {
        return;
    }
    // The prize total is rewritten every frame, so newly completed achievements show without
    // reopening the window.
    if (auto* prizes = dynamic_cast<Korrin::GuiText*>(mFrame->GetByName(kPrizeText)))
    {
        const std::string sum = std::to_string(PrizeSum());
        prizes->mCaption.assign(sum.begin(), sum.end());
    }
    mFrame->Draw();
    Korrin::Vector2 anchor;
    mFrame->GetAnchorPos(anchor);
    // The frame's progress also serves as the alpha of everything drawn on top of it, so previews
    // and rows fade with the frame.
    const float fade = mFrame->GetProgress();
    DrawPreviews(anchor, fade);
    DrawRows(anchor, fade);
}

void AchievementSystemGui::DrawPreviews(const Korrin::Vector2& anchor, float fade)
{
    // The mark is a sprite shared from the sprite manager, so its colour is set for this draw and
    // restored afterwards.
    if (Korrin::Sprite* mark = mPreviews[mMode].mark)
    {
        const Korrin::Colour colour = mark->GetColour();
        mark->SetColour(colour.red, colour.green, colour.blue, fade);
        mark->Draw(static_cast<int>(anchor.x + kMarkOffset.x), static_cast<int>(anchor.y + kMarkOffset.y));
        mark->SetColourV(colour);
    }
    for (std::size_t mode = 0; mode < mPreviews.size(); ++mode)
    {
        Korrin::Text* caption = mPreviews[mode].caption.get();
        const bool chosen = mode == mMode;
        // The layout area and colour are saved and put back after drawing, so shifting by the
        // anchor does not add up across frames.
        const Korrin::Rect area = caption->mTextArea;
        const Korrin::Colour colour = caption->mColour;
        caption->mTextArea = Shifted(area, anchor.x, anchor.y - (chosen ? kChosenCaptionLift : 0.0f));
        // The chosen caption is lifted 2 units and follows the fade fully; the others are capped
        // at half alpha.
        caption->mColour.alpha = chosen ? fade : std::min(fade, kCaptionAlpha);
        caption->Draw();
        caption->mTextArea = area;
        caption->mColour = colour;
    }
}

void AchievementSystemGui::DrawRows(const Korrin::Vector2& anchor, float fade)
{
    const Korrin::GuiSlider* slider = Slider();
    const std::vector<AchievementItem*>& rows = mItems[mMode];
    const Korrin::Vector2 origin{anchor.x + kListOffset.x, anchor.y + kListOffset.y};
    float top = origin.y;
    // Without a slider, the list is drawn from its top.
    const std::size_t first =
        FirstRowDrawn(rows.size(), slider != nullptr ? slider->GetValue() : 0.0f, origin.y, top);
    const AchievementItem::Fonts fonts{mItemHeaderFont.get(), mItemDescriptionFont.get(),
                                       mItemProgressFont.get(), mItemPrizeFont.get()};
    // At most kRowsDrawn rows are drawn, starting from the first visible one; five rows of 128
    // cover 640, more than the 414 visible, and the clip area trims partial rows.
    for (std::size_t k = first; k < rows.size() && k < first + kRowsDrawn; ++k)
    {
        // k is the absolute index, and top has already moved up by the scroll, so each row sits at
        // its unscrolled place minus the scroll offset.
        rows[k]->mPos = Korrin::Vector2{origin.x, top + kRowHeight * static_cast<float>(k)};
        rows[k]->Draw(fade, fonts, mViewClipArea);
    }
}
