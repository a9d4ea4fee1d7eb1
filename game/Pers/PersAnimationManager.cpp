/*
 * Loads each look's animation list file once per list id and keeps its animations by name, hands
 * skeletons out for figures and takes them back into per-id pools, and poses a skeleton from an
 * animation at a given time. GetSkeleton is the entry point: an unknown id goes through LoadList,
 * which reads the skeleton names and the (name, file) entries from the Lua list, gets a skeleton
 * from the pool or the skeleton manager, and loads each accepted animation against that skeleton.
 * A known id reuses a pooled skeleton first and only then asks the skeleton manager for a new one.
 * Get and Has look animations up by id and name, and ApplyAnimation interpolates between the two
 * key frames around the state's time.
 */
#include "game/Pers/PersAnimationManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Render/Animation.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Render/SkeletonManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/PersAnimatedManager.h"

#include <cstddef>
#include <lua.hpp>
#include <string_view>
#include <type_traits>
#include <utility>

namespace
{

constexpr const char* kPersAnimationManagerSource = "Source\\Pers\\PersAnimationManager";
constexpr const char* kWho = " (PersAnimatedManager::PersAnimatedManager)";

// A global string of the list file; reported (and left empty) when it is missing.
std::string ReadName(Korrin::LuaScript& script, const char* global, const std::string& listFile, int line)
{
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue value = script.GetGlobal(global);
    if (!value.Expect(LuaValue::Kind::String))
    {
        Korrin::ReportAndBreak(std::string("Not found ") + global + " in " + listFile + kWho,
                               Korrin::kEngineModule, kPersAnimationManagerSource, line);
        // A missing or non-string global gives an empty name after the report, and LoadList goes
        // on with it rather than stopping.
        return {};
    }
    return value.ToString();
}

// The "List" entries whose first two elements are strings: (animation name, animation file).
std::vector<std::pair<std::string, std::string>> ReadEntries(Korrin::LuaScript& script,
                                                             const std::string& listFile)
{
    std::vector<std::pair<std::string, std::string>> entries;
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue list = script.GetGlobal("List");
    if (!list.Expect(LuaValue::Kind::Table))
    {
        Korrin::ReportAndBreak(listFile + " not found: List" + kWho, Korrin::kEngineModule,
                               kPersAnimationManagerSource, 238);
        return entries;
    }
    // Each entry must be a table whose elements 1 and 2 are both strings; any other entry is
    // passed over without a report.
    list.ForEachEntry(
        [&entries](const LuaValue& /*key*/, const LuaValue& entry)
        {
            if (!entry.IsTable())
            {
                return;
            }
            lua_State* state = entry.GetState();
            Korrin::LuaStackGuard entryGuard(state);
            lua_rawgeti(state, entry.GetIndex(), 1);
            const LuaValue name(state, -1);
            lua_rawgeti(state, entry.GetIndex(), 2);
            const LuaValue file(state, -1);
            // lua_type is checked rather than converting, so a numeric name or file, which Lua
            // could turn into a string, is skipped.
            if (lua_type(state, name.GetIndex()) == LUA_TSTRING &&
                lua_type(state, file.GetIndex()) == LUA_TSTRING)
            {
                // The strings are copied out here so the entries outlive the script, which
                // LoadList closes before it loads anything.
                entries.emplace_back(name.ToString(), file.ToString());
            }
        });
    return entries;
}

// Linear blend: f = 0 gives a, f = 1 gives b, and f = 0.4 between 10 and 20 gives 14.
float Lerp(float a, float b, float f)
{
    return a + (b - a) * f;
}

} // namespace

PersAnimationManager::PersAnimationManager() = default;

// Frees each list's animations before the list itself, logging each, then hands each pooled
// skeleton back to the skeleton manager when one still exists; skeletons held by figures are not
// in the pools and are not deleted here.
PersAnimationManager::~PersAnimationManager()
{
    for (auto& [id, list] : mLists)
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("DEL ID %i", static_cast<int>(id));
        }
        for (auto& [name, animation] : list->animations)
        {
            if (Korrin::LogManager* log = Korrin::LogManager::Peek())
            {
                log->Write("del anim %s", name.c_str());
            }
            animation.reset();
        }
        list.reset();
    }
    mLists.clear();
    Korrin::SkeletonManager* skeletons = Korrin::SkeletonManager::Peek();
    for (auto& [id, pool] : mPools)
    {
        for (Korrin::Skeleton* skeleton : pool)
        {
            if (skeletons != nullptr)
            {
                skeletons->DeleteSkeleton(skeleton);
            }
        }
    }
    mPools.clear();
}

