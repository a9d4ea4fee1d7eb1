/*
 * Shows the started level's goals over the game. Init loads the sprites, font and captions once.
 * Reset measures the first portrait and hides the sprites, and SetActive opens the dialog and
 * locks the in-level panel. Each Update refreshes the captions from LevelTaskInfo, steps the
 * dialog, fades the board, goods and portraits with the frame's slide progress, unlocks the panel
 * on OK and shows a hint for the portrait under the mouse. Draw puts the frame first and then the
 * board, goods rows, money target and portraits, all placed from the frame's anchor by the static
 * layout helpers.
 */
#include "game/GUI/TaskLevelGui.h"

#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiText.h"
#include "engine/Gui/Text.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/SafeVector.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Game/Tables/LevelStar.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Game/Tables/TimeScoreItem.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/ClockText.h"
#include "game/Util/HintManager.h"
#include "game/Util/Levels.h"
#include "game/Util/TextFormat.h"
#include "game/Util/VirtualMouse.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace
{

// Offsets from the frame's anchor, in pixels. The portrait row's top differs between drawing
// (kPortraitsY) and the hover test (kPortraitsHoverY).
constexpr float kBoardX = 43.0f;
constexpr float kBoardY = 133.0f;
constexpr float kGoodsX = 70.0f + 15.0f;
constexpr float kGoodsY = 147.0f;
constexpr float kRowShift = 5.0f;
constexpr float kPortraitsCentre = 218.0f;
constexpr float kPortraitsY = 432.0f;
constexpr float kPortraitsHoverY = 435.0f;
constexpr float kMoneyX = 125.0f;
constexpr float kMoneyY = 367.0f;

// Truncates toward zero, so 12.9 gives 12 and -12.9 gives -12; sprites land on whole pixels.
int Trunc(float value)
{
    return static_cast<int>(value);
}

} // namespace

TaskLevelGui::TaskLevelGui() : mDialog("TaskWindowGui", kLayout, kOkButton, "")
{
    mActive = false;
}

TaskLevelGui::~TaskLevelGui() = default;

void TaskLevelGui::Init()
{
    {
        Korrin::LuaScript check;
        check.LoadFile(kLayout, Korrin::LuaScript::IfMissing::Report);
    }
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mGoodsIcons = sprites->LoadAnimatedSprite("TaskItemSprites", kLayout);
        mPortraits = sprites->LoadAnimatedSprite("PersPanelAnimSprite", "Panel.gui");
        mBoard = sprites->LoadAnimatedSprite("SaleMounts", kLayout);
    }
    mDialog.Init();
    mCountText = std::make_unique<Korrin::Text>("TextList", kLayout);
    if (Korrin::FontManager* fonts = Korrin::FontManager::Peek())
    {
        mMoneyFont = fonts->GetFont("font04.fnt");
    }
    if (GameWindowFrame* frame = mDialog.GetFrame())
    {
        mLevelCaption = frame->GetByName("TASKLEVEL_LEVEL_CAPTION");
    }
    if (const Korrin::LocaleManager* locale = Korrin::LocaleManager::Peek())
    {
        mLevelWord = std::u16string(locale->getStringByNameAsUtf16("Level"));
    }
}

void TaskLevelGui::Reset()
{
    Korrin::Rect first;
    if (mPortraits != nullptr && mPortraits->GetFrameCount() > 0)
    {
        first = mPortraits->GetFrameRect(0);
    }
    // A frame rectangle turned inside out measures 0 rather than a width wrapped round.
    mPortraitWidth = static_cast<std::uint32_t>(std::max(0.0f, first.Width()));
    mPortraitHeight = static_cast<std::uint32_t>(std::max(0.0f, first.Height()));
    // Winding the frame's animation to time zero and clearing the sprites' alpha starts each
    // opening with the sprites invisible until Update takes alpha from the slide progress.
    if (GameWindowFrame* frame = mDialog.GetFrame())
    {
        frame->UpdateAnimation(0.0f);
    }
    SetSpriteAlpha(0.0f);
}

