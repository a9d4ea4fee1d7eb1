/*
 * Builds a window from a layout table in a Lua file and runs its widgets each frame. ReadLayout
 * reads the background, position, optional nine-piece frame and anchor flags, then ReadChildren
 * makes the widgets in a fixed order. AddGuiElement files each one by lower-cased name, owns it in
 * mOwned and appends it to the input and draw orders. Each frame HandleInput gives the press to
 * the first child that takes it, Update places children from mPosition, and Draw paints the
 * background beneath them.
 */
#include "engine/Gui/GuiContainer.h"

#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiDrawing.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Gui/GuiText.h"
#include "engine/Gui/Text.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/ValueText.h"

#include <algorithm>
#include <cmath>
#include <lua.hpp>
#include <string>
#include <utility>

namespace Korrin
{
struct Colour;

namespace
{

constexpr const char* kGuiContainerSource = "Source\\Gui\\GuiContainer";
// More tiles than this along one side of a frame come only from a broken layout; drawing them all
// would stall the frame.
constexpr float kMostTiles = 4096.0f;

// The count is one more than the whole tiles that fit, so a part tile at the end is still drawn:
// length 100 and tile 30 give 3.33, cut to 3, then 4. A tile that is zero, negative or NaN, or a
// length that is not finite, gives 0; a negative length gives 1, and the cap holds the count to
// 4097.
int TileCount(float length, float tile)
{
    if (!(tile > 0.0f) || !std::isfinite(length))
    {
        return 0;
    }
    const float tiles = std::clamp(length / tile, 0.0f, kMostTiles);
    return static_cast<int>(tiles) + 1;
}

} // namespace

GuiContainer::GuiContainer() = default;

GuiContainer::GuiContainer(const std::string& name, const std::string& fileName)
{
    mName = name;
    LuaScript script;
    script.LoadFile(fileName, LuaScript::IfMissing::Report);
    LuaStackGuard guard(script.GetState());
    const LuaValue table = script.GetGlobal(name.c_str());
    // On a missing table the fault is logged and reported, and the container stays empty with only
    // its name set.
    if (!table.Expect(LuaValue::Kind::Table))
    {
        script.LogFault("no layout table \"" + name + "\"");
        ReportAndBreak(name + " not found: " + fileName + " (GuiManager::CreateContainer)", kEngineModule,
                       kGuiContainerSource, 72);
        return;
    }
    ReadLayout(table);
}

GuiContainer::~GuiContainer()
{
    // Children go in their input order, each through its own destructor.
    mByName.clear();
    // The lookup map and both order lists hold raw pointers into mOwned, so they are emptied
    // before mOwned destroys the widgets.
    mInputOrder.clear();
    mDrawOrder.clear();
    mOwned.clear();
}

void GuiContainer::ReadLayout(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    const LuaValue image = table.GetField("Image");
    if (image.Expect(LuaValue::Kind::String))
    {
        mBackground = GuiDrawing::CreateSprite(image.ToString());
    }
    Vector2 position;
    if (table.GetField("Pos").GetVector2(position))
    {
        mPosition = position;
    }
    Rect source;
    // SrcRect is read only when there is a background sprite. It becomes the sprite's source
    // rectangle and what a frame is cut from, which is why it is read before WinEx.
    if (mBackground != nullptr && GuiDrawing::ReadPart(mBackground, table.GetField("SrcRect"), source))
    {
        GuiDrawing::SetSourceRect(mBackground, source);
        mSrcRect = source;
    }
    const LuaValue frame = table.GetField("WinEx");
    if (frame.Expect(LuaValue::Kind::Table))
    {
        // A WinEx table makes the background framed even without WinSize or AngleScrSize; the
        // pieces are cut only when a corner size is read.
        mFramed = true;
        Vector2 size;
        if (frame.GetField("WinSize").GetVector2(size))
        {
            mWindowSize = size;
        }
        Vector2 corner;
        if (frame.GetField("AngleScrSize").GetVector2(corner))
        {
            mCornerSize = corner;
            ComputePieces();
        }
    }
    const LuaValue horizontal = table.GetField("HAlign");
    if (horizontal.Expect(LuaValue::Kind::String))
    {
        mAnchorFlags |= Text::HorizontalFlag(horizontal.ToString());
    }
    const LuaValue vertical = table.GetField("VAlign");
    if (vertical.Expect(LuaValue::Kind::String))
    {
        mAnchorFlags |= Text::VerticalFlag(vertical.ToString());
    }
    ReadChildren(table);
}

void GuiContainer::ReadChildren(const LuaValue& table)
{
    // A table's own walk has no stable order; children are made in a fixed one instead: the listed
    // entries in their order, then the named ones by name.
    std::vector<int> positions;
    std::vector<std::string> names;
    table.ForEachEntry(
        [&positions, &names](const LuaValue& key, const LuaValue& value)
        {
            if (!value.IsTable())
            {
                return;
            }
            if (lua_type(key.GetState(), key.GetIndex()) == LUA_TNUMBER)
            {
                // Only whole positions list a child; any other number key is no position at all.
                const double number = lua_tonumber(key.GetState(), key.GetIndex());
                // The int is compared back with the number, so 3.0 is kept as position 3, while
                // 2.5, whose int cannot equal it, is dropped.
                const int position = CheckedInteger<int>(number);
                if (static_cast<double>(position) == number)
                {
                    positions.push_back(position);
                }
            }
            else if (lua_type(key.GetState(), key.GetIndex()) == LUA_TSTRING)
            {
                names.push_back(key.ToString());
            }
        });
    std::sort(positions.begin(), positions.end());
    std::sort(names.begin(), names.end());
    lua_State* state = table.GetState();
    for (const int position : positions)
    {
        // Each child has its own guard, so the entry that rawgeti pushes is off the stack before
        // the next is read; the child is labelled with the table's key plus "[position]".
        LuaStackGuard guard(state);
        lua_rawgeti(state, table.GetIndex(), position);
        const LuaValue child(state, -1, table.GetKey() + "[" + std::to_string(position) + "]");
        // A listed entry is a widget, which cannot be made without its type (a named table may be a part of
        // the window, such as its frame).
        if (child.GetField("Type").Require(LuaValue::Kind::String))
        {
            AddChild(child);
        }
    }
    // Named entries need no Type: AddChild skips one without a string Type, such as the WinEx
    // frame table.
    for (const std::string& name : names)
    {
        LuaStackGuard guard(state);
        AddChild(table.GetField(name));
    }
}

void GuiContainer::AddChild(const LuaValue& child)
{
    const LuaValue typeValue = child.GetField("Type");
    if (lua_type(child.GetState(), typeValue.GetIndex()) != LUA_TSTRING)
    {
        return;
    }
    const std::string type = typeValue.ToString();
    GuiElement* widget = nullptr;
    // Types match exactly, case included; an unknown type makes nothing and reports nothing.
    if (type == "button")
    {
        widget = new GuiButton(child);
    }
    else if (type == "text")
    {
        widget = new GuiText(child);
    }
    else if (type == "slider")
    {
        widget = new GuiSlider(child);
    }
    else if (type == "checkbox")
    {
        widget = new GuiCheckBox(child);
    }
    else if (type == "list")
    {
        // The list files itself and its arrow buttons and slider.
        new GuiList(child, this);
        return;
    }
    else if (type == "edit")
    {
        widget = new GuiEdit(child);
    }
    else if (type == "image")
    {
        widget = new GuiImage(child);
    }
    if (widget != nullptr)
    {
        // The widget is filed under its own Name field, not under its key in the layout table.
        AddGuiElement(widget, type, this, widget->GetName());
    }
}

void GuiContainer::AddGuiElement(GuiElement* element, const std::string& kind, GuiContainer* container,
                                 const std::string& name)
{
    if (element == nullptr)
    {
        return;
    }
    GuiContainer* target = container != nullptr ? container : this;
    element->SetKind(kind);
    const std::string filed = ToLower(name);
    // Names clash after lower-casing, so "OK" and "ok" are duplicates. A duplicate is reported,
    // yet it is still owned and appended to both orders, where it can be reached only by index.
    if (!target->mByName.emplace(filed, element).second)
    {
        ReportAndBreak("Gui Element with the name " + filed + " already exists." +
                           " (GuiContainer::AddGuiElement)",
                       kEngineModule, kGuiContainerSource, 290);
    }
    target->mOwned.emplace_back(element);
    target->mInputOrder.push_back(element);
    target->mDrawOrder.push_back(element);
}

GuiElement* GuiContainer::GetByName(const std::string& name) const
{
    // The name is lower-cased the same way AddGuiElement files it; an unknown name gives null.
    const auto found = mByName.find(ToLower(name));
    return found != mByName.end() ? found->second : nullptr;
}

GuiElement* GuiContainer::GetByIndex(std::size_t index) const
{
    if (index >= mDrawOrder.size())
    {
        ReportAndBreak("index>size (GuiContainer::GetByIndex)", kEngineModule, kGuiContainerSource, 693);
        return nullptr;
    }
    return mDrawOrder[index];
}

void GuiContainer::SetDisabled(bool disabled)
{
    mDisabled = disabled;
    for (GuiElement* child : mInputOrder)
    {
        child->ClearMouse();
    }
}

void GuiContainer::SetWinSize(const Vector2& windowSize, const Vector2& cornerSize)
{
    mWindowSize = windowSize;
    mCornerSize = cornerSize;
    ComputePieces();
}

void GuiContainer::ComputePieces()
{
    // The pieces are cut from mSrcRect as it stands, so SetFrameSource must come before SetWinSize
    // for a new source to take effect.
    mPieces = NineSlice::Cut(mSrcRect, mCornerSize);
}

Vector2 GuiContainer::PlacedSize() const
{
    // A framed window is as large as its WinSize; an unframed one is the size of its background's
    // source rectangle.
    if (mFramed)
    {
        return mWindowSize;
    }
    return Vector2{mSrcRect.Width(), mSrcRect.Height()};
}

void GuiContainer::UpdatePosition(const Vector2& position)
{
    // The position given is the anchor point, and the flags move the top-left back from it: centre
    // X with width 200 at x 400 puts the left edge at 300. Centre wins over right or bottom when
    // both bits are set; left and top need no shift.
    mPosition = position;
    const Vector2 size = PlacedSize();
    if ((mAnchorFlags & kAlignCentreX) != 0)
    {
        mPosition.x -= size.x * 0.5f;
    }
    else if ((mAnchorFlags & kAlignRight) != 0)
    {
        mPosition.x -= size.x;
    }
    if ((mAnchorFlags & kAlignCentreY) != 0)
    {
        mPosition.y -= size.y * 0.5f;
    }
    else if ((mAnchorFlags & kAlignBottom) != 0)
    {
        mPosition.y -= size.y;
    }
}

void GuiContainer::GetAnchorPos(Vector2& position) const
{
    const Vector2 size = PlacedSize();
    position = mPosition;
    if ((mAnchorFlags & kAlignCentreX) != 0)
    {
        position.x += size.x * 0.5f;
    }
    else if ((mAnchorFlags & kAlignRight) != 0)
    {
        position.x += size.x;
    }
    if ((mAnchorFlags & kAlignCentreY) != 0)
    {
        position.y += size.y * 0.5f;
    }
    else if ((mAnchorFlags & kAlignBottom) != 0)
    {
        position.y += size.y;
    }
}

void GuiContainer::HandleInput()
{
    if (mDisabled)
    {
        return;
    }
    // While the window itself holds a press, its children are not tested at all.
    if (mPressed)
    {
        CheckMouse();
        return;
    }
    bool childPressed = false;
    // The first child in input order that reports pressed keeps the press, and every later child
    // has its mouse cleared: with A, B, C and B pressed, A and B are checked and C is cleared.
    for (GuiElement* child : mInputOrder)
    {
        if (childPressed)
        {
            child->ClearMouse();
            continue;
        }
        child->CheckMouse();
        childPressed = child->IsPressed();
    }
    // The window tests the mouse itself only when no child took the press.
    if (!childPressed)
    {
        CheckMouse();
    }
}

void GuiContainer::Update()
{
    if (mDisabled)
    {
        return;
    }
    for (GuiElement* child : mInputOrder)
    {
        child->UpdatePosition(mPosition);
        child->Update();
    }
}

void GuiContainer::GetFramePieces(std::vector<PiecePlacement>& out) const
{
    const float x = mPosition.x;
    const float y = mPosition.y;
    const float w = mWindowSize.x;
    const float h = mWindowSize.y;
    const float cw = mCornerSize.x;
    const float ch = mCornerSize.y;
    out.push_back(PiecePlacement{kTopLeft, {x, y}, {}, true});
    out.push_back(PiecePlacement{kTopRight, {x + w - cw, y}, {}, true});
    out.push_back(PiecePlacement{kBottomLeft, {x, y + h - ch}, {}, true});
    out.push_back(PiecePlacement{kBottomRight, {x + w - cw, y + h - ch}, {}, true});

    // Tiles step by the top edge's width and the left edge's height, for all edges and the centre
    // alike.
    const float tileWidth = mPieces[kTopEdge].Width();
    const float tileHeight = mPieces[kLeftEdge].Height();
    // A frame whose edge pieces have no size has nothing to tile with.
    const int across = TileCount(w, tileWidth);
    const int down = TileCount(h, tileHeight);
    // Tiles start past the corner, and the clip stops them at the far corner: with x 0, width 100,
    // corner 10 and tile 30, the top tiles sit at 10, 40, 70 and 100, the third cut at 90 and the
    // last fully clipped.
    const Rect edgeClipX{x, y, x + w - cw, y + h};
    for (int i = 0; i < across; ++i)
    {
        const float tileX = x + cw + static_cast<float>(i) * tileWidth;
        out.push_back(PiecePlacement{kTopEdge, {tileX, y}, edgeClipX, false});
        out.push_back(PiecePlacement{kBottomEdge, {tileX, y + h - ch}, edgeClipX, false});
    }
    const Rect edgeClipY{x, y, x + w, y + h - ch};
    for (int j = 0; j < down; ++j)
    {
        const float tileY = y + ch + static_cast<float>(j) * tileHeight;
        out.push_back(PiecePlacement{kLeftEdge, {x, tileY}, edgeClipY, false});
        out.push_back(PiecePlacement{kRightEdge, {x + w - cw, tileY}, edgeClipY, false});
    }
    // The centre fills the same across-by-down grid, clipped short of the right and bottom
    // corners.
    const Rect centreClip{x, y, x + w - cw, y + h - ch};
    for (int i = 0; i < across; ++i)
    {
        for (int j = 0; j < down; ++j)
        {
            out.push_back(PiecePlacement{
                kCentre,
                {x + cw + static_cast<float>(i) * tileWidth, y + ch + static_cast<float>(j) * tileHeight},
                centreClip,
                false});
        }
    }
}

void GuiContainer::Draw()
{
    if (mBackground != nullptr)
    {
        if (mFramed)
        {
            // The member list is reused each frame and cleared first, since GetFramePieces only
            // appends.
            mPiecesToDraw.clear();
            GetFramePieces(mPiecesToDraw);
            for (const PiecePlacement& piece : mPiecesToDraw)
            {
                DrawBackgroundPiece(piece);
            }
        }
        else
        {
            DrawBackgroundWhole();
        }
    }
    // Children draw over the background in draw order, whether or not the window is disabled.
    for (GuiElement* child : mDrawOrder)
    {
        child->Draw();
    }
}

void GuiContainer::SetColour(const Colour& colour)
{
    GuiDrawing::SetColour(mBackground, colour);
    for (GuiElement* child : mDrawOrder)
    {
        child->SetColour(colour);
    }
}

void GuiContainer::SetAlpha(float alpha)
{
    GuiDrawing::SetAlpha(mBackground, alpha);
    for (GuiElement* child : mDrawOrder)
    {
        child->SetAlpha(alpha);
    }
}

void GuiContainer::DrawBackgroundWhole()
{
    GuiDrawing::DrawPart(mBackground, mSrcRect, mPosition);
}

void GuiContainer::DrawBackgroundPiece(const PiecePlacement& piece)
{
    // Corners draw whole; edge and centre tiles draw cut to their clip.
    if (piece.whole)
    {
        GuiDrawing::DrawPart(mBackground, mPieces[piece.piece], piece.position);
    }
    else
    {
        GuiDrawing::DrawPartInRect(mBackground, mPieces[piece.piece], piece.clip, piece.position);
    }
}

} // namespace Korrin
