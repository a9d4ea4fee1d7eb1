/*
 * Holds the level's ground-tile and object-code layers, its decoration layers, animated scenery
 * and wet-ground marks, and draws them with one tile sheet. LoadTileSheet sets the style that
 * picks both the sheet and the scenery script, so it has to run before scenery is added. Path
 * queries go to two searchers whose grids are rebuilt from the layers only when flagged stale.
 * Scenery records are sorted lazily: adding one flags the list, and each reader sorts it and
 * rebuilds the pointer lists into it first.
 */
#include "game/Game/Field/GameField.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Render/AnimatedMesh.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Rect.h"
#include "game/Game/Field/EntityType.h"
#include "game/Game/Field/PathSearch.h"
#include "game/Pers/PersManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace Korrin
{
class NullSprite;
} // namespace Korrin

namespace
{

// A wet-ground mark fades out in two seconds.
constexpr float kMarkFadePerSecond = 0.5f;
// Animated scenery stands this far above the y the level file gives (less the field's origin).
constexpr float kSceneryRise = 65.0f;
// Tile-sheet frames of the cell highlight (the cell and the one below) and of a wet-ground mark.
constexpr std::uint32_t kHighlightFrame = 97;
constexpr std::uint32_t kHighlightFootFrame = 113;
constexpr std::uint32_t kWetMarkFrame = 99;

// Inclusive at both ends: InRange(2, 2, 6) and InRange(6, 2, 6) are both true.
bool InRange(std::uint16_t code, std::uint16_t first, std::uint16_t last)
{
    return code >= first && code <= last;
}

} // namespace

// Each searcher keeps its own grid, so the two grids are built and searched independently.
GameField::GameField()
    : mSearcherA(std::make_unique<PathSearch>()), mSearcherB(std::make_unique<PathSearch>())
{
}

GameField::~GameField()
{
    // The drawables are the sprite manager's; each level gives its own back.
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    // Records of one table share a drawable, so each distinct pointer is handed back only once.
    std::vector<Korrin::NullSprite*> released;
    for (const AnimBkObject& object : mAnimatedObjects)
    {
        if (object.drawable != nullptr &&
            std::find(released.begin(), released.end(), object.drawable) == released.end())
        {
            released.push_back(object.drawable);
            sprites->DeleteSprite(object.drawable);
        }
    }
    if (mTileSheet != nullptr)
    {
        sprites->DeleteSprite(mTileSheet);
    }
}

void GameField::Reset()
{
    // (-1, -1) marks a slot as unused; DrawGround skips any slot whose column is below 0.
    mRopeHighlights = {IJ{-1, -1}, IJ{-1, -1}};
}

// Writes off the field are ignored and reads off it give 0, so callers may probe the neighbours of
// edge cells without checking.
void GameField::SetTile(std::int32_t i, std::int32_t j, std::uint16_t code)
{
    if (FieldGeometry::IsInside(i, j))
    {
        mTiles[FieldGeometry::Index(i, j)] = code;
    }
}

std::uint16_t GameField::GetTile(std::int32_t i, std::int32_t j) const
{
    return FieldGeometry::IsInside(i, j) ? mTiles[FieldGeometry::Index(i, j)] : 0;
}

void GameField::SetObjectCode(std::int32_t i, std::int32_t j, std::uint16_t code)
{
    if (FieldGeometry::IsInside(i, j))
    {
        mObjects[FieldGeometry::Index(i, j)] = code;
    }
}

std::uint16_t GameField::GetObjectCode(std::int32_t i, std::int32_t j) const
{
    return FieldGeometry::IsInside(i, j) ? mObjects[FieldGeometry::Index(i, j)] : 0;
}