void TaskLevelGui::SetActive(bool active)
{
    Blank::SetActive(active);
    mDialog.SetActive(active);
    // The panel stays locked from opening until Update sees OK clicked; deactivating does not
    // unlock it here.
    if (active)
    {
        WindowDialog::LockPanel();
    }
}

Korrin::Vector2 TaskLevelGui::Anchor() const
{
    Korrin::Vector2 anchor;
    if (const GameWindowFrame* frame = mDialog.GetFrame())
    {
        frame->GetAnchorPos(anchor);
    }
    return anchor;
}

bool TaskLevelGui::FirstGoalIsMoney(const LevelTaskInfo& task)
{
    // Only the first goal decides; a money goal further down is still skipped by DrawGoods but
    // does not switch the board frame.
    return !task.goals.empty() && task.goals.Elements().front().goods == LevelTaskInfo::kMoneyGoods;
}

std::uint16_t TaskLevelGui::BoardFrame(const LevelTaskInfo& task)
{
    return FirstGoalIsMoney(task) ? 0 : 1;
}

// The goods rows sit 5 pixels higher under a board with a money line and 5 lower without: for
// anchorY 100 they start at 242 or 252.
int TaskLevelGui::GoodsRowsTop(float anchorY, bool firstIsMoney)
{
    return Trunc(firstIsMoney ? anchorY + kGoodsY - kRowShift : anchorY + kGoodsY + kRowShift);
}

int TaskLevelGui::PortraitsLeft(float anchorX, std::size_t count, std::uint32_t width)
{
    // For three portraits 40 wide, spacing is 50 and the left edge is A.x + 218 - 50, giving lefts
    // A.x + 168, 218 and 268. With no portraits, count - 1 would wrap in size_t, so -1 is used;
    // the left edge is unused then.
    const float spacing = static_cast<float>(width + kPortraitGap);
    const float before = count > 0 ? static_cast<float>(count - 1) : -1.0f;
    return Trunc(anchorX + kPortraitsCentre - before * 0.5f * spacing);
}

