/*
 * Builds a bone tree from a global table of a script file. The constructor loads the script, makes
 * the root from the table's "Name" and hands the table to LoadBones. LoadBones walks the nested
 * tables depth first, makes a bone for each named table through AddBone, and reads its sprite,
 * "Pos", "Rot" and "Z". mBones owns the bones in loading order, and mDrawingList holds the same
 * pointers, reordered by depth in SortDrawingList once loading is done. While loading,
 * mTablesAbove holds the tables on the current path, so a table that holds one of its ancestors is
 * cut.
 */
#include "engine/Render/Skeleton.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Render/Bone.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Vector2.h"

#include <cmath>
#include <lua.hpp>
#include <utility>

namespace Korrin
{
class AnimatedSprite;

namespace
{

constexpr const char* kSkeletonSource = "Source\\Render\\Skeleton";

// The address Lua gives a table is the same wherever the table is reached from, so it identifies
// the table in mTablesAbove.
const void* TableIdentity(const LuaValue& table)
{
    return lua_topointer(table.GetState(), table.GetIndex());
}

// "Sprite": {table, file} of an animated sprite, or {image}.
AnimatedSprite* ReadSprite(const LuaValue& bone)
{
    // Null when the field is missing or not a table, when no sprite manager runs, or when entry 1
    // is not a string; two strings load a table of a file, and one string makes the sprite from an
    // image.
    const LuaValue sprite = bone.GetField("Sprite");
    SpriteManager* sprites = SpriteManager::Peek();
    if (!sprite.IsTable() || sprites == nullptr)
    {
        return nullptr;
    }
    // The guard puts the Lua stack back after the two values pushed below.
    LuaStackGuard guard(sprite.GetState());
    lua_rawgeti(sprite.GetState(), sprite.GetIndex(), 1);
    const LuaValue first(sprite.GetState(), -1);
    lua_rawgeti(sprite.GetState(), sprite.GetIndex(), 2);
    const LuaValue second(sprite.GetState(), -1);
    if (!first.IsString())
    {
        return nullptr;
    }
    if (second.IsString())
    {
        return sprites->LoadAnimatedSprite(first.ToString(), second.ToString());
    }
    return sprites->CreateAnimatedSprite(first.ToString());
}

// A point that is not finite would carry its NaN into every bone below it: the bone keeps its default.
bool ReadPoint(const LuaValue& table, const char* key, Vector2& point)
{
    // Read into a temporary, so that a failed or non-finite read leaves the caller's point
    // untouched.
    Vector2 read;
    if (!table.GetField(key).GetVector2(read) || !std::isfinite(read.x) || !std::isfinite(read.y))
    {
        return false;
    }
    point = read;
    return true;
}

void LogNamelessBone(const std::string& file, const std::string& key)
{
    if (LogManager* log = LogManager::Peek())
    {
        log->Write("%s: the bone %s has no \"Name\" and is left out with the bones it holds", file.c_str(),
                   key.c_str());
    }
}

} // namespace

Skeleton::Skeleton(const std::string& file, const std::string& table) : mFileName(file), mTableName(table)
{
    LuaScript script;
    script.LoadFile(file, LuaScript::IfMissing::Report);
    LuaStackGuard guard(script.GetState());
    const LuaValue skeleton = script.GetGlobal(table.c_str());
    // Without the table the skeleton stays empty: mRoot is null and there are no bones.
    if (!skeleton.IsTable())
    {
        ReportAndBreak(file + " not found: " + table + " (Skeleton::Skeleton)", kEngineModule,
                       kSkeletonSource, 70);
        return;
    }
    const LuaValue name = skeleton.GetField("Name");
    if (!name.Expect(LuaValue::Kind::String))
    {
        script.LogFault("the table \"" + table +
                        "\" has no \"Name\" for its root bone; the figure has no bones");
        ReportAndBreak("error create: " + table + " (Skeleton::Skeleton)", kEngineModule, kSkeletonSource,
                       77);
        return;
    }
    // The root has no parent and is mBones[0].
    mRoot = AddBone(name.ToString(), nullptr);
    // Marking the root's own table first means a child table that refers back to it is cut like
    // any other loop.
    mTablesAbove.insert(TableIdentity(skeleton));
    // The root's children are loaded at depth 1, so levels 1 to 63 below the root can be made
    // before kMaxDepth cuts.
    LoadBones(skeleton, mRoot, 1);
    mTablesAbove.clear();
    // Called only after every bone is linked and has read its points.
    mRoot->UpdatePosition(true);
    // Sorting waits for the end of loading because each bone's "Z" is read only as it is made.
    SortDrawingList();
}

Skeleton::~Skeleton()
{
    if (LogManager* log = LogManager::Peek())
    {
        log->Write("Skeleton::~Skeleton()");
    }
}

Bone* Skeleton::AddBone(const std::string& name, Bone* parent)
{
    // Each Bone is on the heap, so the pointer taken here stays valid when mBones grows.
    mBones.push_back(std::make_unique<Bone>(name));
    Bone* bone = mBones.back().get();
    if (parent != nullptr)
    {
        parent->AddChild(bone);
        bone->SetParent(parent);
    }
    // The drawing list holds the bones in loading order until SortDrawingList reorders it.
    mDrawingList.push_back(bone);
    return bone;
}

void Skeleton::LoadBones(const LuaValue& table, Bone* parent, int depth)
{
    table.ForEachEntry(
        [&](const LuaValue& key, const LuaValue& value)
        {
            // Plain values such as "Name" or "Z" are not bones.
            if (!value.IsTable())
            {
                return;
            }
            const LuaValue name = value.GetField("Name");
            if (!name.IsString())
            {
                // A table without a name is left out with all it holds; one in the list of child bones
                // (a numbered entry; the named ones are a bone's "Pos", "Rot", "Sprite") lost its name.
                if (lua_type(key.GetState(), key.GetIndex()) != LUA_TNUMBER)
                {
                    return;
                }
                // A nil name gets its own log line; a name of another kind is logged by Expect.
                if (name.IsNil())
                {
                    LogNamelessBone(mFileName, value.GetKey());
                }
                else
                {
                    name.Expect(LuaValue::Kind::String); // logs the value of the wrong kind
                }
                return;
            }
            const void* identity = TableIdentity(value);
            // Example: once mBones holds 1024 bones, including the root, each further table is
            // refused, and so are all the tables it holds.
            if (mTablesAbove.count(identity) != 0 || depth >= kMaxDepth || mBones.size() >= kMaxBones)
            {
                // A table that holds itself would make bones without end; a tree this large is broken.
                if (!mCutReported)
                {
                    mCutReported = true;
                    ReportAndBreak(mFileName + " " + mTableName + ": the bone tables below \"" +
                                       name.ToString() +
                                       "\" refer to themselves or go too deep (Skeleton::LoadBones)",
                                   kEngineModule, kSkeletonSource, 118);
                }
                return;
            }
            // A parent is added before its children, so in mBones every parent comes before its
            // children.
            Bone* bone = AddBone(name.ToString(), parent);
            bone->SetSprite(ReadSprite(value));
            ReadPoint(value, "Pos", bone->mOffset);
            ReadPoint(value, "Rot", bone->mPivot);
            // Like the points, a missing or non-finite "Z" leaves the bone's depth as it is.
            if (const LuaValue depthValue = value.GetField("Z");
                depthValue.IsNumber() && std::isfinite(depthValue.ToFloat()))
            {
                bone->mDepth = depthValue.ToFloat();
            }
            // The table stays in the set only while its own children are read. A table shared by
            // two branches, where neither branch is inside the other, is therefore read twice and
            // makes two bones.
            mTablesAbove.insert(identity);
            LoadBones(value, bone, depth + 1);
            mTablesAbove.erase(identity);
        });
}

void Skeleton::SortDrawingList()
{
    // Stable by insertion: figures re-sort at every new key frame, and std::stable_sort would take a
    // buffer from the heap each time.
    for (std::size_t i = 1; i < mDrawingList.size(); ++i)
    {
        // Only a strictly larger depth moves a bone forward, so equal depths keep their order;
        // e.g. depths 0, 2, 1 become 2, 1, 0.
        for (std::size_t k = i; k > 0 && mDrawingList[k]->mDepth > mDrawingList[k - 1]->mDepth; --k)
        {
            std::swap(mDrawingList[k], mDrawingList[k - 1]);
        }
    }
}

Bone* Skeleton::GetBone(std::uint16_t index) const
{
    // A uint16_t index can reach far past kMaxBones, so the bound is checked against the real
    // count.
    if (index >= mBones.size())
    {
        ReportAndBreak("Index out of bounds (Skeleton::GetBone)", kEngineModule, kSkeletonSource, 160);
        return nullptr;
    }
    return mBones[index].get();
}

Bone* Skeleton::GetDrawBone(std::uint16_t index) const
{
    if (index >= mDrawingList.size())
    {
        ReportAndBreak("Index out of bounds (Skeleton::GetDrawBone)", kEngineModule, kSkeletonSource, 170);
        return nullptr;
    }
    return mDrawingList[index];
}

} // namespace Korrin