// Codes 2 to 6 are floor in every style, a second floor range depends on the style, and tiles 97
// and 98 give kind 3.
int GameField::GetWalkKind(std::int32_t i, std::int32_t j) const
{
    const std::uint16_t code = GetTile(i, j);
    if (InRange(code, 2, 6))
    {
        return kFloor;
    }
    // Style 0 adds 180 to 184, style 2 adds 212 to 216, any other style 196 to 200: tile 198 is
    // floor only outside styles 0 and 2.
    switch (mStyle)
    {
    case 0:
        if (InRange(code, 180, 184))
        {
            return kFloor;
        }
        break;
    case 2:
        if (InRange(code, 212, 216))
        {
            return kFloor;
        }
        break;
    default:
        if (InRange(code, 196, 200))
        {
            return kFloor;
        }
        break;
    }
    // Tiles 69 to 72 and 145 to 147 are rope tiles for GetRopeKind as well, so those rope cells
    // are also walkable as ladders.
    if (InRange(code, 34, 38) || InRange(code, 65, 67) || InRange(code, 69, 72) || InRange(code, 145, 147))
    {
        return kLadder;
    }
    if (code == 97 || code == 98)
    {
        return 3;
    }
    return kNotWalkable;
}

// Maps a rope tile to one of four rope kinds and anything else to 0; an off-field cell reads as
// tile 0, so it is never rope.
int GameField::GetRopeKind(std::int32_t i, std::int32_t j) const
{
    switch (GetTile(i, j))
    {
    case 40:
    case 56:
    case 72:
    case 88:
    case 104:
    case 120:
        return 1;
    case 71:
    case 87:
    case 103:
    case 119:
    case 147:
        return 2;
    case 70:
    case 86:
    case 102:
    case 118:
    case 146:
        return 3;
    case 69:
    case 85:
    case 101:
    case 145:
    case 161:
        return 4;
    default:
        return 0;
    }
}

// Only the shop and storehouse codes block a cell; any other object code, gardens and rope
// included, leaves it free.
bool GameField::IsCellFree(std::int32_t i, std::int32_t j) const
{
    const std::uint16_t code = GetObjectCode(i, j);
    return code != EntityType::kShop && code != EntityType::kStorehouse;
}

bool GameField::FindFreeCellNear(IJ& cell) const
{
    const PersManager* characters = PersManager::Peek();
    // With no character manager, the object codes alone decide.
    const auto usable = [&](std::int32_t i)
    { return IsCellFree(i, cell.J) && (characters == nullptr || !characters->IsCellTaken(i, cell.J)); };
    for (std::int32_t k = 0; k <= FieldGeometry::kRows; ++k)
    {
        if (cell.I + k < FieldGeometry::kColumns - 1 && usable(cell.I + k))
        {
            cell.I += k;
            return true;
        }
        if (cell.I - k >= 0 && usable(cell.I - k))
        {
            cell.I -= k;
            return true;
        }
    }
    return false;
}

void GameField::AddDecoration(std::size_t layer, std::int32_t i, std::int32_t j, std::uint16_t code)
{
    // Code 0 means no tile and is never stored, which keeps code - 1 in DrawScenery from wrapping.
    if (layer >= kLayerCount || code == 0)
    {
        return;
    }
    // All kLayerCount layers are created on the first decoration, so any index that passed the
    // check above is valid from here on.
    if (mLayers.empty())
    {
        mLayers.resize(kLayerCount);
    }
    // Example: cell (2, 25) goes at (128, 640) and, being in the last row, again at (128, 664).
    const float x = FieldGeometry::CellX(i);
    mLayers[layer].decorations.push_back({x, FieldGeometry::CellY(j), code});
    if (j == FieldGeometry::kRows - 1)
    {
        // The last row goes on one row below the field, to the bottom of the screen.
        mLayers[layer].decorations.push_back({x, FieldGeometry::CellY(j + 1), code});
    }
}

void GameField::AddCellMark(std::int32_t i, std::int32_t j)
{
    // A new mark starts opaque (alpha 1); Update fades it.
    mWetMarks.push_back({FieldGeometry::CellX(i), FieldGeometry::CellY(j), 1.0f});
}

void GameField::SetRopeHighlight(std::size_t index, const IJ& top)
{
    // An index past the slots is ignored.
    if (index < mRopeHighlights.size())
    {
        mRopeHighlights[index] = top;
    }
}