Korrin::Skeleton* PersAnimationManager::GetSkeleton(std::int32_t listId, const std::string& listFile)
{
    // A list id is loaded once; later calls for it use listFile only in the log line.
    const auto found = mLists.find(listId);
    if (found == mLists.end())
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("LOAD id %i,%s", static_cast<int>(listId), listFile.c_str());
        }
        return LoadList(listId, listFile);
    }
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("SKEL id %i,%s", static_cast<int>(listId), listFile.c_str());
    }
    // The oldest pooled skeleton is reused before a new one is built from the stored skeleton
    // names.
    if (Korrin::Skeleton* pooled = TakeFromPool(listId))
    {
        return pooled;
    }
    return NewSkeleton(listId, *found->second);
}

Korrin::Skeleton* PersAnimationManager::NewSkeleton(std::int32_t /*listId*/, const AnimationList& list)
{
    // Reports raised while the skeleton manager builds the skeleton are attributed to the list
    // file.
    const Korrin::ReportFileScope scope(list.listFile);
    Korrin::SkeletonManager* skeletons = Korrin::SkeletonManager::Peek();
    // Gives null when there is no skeleton manager.
    return skeletons != nullptr ? skeletons->AddSkeleton(list.skeletonFile, list.skeletonTable) : nullptr;
}

Korrin::Skeleton* PersAnimationManager::LoadList(std::int32_t listId, const std::string& listFile)
{
    auto list = std::make_unique<AnimationList>();
    list->listFile = listFile;
    const Korrin::ReportFileScope scope(listFile);
    std::vector<std::pair<std::string, std::string>> entries;
    {
        // The script lives only inside this block; the names and entries are copied out, so it is
        // gone before any skeleton or animation is loaded.
        Korrin::LuaScript script;
        script.LoadFile(listFile, Korrin::LuaScript::IfMissing::Report);
        list->skeletonFile = ReadName(script, "SkeletonFile", listFile, 225);
        list->skeletonTable = ReadName(script, "SkeletonTable", listFile, 233);
        entries = ReadEntries(script, listFile);
    }
    // A pooled skeleton for this id is taken first, even on this first load.
    Korrin::Skeleton* skeleton = TakeFromPool(listId);
    if (skeleton == nullptr)
    {
        skeleton = NewSkeleton(listId, *list);
    }
    if ((skeleton == nullptr || skeleton->GetBoneCount() == 0) && Korrin::LogManager::Peek() != nullptr)
    {
        // The skeleton's own file says what is wrong with it; this says which figure lost it (a damaged
        // name here leads to a file that is not there).
        Korrin::LogManager::Peek()->Write(
            "%s: the skeleton \"%s\" of \"%s\" gave no bones; the figure is not drawn", listFile.c_str(),
            list->skeletonTable.c_str(), list->skeletonFile.c_str());
    }
    // With no skeleton no animation is loaded, yet the list is still stored below, so later calls
    // for this id neither reread the file nor retry its animations.
    for (const auto& [name, file] : entries)
    {
        if (skeleton == nullptr || list->animations.count(name) != 0)
        {
            continue; // the first animation of a name stays
        }
        if (name.size() >= PersAnimatedManager::kNameBytes)
        {
            // A figure's record holds the name in 50 bytes with its terminator: a longer one could be
            // saved but never read back.
            if (Korrin::LogManager* log = Korrin::LogManager::Peek())
            {
                log->Write("%s: the animation name %s is longer than 49 bytes and is left out",
                           listFile.c_str(), name.c_str());
            }
            continue;
        }
        auto animation = std::make_unique<Korrin::Animation>();
        // Each animation is loaded against this skeleton; ApplyAnimation later poses nothing from
        // a frame whose key count differs from the skeleton's bone count.
        animation->Load(*skeleton, file, name);
        animation->SetName(name);
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("loa anim %s", name.c_str());
        }
        list->animations.emplace(name, std::move(animation));
    }
    // Stored only after every animation is in; a load that reported errors still leaves an entry
    // under the id.
    mLists[listId] = std::move(list);
    return skeleton;
}

bool PersAnimationManager::Has(std::int32_t listId, const std::string& name) const
{
    const auto list = mLists.find(listId);
    return list != mLists.end() && list->second->animations.count(name) != 0;
}

bool PersAnimationManager::Get(std::int32_t listId, const std::string& name, Korrin::Animation*& out) const
{
    // On a miss, out is left unchanged and the report is attributed to the list file when the id
    // is known.
    if (!Has(listId, name))
    {
        const auto list = mLists.find(listId);
        const Korrin::ReportFileScope scope(list != mLists.end() ? std::string_view(list->second->listFile)
                                                                 : std::string_view());
        Korrin::ReportAndBreak("Don't find animation " + name + " (PersAnimationManager::Get())",
                               Korrin::kGameModule, kPersAnimationManagerSource, 301);
        return false;
    }
    out = mLists.at(listId)->animations.at(name).get();
    return true;
}