int TaskLevelGui::HoveredPortrait(const Korrin::Vector2& mouse, const Korrin::Vector2& anchor,
                                  std::size_t count, std::uint32_t width, std::uint32_t height)
{
    // The coarse band is tested first, so any part of a portrait outside it never counts as
    // hovered.
    if (!Korrin::Rect{anchor.x + 103.0f, anchor.y + 433.0f, anchor.x + 363.0f, anchor.y + 473.0f}.Contains(
            mouse))
    {
        return -1;
    }
    const int left = PortraitsLeft(anchor.x, count, width);
    const int top = Trunc(anchor.y + kPortraitsHoverY);
    // Portraits are tested left to right and the first containing the mouse wins. Each rectangle
    // takes kPortraitsHoverY as its top and the measured height.
    for (std::size_t i = 0; i < count; ++i)
    {
        const float x = static_cast<float>(left + static_cast<int>((width + kPortraitGap) * i));
        if (Korrin::Rect{x, static_cast<float>(top), x + static_cast<float>(width),
                         static_cast<float>(top) + static_cast<float>(height)}
                .Contains(mouse))
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TaskLevelGui::SetText(const char* element, const std::u16string& text)
{
    GameWindowFrame* frame = mDialog.GetFrame();
    if (auto* shown = frame != nullptr ? dynamic_cast<Korrin::GuiText*>(frame->GetByName(element)) : nullptr)
    {
        shown->mCaption = text;
    }
}

void TaskLevelGui::UpdateTexts()
{
    // Runs every Update, so the captions follow the current task; with no task the previous texts
    // stay.
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (task == nullptr)
    {
        return;
    }
    if (auto* caption = dynamic_cast<Korrin::GuiText*>(mLevelCaption))
    {
        caption->mCaption = mLevelWord + TextFormat::Decimal(task->level);
    }
    SetText("TASKLEVEL_GOLD_TIME", ClockText(task->goldMinutes, task->goldSeconds));
    SetText("TASKLEVEL_SILVER_TIME", ClockText(task->silverMinutes, task->silverSeconds));
    // A row index past gLevelStars' end leaves the bonus captions as they were.
    if (const std::uint32_t index = Levels::IndexOf(task->level); index < gLevelStars.size())
    {
        const LevelStar& star = gLevelStars.Elements()[index];
        SetText("TASKLEVEL_BONUS_OK", TextFormat::Decimal(star.complete));
        SetText("TASKLEVEL_BONUS_SILVER", u"+" + TextFormat::Decimal(star.silver));
        SetText("TASKLEVEL_BONUS_GOLD", u"+" + TextFormat::Decimal(star.gold));
    }
    // Levels below 1 keep the previous best-time captions.
    if (GameInfo* info = GameInfo::Peek(); info != nullptr && task->level >= 1)
    {
        const TimeScoreItem best = info->GetBestTime(Levels::IndexOf(task->level));
        SetText("TASKLEVEL_BEST_TIME", ClockText(best.minutes, best.seconds));
        SetText("TASKLEVEL_BEST_TIME_USERNAME", best.name);
    }
}

void TaskLevelGui::SetSpriteAlpha(float alpha)
{
    for (Korrin::AnimatedSprite* sprite : {mBoard, mGoodsIcons, mPortraits})
    {
        if (sprite != nullptr)
        {
            sprite->SetColour(1.0f, 1.0f, 1.0f, alpha);
        }
    }
}

void TaskLevelGui::ShowPortraitHint(const Korrin::Vector2& anchor)
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    const RunningGame* main = RunningGame::Peek();
    // A missing task, hint manager or mouse position means no hint this frame.
    HintManager* hints = main != nullptr ? main->GetHintManager() : nullptr;
    Korrin::Vector2 mouse;
    if (task == nullptr || hints == nullptr || !VirtualMousePosition(mouse))
    {
        return;
    }
    const std::size_t count = task->buyerKinds.size();
    const int hovered = HoveredPortrait(mouse, anchor, count, mPortraitWidth, mPortraitHeight);
    if (hovered < 0)
    {
        return;
    }
    // Kind 139 maps to the first name, so kind 141 gives names[2]. For smaller kinds the
    // subtraction wraps, but the kind check rejects them before names is indexed.
    const std::uint8_t kind = task->buyerKinds[static_cast<std::size_t>(hovered)];
    const std::vector<std::string>& names = hints->GetCharacterNames();
    const auto name = static_cast<std::size_t>(kind) - kFirstBuyerKind;
    if (kind < kFirstBuyerKind || name >= names.size())
    {
        return;
    }
    // The hint point is the hovered portrait's left plus half its width minus 4, and its hover top
    // plus half its height. For the second of three 40-pixel portraits this gives (A.x + 234, top
    // + 20).
    const int left = PortraitsLeft(anchor.x, count, mPortraitWidth) +
                     static_cast<int>((mPortraitWidth + kPortraitGap) * static_cast<std::uint32_t>(hovered));
    const int top = Trunc(anchor.y + kPortraitsHoverY);
    hints->Show(names[name], 1,
                {static_cast<float>(left + static_cast<int>(mPortraitWidth / 2) - 4),
                 static_cast<float>(top + static_cast<int>(mPortraitHeight / 2))});
}

bool TaskLevelGui::Update(float dt)
{
    UpdateTexts();
    // The dialog steps the frame's slide, takes OK and reports the end of the slide-out.
    const bool closed = mDialog.Update(dt);
    if (const GameWindowFrame* frame = mDialog.GetFrame())
    {
        SetSpriteAlpha(frame->GetProgress());
    }
    // Once the slide-out ends, no window is shown; the OK check and the hint are skipped on that
    // frame.
    if (closed)
    {
        WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
        return true;
    }
    // OK only unlocks the panel here; the slide-out itself is the dialog's work.
    if (mDialog.GetClicked() == kOkButton)
    {
        WindowDialog::UnlockPanel();
    }
    ShowPortraitHint(Anchor());
    return true;
}

void TaskLevelGui::DrawGoods(const Korrin::Vector2& anchor, const LevelTaskInfo& task, float alpha)
{
    const int x0 = Trunc(anchor.x + kGoodsX);
    // Only non-money goals take rows, so a money goal listed first leaves row 0 to the first goods
    // goal.
    const int y0 = GoodsRowsTop(anchor.y, FirstGoalIsMoney(task));
    int row = 0;
    for (const LevelTaskInfo::Obj& goal : task.goals.Elements())
    {
        if (goal.goods == LevelTaskInfo::kMoneyGoods)
        {
            continue;
        }
        const int y = y0 + kGoodsRowHeight * row;
        if (mGoodsIcons != nullptr)
        {
            mGoodsIcons->DrawFrame(static_cast<std::uint16_t>(GetGoodsIndex(goal.goods)), x0, y);
        }
        if (mCountText != nullptr)
        {
            // The one shared text object is restyled and moved for each row before drawing. It
            // keeps its colour but takes the window's progress as alpha.
            Korrin::Colour colour = mCountText->mColour;
            colour.alpha = alpha;
            mCountText->SetColourV(colour);
            mCountText->mTextArea = {static_cast<float>(x0 + 45), static_cast<float>(y + 5),
                                     static_cast<float>(x0 + 125), static_cast<float>(y + 60)};
            mCountText->mCaption = u"x " + TextFormat::Decimal(goal.target);
            mCountText->Draw();
        }
        ++row;
    }
}

void TaskLevelGui::DrawPortraits(const Korrin::Vector2& anchor, const LevelTaskInfo& task)
{
    if (mPortraits == nullptr)
    {
        return;
    }
    const int x0 = PortraitsLeft(anchor.x, task.buyerKinds.size(), mPortraitWidth);
    const int y = Trunc(anchor.y + kPortraitsY);
    for (std::size_t i = 0; i < task.buyerKinds.size(); ++i)
    {
        const auto frame = static_cast<std::uint16_t>(task.buyerKinds[i] - kFirstBuyerKind);
        mPortraits->DrawFrame(frame, x0 + static_cast<int>((mPortraitWidth + kPortraitGap) * i), y);
    }
}

void TaskLevelGui::Draw()
{
    GameWindowFrame* frame = mDialog.GetFrame();
    if (frame == nullptr || !mDialog.IsShown())
    {
        return;
    }
    if (frame->HasClosed())
    {
        frame->SetDisabled(true);
        return;
    }
    // The frame is drawn first, so the board, goods and portraits lie over it.
    mDialog.Draw();
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (task == nullptr)
    {
        return;
    }
    const Korrin::Vector2 anchor = Anchor();
    const bool money = FirstGoalIsMoney(*task);
    // The layout's money caption shows only when the first goal is money, matching board frame 0.
    if (Korrin::GuiElement* caption = frame->GetByName(kMoneyCaption))
    {
        caption->SetVisible(money);
    }
    if (mBoard != nullptr)
    {
        mBoard->DrawFrame(BoardFrame(*task), Trunc(anchor.x + kBoardX), Trunc(anchor.y + kBoardY));
    }
    DrawGoods(anchor, *task, frame->GetProgress());
    if (money && mMoneyFont != nullptr)
    {
        // The target does not fade with the window.
        mMoneyFont->DrawText({anchor.x + kMoneyX, anchor.y + kMoneyY},
                             TextFormat::Decimal(task->goals.Elements().front().target), 0.9f,
                             {1.0f, 1.0f, 1.0f, 1.0f});
    }
    DrawPortraits(anchor, *task);
}