// Grid A opens a cell whose tile is walkable, one holding any entity code above the rope's, or one
// holding the rope code over a real rope tile; a rope code on a plain tile stays closed.
void GameField::RebuildGridA()
{
    for (std::int32_t i = 0; i < FieldGeometry::kColumns; ++i)
    {
        for (std::int32_t j = 0; j < FieldGeometry::kRows; ++j)
        {
            const std::uint16_t object = GetObjectCode(i, j);
            const bool open = GetWalkKind(i, j) != kNotWalkable || object > EntityType::kRope ||
                              (object == EntityType::kRope && GetRopeKind(i, j) != 0);
            mSearcherA->grid[FieldGeometry::Index(i, j)] = open ? PathSearch::kOpen : PathSearch::kClosed;
        }
    }
    mGridAStale = false;
}

void GameField::RebuildGridB()
{
    Korrin::LogManager::GetInstance()->Write("ffff");
    for (std::int32_t i = 0; i < FieldGeometry::kColumns; ++i)
    {
        for (std::int32_t j = 0; j < FieldGeometry::kRows; ++j)
        {
            // Grid B opens every cell with any object code, the rope code included, whatever its
            // tile.
            const bool open = GetWalkKind(i, j) != kNotWalkable || GetObjectCode(i, j) != 0;
            mSearcherB->grid[FieldGeometry::Index(i, j)] = open ? PathSearch::kOpen : PathSearch::kClosed;
        }
    }
    mGridBStale = false;
}

void GameField::Search(PathSearch& searcher, const IJ& start, const IJ& goal, std::vector<IJ>& path)
{
    // A start or goal off the field has no path; the searcher would otherwise answer for the cells of
    // the search before.
    if (!FieldGeometry::IsInside(start.I, start.J) || !FieldGeometry::IsInside(goal.I, goal.J))
    {
        return;
    }
    // The searcher's path is appended, so the callers clear path first and read an empty path as
    // no route.
    searcher.start = start;
    searcher.goal = goal;
    if (searcher.Search())
    {
        path.insert(path.end(), searcher.path.begin(), searcher.path.end());
    }
}

bool GameField::FindPath(const IJ& start, const IJ& goal, std::vector<IJ>& path)
{
    // Grid A is rebuilt only when flagged stale; the result is true only when cells were found.
    path.clear();
    if (mGridAStale)
    {
        RebuildGridA();
    }
    Search(*mSearcherA, start, goal, path);
    return !path.empty();
}

bool GameField::FindPathIgnoringRopes(const IJ& start, const IJ& goal, std::vector<IJ>& path)
{
    path.clear();
    if (mGridBStale)
    {
        RebuildGridB();
    }
    Search(*mSearcherB, start, goal, path);
    return !path.empty();
}

bool GameField::Update(float dt)
{
    // A mark is erased on the update after its alpha reaches 0, so it is drawn once at alpha 0
    // before it goes; at 0.5 per second a fresh mark lasts two seconds.
    for (auto mark = mWetMarks.begin(); mark != mWetMarks.end();)
    {
        if (mark->alpha <= 0.0f)
        {
            mark = mWetMarks.erase(mark);
            Korrin::LogManager::GetInstance()->Write(" i=mDrawWaterGroundList.erase(i); ");
            continue;
        }
        mark->alpha = std::max(0.0f, mark->alpha - dt * kMarkFadePerSecond);
        ++mark;
    }
    UpdateAnimatedObjects(dt);
    return true;
}

const std::vector<const AnimBkObject*>& GameField::SceneryObjectsInDrawOrder()
{
    // Sorting first is what the cursor walk relies on: it steps only past records whose order
    // equals the one asked for.
    ArrangeScenery();
    std::vector<const AnimBkObject*>& drawn = mSceneryDrawList;
    drawn.clear();
    auto cursor = mAnimatedObjects.begin();
    const auto drawOrderAt = [&](std::int32_t order)
    {
        while (cursor != mAnimatedObjects.end() && cursor->drawOrder == order)
        {
            drawn.push_back(&*cursor);
            ++cursor;
        }
    };
    // Orders 0 to the layer count are gathered in that sequence; records of any higher order stay
    // ungathered.
    for (std::size_t k = 0; k < mLayers.size(); ++k)
    {
        drawOrderAt(static_cast<std::int32_t>(k));
    }
    drawOrderAt(static_cast<std::int32_t>(mLayers.size()));
    return drawn;
}