Korrin::Skeleton* PersAnimationManager::TakeFromPool(std::int32_t listId)
{
    const auto pool = mPools.find(listId);
    if (pool == mPools.end() || pool->second.empty())
    {
        return nullptr;
    }
    // Skeletons leave in the order they were pooled, front first; a missing or empty pool gives
    // null, which sends GetSkeleton and LoadList to NewSkeleton.
    Korrin::Skeleton* skeleton = pool->second.front();
    pool->second.erase(pool->second.begin());
    return skeleton;
}

void PersAnimationManager::AddToPool(std::int32_t listId, Korrin::Skeleton* skeleton)
{
    // operator[] creates the pool for an id with its first skeleton.
    mPools[listId].push_back(skeleton);
}

std::uint16_t PersAnimationManager::ApplyAnimation(const Korrin::Animation* animation,
                                                   Korrin::Animation& state, const Korrin::Vector2& position,
                                                   Korrin::Skeleton* skeleton, float dt)
{
    if (animation == nullptr || animation->GetFrameCount() == 0 || skeleton == nullptr)
    {
        return 0;
    }
    // The state, not the shared animation, carries the time, so figures sharing one animation keep
    // their own progress; the time is never wrapped here.
    state.mTime += dt;
    const std::size_t count = animation->GetFrameCount();
    std::size_t cur = 0;
    float start = 0.0f;
    float cumulative = 0.0f;
    // cur is the last frame whose end is at or before the time, and start is that end. With
    // durations 0.5, 0.5, 0.5 and time 0.7: after frame 0 the sum 0.5 <= 0.7 gives cur = 0, start
    // = 0.5; 1.0 > 0.7 stops it, so next = 1 and f = (0.7 - 0.5) / 0.5 = 0.4.
    for (std::size_t i = 0; i < count; ++i)
    {
        cumulative += animation->GetFrame(i).duration;
        if (cumulative <= state.mTime)
        {
            cur = i;
            start = cumulative;
        }
    }
    // On the last key frame next equals cur, so from and to match and each Lerp returns the
    // frame's own value however large f grows: past its end the animation holds its last pose.
    const std::size_t next = cur + 1 < count ? cur + 1 : cur;
    const Korrin::Animation::_KeyFrame& from = animation->GetFrame(cur);
    const Korrin::Animation::_KeyFrame& to = animation->GetFrame(next);
    // A zero-duration next frame divides by 1 instead, so there is no division by zero.
    const float span = to.duration == 0.0f ? 1.0f : to.duration;
    const float f = (state.mTime - start) / span;
    const std::size_t bones = skeleton->GetBoneCount();
    // A frame whose key count differs from the bone count poses nothing, leaving the bones as they
    // were.
    if (from.boneKeys.size() != bones || to.boneKeys.size() != bones)
    {
        return 0;
    }
    const bool mirrored = state.mMirror != 0;
    for (std::size_t j = 0; j < bones; ++j)
    {
        const Korrin::Animation::BoneKey& a = *from.boneKeys[j];
        const Korrin::Animation::BoneKey& b = *to.boneKeys[j];
        Korrin::Bone* bone = skeleton->GetBone(static_cast<std::uint16_t>(j));
        const float angle = Lerp(a.angle, b.angle, f);
        const Korrin::Vector2 offset{Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)};
        // Only the root bone is placed in the world; the others take their offset relative to it.
        // Position (100, 50) with offset (10, 5) gives (90, 45), or (110, 45) mirrored.
        if (j == 0)
        {
            bone->mWorldPosition = {mirrored ? position.x + offset.x : position.x - offset.x,
                                    position.y - offset.y};
        }
        else
        {
            bone->mOffset = offset;
        }
        bone->mScale = {Lerp(a.scaleX, b.scaleX, f), Lerp(a.scaleY, b.scaleY, f)};
        // Mirroring negates the angle and flips the key's horizontal mirror flag, since != acts as
        // exclusive or.
        bone->mAngle = mirrored ? -angle : angle;
        // Frame, depth and both mirror flags come from the earlier key without blending.
        bone->mFrame = a.frame;
        bone->mDepth = a.depth;
        bone->mMirrorVertical = a.mirrorVertical;
        bone->mMirrorHorizontal = a.mirrorHorizontal != mirrored;
        bone->UpdatePosition(false);
    }
    const auto reached = static_cast<std::uint16_t>(cur);
    // Depths change only with a new key frame, so the drawing list is sorted again only when the
    // reached frame changes.
    if (reached != state.mLastKeyFrame)
    {
        skeleton->SortDrawingList();
        state.mLastKeyFrame = reached;
    }
    return reached;
}