// Swaps a rope tile for its lit counterpart, e.g. 72 becomes 136, drawn as frame 135; codes
// without one, such as rope tiles 40 or 101, are drawn unchanged.
std::uint16_t GameField::HighlightedTile(std::uint16_t code)
{
    switch (code)
    {
    case 72:
        return 136;
    case 88:
        return 152;
    case 71:
        return 135;
    case 87:
        return 151;
    case 147:
        return 167;
    case 70:
        return 134;
    case 86:
        return 150;
    case 146:
        return 166;
    case 145:
        return 193;
    case 161:
        return 209;
    case 69:
        return 133;
    case 85:
        return 149;
    default:
        return code;
    }
}

void GameField::LoadTileSheet(std::uint8_t type)
{
    // The style is kept even without a sprite manager, since GetWalkKind and the scenery script
    // name depend on it.
    mStyle = type;
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    // Type 0 loads obj1.jpg, type 1 obj2.jpg, and so on.
    const std::string image = "obj" + std::to_string(type + 1) + ".jpg";
    mTileSheet = sprites->CreateAnimatedSprite(image);
    const Korrin::Rect source = mTileSheet->GetSrcRect();
    // The sheet is cut into 64 x 24 cells: a 1024 x 480 source gives 16 columns, 20 rows and 320
    // frames.
    const auto columns =
        Korrin::CheckedInteger<std::uint16_t>(std::round(source.Width() / FieldGeometry::kCellWidth));
    const auto rows =
        Korrin::CheckedInteger<std::uint16_t>(std::round(source.Height() / FieldGeometry::kCellHeight));
    mTileSheet->SetFrames(columns, rows, static_cast<std::uint32_t>(columns) * rows, source);
}

void GameField::AddAnimatedObject(const std::string& table, float x, float y, std::uint8_t kind,
                                  std::int32_t drawOrder)
{
    // The stored y is the level's y less 40; DrawAnimatedObject subtracts 65 more, so a level y of
    // 300 is stored as 260 and drawn at 195.
    AnimBkObject object{x, y - FieldGeometry::kOriginY, table, kind, drawOrder, nullptr};
    const auto found = mSceneryTables.find(table);
    if (found != mSceneryTables.end())
    {
        // The first record of a table fixes kind, draw order and drawable for every later record
        // of it.
        const AnimBkObject* same = &mSceneryFirsts[found->second];
        // The shared drawable is of the first record's kind and is drawn as that kind.
        if (same->kind != kind)
        {
            if (Korrin::LogManager* log = Korrin::LogManager::Peek())
            {
                log->Write("Scenery %s: kind %i taken as %i, the kind of its first record", table.c_str(),
                           static_cast<int>(kind), static_cast<int>(same->kind));
            }
        }
        object.kind = same->kind;
        object.drawOrder = same->drawOrder;
        object.drawable = same->drawable;
    }
    else if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        // The script follows the style: style 0 reads animbk1.lua.
        const std::string script = "animbk" + std::to_string(mStyle + 1) + ".lua";
        // Records of a table the script lacks draw nothing, so they are neither updated nor drawn at each
        // frame. The level names the table: when the script ran whole, the level is at fault, not the
        // script.
        switch (FindSceneryTable(script, table))
        {
        case SceneryTable::Held:
            object.drawable = LoadScenery(*sprites, script, table, kind);
            break;
        case SceneryTable::Lacked:
            ReportLackedScenery(script, table);
            break;
        case SceneryTable::ScriptUnread:
            // The load reports the script itself, damaged or missing.
            sprites->DeleteSprite(LoadScenery(*sprites, script, table, kind));
            break;
        }
    }
    // A first record is registered even without a drawable or a sprite manager, so its table is
    // looked up, and a lacked one reported, only once.
    if (found == mSceneryTables.end())
    {
        mSceneryTables.emplace(table, mSceneryFirsts.size());
        mSceneryFirsts.push_back(object);
    }
    mAnimatedObjects.push_back(std::move(object));
    // Any addition flags the list, so readers re-sort it and rebuild the pointer lists, whose
    // pointers the push_back may have moved.
    mSceneryUnsorted = true;
}

GameField::SceneryTable GameField::FindSceneryTable(const std::string& file, const std::string& table)
{
    // Each lookup loads the script anew.
    Korrin::LuaScript script;
    const bool ran =
        script.LoadFile(file, Korrin::LuaScript::IfMissing::Log) == Korrin::LuaScript::LoadResult::Ran;
    const Korrin::LuaStackGuard guard(script.GetState());
    // A table found counts as held even when the script did not run to its end; otherwise whether
    // it ran decides between lacked and unread.
    if (script.GetGlobal(table.c_str()).IsTable())
    {
        return SceneryTable::Held;
    }
    return ran ? SceneryTable::Lacked : SceneryTable::ScriptUnread;
}

Korrin::NullSprite* GameField::LoadScenery(Korrin::SpriteManager& sprites, const std::string& file,
                                           const std::string& table, std::uint8_t kind)
{
    // Kind 0 loads a sprite; any other kind loads a mesh, set to loop.
    if (kind == 0)
    {
        return sprites.LoadAnimatedSprite(table, file);
    }
    Korrin::AnimatedMesh* mesh = sprites.LoadAnimatedMesh(table, file);
    mesh->SetLoop(true);
    return mesh;
}

void GameField::ReportLackedScenery(const std::string& file, const std::string& table)
{
    // Raised in the level's own reading: the box names it, and it is the file marked damaged.
    const std::string level(Korrin::ReportFileScope::CurrentFile());
    // With no level file in scope, the message names "The level".
    const std::string namer = level.empty() ? std::string("The level") : level;
    Korrin::ReportAndBreak(namer + " names the scenery " + table + ", which " + file +
                               " does not hold: it is not drawn (GameField::AddAnimatedObject)",
                           Korrin::kEngineModule, "Source\\Game\\GameField", 433);
}

const std::vector<AnimBkObject>& GameField::GetAnimatedObjects()
{
    // Callers get the records in draw order, and in placement order within one order.
    ArrangeScenery();
    return mAnimatedObjects;
}

void GameField::ArrangeScenery()
{
    if (!mSceneryUnsorted)
    {
        return;
    }
    mSceneryUnsorted = false;
    // Sorted once, stably: the same order as keeping the list sorted record by record.
    std::stable_sort(mAnimatedObjects.begin(), mAnimatedObjects.end(),
                     [](const AnimBkObject& a, const AnimBkObject& b) { return a.drawOrder < b.drawOrder; });
    // The update list takes the first record of each distinct drawable and skips records without
    // one.
    mSceneryUpdateList.clear();
    std::unordered_set<const Korrin::NullSprite*> listed;
    for (AnimBkObject& object : mAnimatedObjects)
    {
        if (object.drawable != nullptr && listed.insert(object.drawable).second)
        {
            mSceneryUpdateList.push_back(&object);
        }
    }
    // Room for every record, so filling the draw list does not reallocate.
    mSceneryDrawList.reserve(mAnimatedObjects.size());
}

void GameField::UpdateAnimatedObjects(float dt)
{
    // Objects of one table share their drawable: each drawable advances once, or a table that the level
    // places N times would play N times as fast.
    ArrangeScenery();
    for (AnimBkObject* listed : mSceneryUpdateList)
    {
        const AnimBkObject& object = *listed;
        // The kind gives the drawable's real type, matching what LoadScenery made for the table's
        // first record, since AddAnimatedObject forces every record of a table to that kind.
        if (object.kind == 0)
        {
            static_cast<Korrin::AnimatedSprite*>(object.drawable)->Update(dt);
        }
        else
        {
            static_cast<Korrin::AnimatedMesh*>(object.drawable)->UpdateAnimation(dt);
        }
    }
}

void GameField::DrawTileFrame(std::uint32_t frame, float x, float y)
{
    // A frame past the sheet is clamped to its last frame; a sheet without frames draws nothing.
    const std::size_t count = mTileSheet->GetFrameCount();
    if (count == 0)
    {
        return;
    }
    const auto clamped = static_cast<std::uint16_t>(std::min<std::size_t>(frame, count - 1));
    mTileSheet->DrawFrame(clamped, static_cast<int>(x), static_cast<int>(y));
}

void GameField::ShowCellHighlight(std::int32_t i, std::int32_t j)
{
    if (mTileSheet == nullptr)
    {
        return;
    }
    mTileSheet->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    // Example: cell (2, 3) draws frame 97 at (128, 112) and frame 113 below it at (128, 136).
    DrawTileFrame(kHighlightFrame, FieldGeometry::CellX(i), FieldGeometry::CellY(j));
    DrawTileFrame(kHighlightFootFrame, FieldGeometry::CellX(i), FieldGeometry::CellY(j + 1));
}

void GameField::Draw()
{
    if (mTileSheet == nullptr)
    {
        return;
    }
    // A draw count of 0 runs the scenery pass, any other count the ground pass.
    if (GetDrawCount() == 0)
    {
        DrawScenery();
    }
    else
    {
        DrawGround();
    }
}

void GameField::DrawAnimatedObject(const AnimBkObject& object)
{
    if (object.drawable == nullptr)
    {
        return;
    }
    // A sprite draws at a point; a mesh draws its whole vertex grid from the same raised corner.
    if (object.kind == 0)
    {
        static_cast<Korrin::AnimatedSprite*>(object.drawable)->DrawAt({object.x, object.y - kSceneryRise});
        return;
    }
    auto* mesh = static_cast<Korrin::AnimatedMesh*>(object.drawable);
    mesh->DrawCells(Korrin::CheckedInteger<int>(object.x),
                    Korrin::CheckedInteger<int>(object.y - kSceneryRise), mesh->GetVertexColumns(),
                    mesh->GetVertexRows());
}

void GameField::DrawScenery()
{
    // Alpha blending for the whole pass, as the ground pass leaves the sheet after its additive
    // rope highlights.
    mTileSheet->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    const std::vector<const AnimBkObject*>& objects = SceneryObjectsInDrawOrder();
    auto next = objects.begin();
    const auto drawObjectsOfOrder = [&](std::int32_t order)
    {
        while (next != objects.end() && (*next)->drawOrder == order)
        {
            DrawAnimatedObject(**next);
            ++next;
        }
    };
    // Layer k's decorations go down first, then the scenery of order k, so that scenery covers
    // layers 0 to k; an order equal to the layer count is drawn on top of all.
    for (std::size_t k = 0; k < mLayers.size(); ++k)
    {
        for (const Decoration& decoration : mLayers[k].decorations)
        {
            // Codes are frame + 1 and never 0 here, so code - 1 is the frame.
            DrawTileFrame(decoration.code - 1u, decoration.x, decoration.y);
        }
        drawObjectsOfOrder(static_cast<std::int32_t>(k));
    }
    drawObjectsOfOrder(static_cast<std::int32_t>(mLayers.size()));
}

void GameField::DrawGround()
{
    for (std::int32_t i = 0; i < FieldGeometry::kColumns; ++i)
    {
        for (std::int32_t j = 0; j < FieldGeometry::kRows; ++j)
        {
            // Tile 0 is empty ground and is skipped; other codes are frame + 1.
            if (const std::uint16_t code = GetTile(i, j); code != 0)
            {
                DrawTileFrame(code - 1u, FieldGeometry::CellX(i), FieldGeometry::CellY(j));
            }
        }
    }
    for (const IJ& top : mRopeHighlights)
    {
        if (top.I < 0)
        {
            continue;
        }
        // Lit rope tiles are added over the drawn ones, from the top cell down while the tiles are
        // rope; off-field tiles read 0, so the walk ends at the field's bottom.
        mTileSheet->SetBlendMode(Korrin::RenderData::kBlendAdd);
        for (std::int32_t j = top.J; GetRopeKind(top.I, j) != 0; ++j)
        {
            DrawTileFrame(HighlightedTile(GetTile(top.I, j)) - 1u, FieldGeometry::CellX(top.I),
                          FieldGeometry::CellY(j));
        }
        mTileSheet->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    }
    for (const WetMark& mark : mWetMarks)
    {
        // Each mark is drawn with its own alpha; the colour is reset to opaque white afterwards so
        // later draws of the sheet are not faded.
        mTileSheet->SetColour(1.0f, 1.0f, 1.0f, mark.alpha);
        DrawTileFrame(kWetMarkFrame, mark.x, mark.y);
    }
    mTileSheet->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}
