/*
 * Loads every character list through LuaScript and the engine's skeleton, animation, sprite and
 * particle loaders, and checks the loaded data against tables of expected names, frame counts,
 * root motions, goods corrections and drawn pixels. ReadList turns a list file into a LoadedList.
 * The fixture then loads that list's skeleton through its SkeletonManager and its animations one
 * at a time through LoadAnimation. The drawing tests pose bones, render through the RenderFixture
 * and read back its buffer. The last test decodes pictures straight from the file system and
 * weighs their colours with StrongHues.
 */
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Animation.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Render/SkeletonManager.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "game/Pers/PersAnimationManager.h"
#include "platform/Image/PngCodec.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The characters' data the character generator writes into the build's media folder, read with the
// engine's own loaders: every list, skeleton and animation file, the carried goods and their
// corrections, the grid-exact root motion, and the pictures and effects around the figures.
namespace
{

using Korrin::LuaScript;
using TestSupport::ReportRecorder;

// The character families. NamesOf, CarryingNamesOf and Walks each map a family to what its list
// must provide.
enum class Kind
{
    Buyer,
    Monster,
    Boy,
    Fairy,
    Gardener,
    Thief,
    Companion,
};

// One list file together with the family whose names it must hold.
struct ListFile
{
    std::string file;
    Kind kind;
};

// Builds 30 entries in a fixed order: 13 buyer looks as "<look>list.lua", 7 boys as
// "boy_<clothes>_list.lua", 6 fairies as "fairy_<kind>_list.lua", then the monster, gardener,
// thief and companion lists.
std::vector<ListFile> AllLists()
{
    std::vector<ListFile> lists;
    for (const char* look : {"peasant", "girl", "prince", "sleeper", "general", "smelly", "professor",
                             "musician", "fatB", "princess", "fat", "countess", "grandma"})
    {
        lists.push_back({std::string(look) + "list.lua", Kind::Buyer});
    }
    lists.push_back({"monsterlist.lua", Kind::Monster});
    for (const char* boy : {"normal", "miller", "juicer", "tomat", "baker", "sunflower", "packer"})
    {
        lists.push_back({std::string("boy_") + boy + "_list.lua", Kind::Boy});
    }
    for (const char* fairy : {"normal", "roaster", "confectionery", "sandwich", "dough", "friedpotatoes"})
    {
        lists.push_back({std::string("fairy_") + fairy + "_list.lua", Kind::Fairy});
    }
    lists.push_back({"gardenerlist.lua", Kind::Gardener});
    lists.push_back({"thieflist.lua", Kind::Thief});
    lists.push_back({"quibanilist.lua", Kind::Companion});
    return lists;
}

// The four climbs, used bare by the thief and with a "1" copy by buyers; the other families spell
// them out in their own loops.
const char* const kClimbs[] = {"moveup_rope", "moveup_ladder", "movedown_rope", "movedown_ladder"};

// Inserts the name once per suffix, and an empty suffix inserts the bare name; "stand" with {"",
// "1"} yields "stand" and "stand1". Because names is a set, a name already present is not added
// again.
void AddWithSuffixes(std::set<std::string>& names, const std::string& name,
                     std::initializer_list<const char*> suffixes)
{
    for (const char* suffix : suffixes)
    {
        names.insert(name + suffix);
    }
}

// Every animation name the characters' code asks for, by kind.
std::set<std::string> NamesOf(Kind kind)
{
    std::set<std::string> names;
    // Every Kind has a case, so no family falls through to an empty set by default.
    switch (kind)
    {
    case Kind::Buyer:
        names = {"stand",     "stand1", "run",   "run1",  "run2",         "turn1", "turn2", "turn3",
                 "walk_idle", "extra",  "sleep", "awake", "doesnt_awake", "drope", "idle1"};
        for (const char* climb : kClimbs)
        {
            // Each climb becomes two names, for example "moveup_rope" and "moveup_rope1", which
            // adds eight names.
            AddWithSuffixes(names, climb, {"", "1"});
        }
        break;
    case Kind::Monster:
        names = {"eat_monster"};
        break;
    case Kind::Boy:
        for (const char* name :
             {"stand", "run", "magic", "in_house", "out_house", "idle1", "idle2", "idle3", "idle_p",
              "moveup_rope", "moveup_ladder", "movedown_rope", "movedown_ladder"})
        {
            // 13 bases with three suffixes each give 39 names, for example "idle_p", "idle_p1" and
            // "idle_p2".
            AddWithSuffixes(names, name, {"", "1", "2"});
        }
        break;
    case Kind::Fairy:
        for (const char* name :
             {"stand", "run", "moveup_rope", "moveup_ladder", "movedown_rope", "movedown_ladder", "magic",
              "in_fairy", "out_fairy", "idle_fairy11", "idle_fairy12", "idle_fairy13", "idle_fairy21",
              "idle_fairy22", "idle_fairy23"})
        {
            AddWithSuffixes(names, name, {"", "1", "2"});
        }
        break;
    case Kind::Gardener:
        names = {"magic", "drip", "getwater", "setwater", "setwater1", "idle_wat", "idle_wat1"};
        for (const char* name :
             {"stand", "run", "moveup_rope", "moveup_ladder", "movedown_rope", "movedown_ladder"})
        {
            AddWithSuffixes(names, name, {"", "1"});
        }
        for (const char* crop : {"carrot", "tomato", "potatoes", "sunflower", "wheat"})
        {
            AddWithSuffixes(names, crop, {"01", "02", "03"});
            // For "carrot" this adds "carrot01" to "carrot03" and "idle_carrot01",
            // "idle_carrot02", "idle_carrot011" and "idle_carrot021".
            AddWithSuffixes(names, std::string("idle_") + crop, {"01", "02", "011", "021"});
        }
        // Yields "idle_st01" to "idle_st04".
        AddWithSuffixes(names, "idle_st0", {"1", "2", "3", "4"});
        break;
    case Kind::Thief:
        names = {"firstrun", "stand", "standshort", "stealing", "stealing1",
                 "bush",     "bush1", "tremble",    "run"};
        // The thief takes the four climbs without a suffix.
        names.insert(std::begin(kClimbs), std::end(kClimbs));
        break;
    case Kind::Companion:
        names = {"left",  "right",  "left2", "right2", "left3", "right3",
                 "left4", "right4", "drop",  "red1",   "red2"};
        // Yields "idle0" to "idle9".
        AddWithSuffixes(names, "idle", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
        break;
    }
    return names;
}

// The names whose hand holds goods placed by the list's "ObjList".
std::set<std::string> CarryingNamesOf(Kind kind)
{
    // CarryingNamesOf's names must each have an ObjList entry; its sets are written out separately
    // from NamesOf's.
    switch (kind)
    {
    case Kind::Buyer:
        return {"stand1",           "run1", "moveup_rope1", "moveup_ladder1", "movedown_rope1",
                "movedown_ladder1", "drope"};
    case Kind::Boy:
        return {"stand1", "stand2", "run1", "run2", "in_house1", "in_house2", "idle_p1", "moveup_ladder2"};
    case Kind::Gardener:
        return {"stand1",         "run1",          "moveup_rope1", "movedown_ladder1",
                "idle_carrot011", "idle_wheat021", "idle_wat1"};
    case Kind::Thief:
        return {"stand1", "run1"};
    case Kind::Companion:
        return {"left2", "right2", "left3", "right3", "drop"};
    // Monsters and fairies get an empty set, so the carrying test requires no correction names for
    // them, though it still checks any corrections their lists hold.
    case Kind::Monster:
    case Kind::Fairy:
        break;
    }
    return {};
}

// Only these four families get a non-zero step from StepOf.
bool Walks(Kind kind)
{
    return kind == Kind::Buyer || kind == Kind::Boy || kind == Kind::Gardener || kind == Kind::Thief;
}

// How far one cycle of a walker's animation moves its root: a run one cell, a climb one row.
std::pair<float, float> StepOf(Kind kind, const std::string& name)
{
    // Non-walkers such as the companion or the monster expect every animation to end at the
    // origin.
    if (!Walks(kind))
    {
        return {0.0f, 0.0f};
    }
    // rfind with position 0 is a prefix test: "run", "run1" and "run2" all expect a last root key
    // of (64, 0).
    if (name.rfind("run", 0) == 0)
    {
        return {64.0f, 0.0f};
    }
    // Climbing up ends 24 higher in y, so "moveup_ladder1" expects (0, 24). Going down mirrors
    // this to (0, -24).
    if (name.rfind("moveup_", 0) == 0)
    {
        return {0.0f, 24.0f};
    }
    if (name.rfind("movedown_", 0) == 0)
    {
        return {0.0f, -24.0f};
    }
    return {0.0f, 0.0f};
}

// What ReadList gathers from one list file.
struct LoadedList
{
    std::string skeletonFile;
    std::string skeletonTable;
    std::vector<std::pair<std::string, std::string>> animations; // name, file, in list order
    // ObjList: name -> id -> {angle, sX, sY, pX, pY}
    std::map<std::string, std::map<int, std::vector<float>>> corrections;
};

// Load problems are reported through EXPECT, so the list still returns, with empty skeleton
// strings, and the caller's later checks show what is missing.
LoadedList ReadList(const std::string& file)
{
    LoadedList list;
    LuaScript script;
    EXPECT_EQ(script.LoadFile(file, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << file;
    // The guard restores the Lua stack when ReadList returns, undoing the values that GetGlobal
    // and the field reads leave behind.
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue skeletonFile = script.GetGlobal("SkeletonFile");
    EXPECT_TRUE(skeletonFile.IsString()) << file;
    list.skeletonFile = skeletonFile.IsString() ? skeletonFile.ToString() : "";
    const LuaValue skeletonTable = script.GetGlobal("SkeletonTable");
    EXPECT_TRUE(skeletonTable.IsString()) << file;
    list.skeletonTable = skeletonTable.IsString() ? skeletonTable.ToString() : "";
    script.GetGlobal("List").ForEachElement(
        [&](int, const LuaValue& entry)
        {
            // Each List entry is a two-element array {name, file}. The inner guard pops both raw
            // pushes once this entry is read.
            Korrin::LuaStackGuard inner(entry.GetState());
            lua_rawgeti(entry.GetState(), entry.GetIndex(), 1);
            const LuaValue name(entry.GetState(), -1);
            lua_rawgeti(entry.GetState(), entry.GetIndex(), 2);
            const LuaValue animation(entry.GetState(), -1);
            // A fatal assertion here returns only from this lambda, so the bad entry is skipped,
            // the test is marked failed and later entries are still read.
            ASSERT_TRUE(name.IsString() && animation.IsString()) << file;
            list.animations.emplace_back(name.ToString(), animation.ToString());
        });
    script.GetGlobal("ObjList").ForEachElement(
        [&](int, const LuaValue& entry)
        {
            // operator[] creates the name's map on first use, so two ObjList entries with the same
            // name merge their ids into one map.
            auto& ids = list.corrections[entry.GetField("name").ToString()];
            entry.GetField("data").ForEachElement(
                [&](int, const LuaValue& element)
                {
                    // The id is read as a float and truncated. A repeated id appends five more
                    // fields to the same vector instead of replacing them.
                    std::vector<float>& fields = ids[static_cast<int>(element.GetField("id").ToFloat())];
                    for (const char* key : {"angle", "sX", "sY", "pX", "pY"})
                    {
                        const LuaValue value = element.GetField(key);
                        // Fields keep the order angle, sX, sY, pX, pY, and a missing one becomes
                        // 0. {id=3, sX=1, sY=1, pX=2.5} gives ids[3] = {0, 1, 1, 2.5, 0}.
                        fields.push_back(value.IsNumber() ? value.ToFloat() : 0.0f);
                    }
                });
        });
    return list;
}

// A fresh fixture per test: new managers, a new render fixture, and the report recorder emptied so
// its boxes belong to this test alone.
class CharacterDataTest : public testing::Test
{
protected:
    CharacterDataTest()
    {
        ReportRecorder::Clear();
        // Mounts "media" under the folder of the game binary that mFiles was rooted at.
        mFiles.AddDirectory("media");
    }

    // The skeleton is named by the list's SkeletonFile and SkeletonTable strings.
    Korrin::Skeleton* LoadSkeleton(const LoadedList& list)
    {
        return mSkeletons.AddSkeleton(list.skeletonFile, list.skeletonTable);
    }

    // Linear search that returns the first bone with that name, or -1. Callers test >= 0, except
    // the hat check, which also rejects the root at index 0.
    static int BoneIndex(const Korrin::Skeleton& skeleton, const std::string& name)
    {
        for (std::size_t i = 0; i < skeleton.GetBoneCount(); ++i)
        {
            if (skeleton.GetBone(static_cast<std::uint16_t>(i))->GetName() == name)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Uses the first list entry with this name. When none matches, the Animation is returned
    // without Load, and the callers' frame-count assertions then report the name as missing.
    std::unique_ptr<Korrin::Animation> LoadAnimation(const Korrin::Skeleton& skeleton, const LoadedList& list,
                                                     const std::string& name)
    {
        auto animation = std::make_unique<Korrin::Animation>();
        for (const auto& [entry, file] : list.animations)
        {
            if (entry == name)
            {
                animation->Load(skeleton, file, name);
                break;
            }
        }
        return animation;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
    TestSupport::RenderFixture mRender;
    Korrin::SpriteManager mSprites;
    Korrin::ParticleManager mParticles;
    Korrin::SkeletonManager mSkeletons;
};

TEST_F(CharacterDataTest, EveryListLoadsAndEveryAnimationItsKindPlaysIsThereAndPlayable)
{
    for (const ListFile& entry : AllLists())
    {
        SCOPED_TRACE(entry.file);
        const LoadedList list = ReadList(entry.file);
        Korrin::Skeleton* skeleton = LoadSkeleton(list);
        // A skeleton with only a root bone fails here, before any animation is loaded against it.
        ASSERT_GT(skeleton->GetBoneCount(), 1u);
        EXPECT_GE(BoneIndex(*skeleton, "obj_right"), 0);
        EXPECT_GE(BoneIndex(*skeleton, "body"), 0);

        std::set<std::string> listed;
        for (const auto& [name, file] : list.animations)
        {
            // insert's second member is false for a name already seen, which flags duplicates in
            // list order.
            EXPECT_TRUE(listed.insert(name).second) << "a second \"" << name << "\" would be dropped";
            EXPECT_LT(name.size(), 50u) << name << " fits a figure record";
            Korrin::Animation animation;
            animation.Load(*skeleton, file, name);
            ASSERT_GT(animation.GetFrameCount(), 0u) << name;
            for (std::size_t frame = 0; frame < animation.GetFrameCount(); ++frame)
            {
                // Every key frame must carry one key per skeleton bone, which the posing code
                // indexes by bone number.
                ASSERT_EQ(animation.GetFrame(frame).boneKeys.size(), skeleton->GetBoneCount())
                    << name << " key frame " << frame << " is playable";
            }
        }
        // Listed names beyond the family's set are allowed; only the required ones must be
        // present, each exactly once.
        for (const std::string& name : NamesOf(entry.kind))
        {
            EXPECT_EQ(listed.count(name), 1u) << "\"" << name << "\" is missing";
        }
    }
    // These checks run after all 30 lists have loaded, so they cover every loader call made in the
    // loop.
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
    EXPECT_EQ(mRender.Log().Text().find("is NULL"), std::string::npos) << "every part picture exists";
    EXPECT_EQ(mRender.Log().Text().find("Error load Frame"), std::string::npos);
}

TEST_F(CharacterDataTest, RunsCrossOneCellClimbsOneRowAndEveryOtherAnimationEndsWhereItStarted)
{
    for (const ListFile& entry : AllLists())
    {
        SCOPED_TRACE(entry.file);
        const LoadedList list = ReadList(entry.file);
        Korrin::Skeleton* skeleton = LoadSkeleton(list);
        for (const auto& [name, file] : list.animations)
        {
            // The companion's walks go from the counter's middle to a half and back, posed in place.
            if (entry.kind == Kind::Companion && (name.rfind("left", 0) == 0 || name.rfind("right", 0) == 0))
            {
                continue;
            }
            // Bone key 0 is the root bone's key, whose x and y carry the animation's motion.
            const auto animation = LoadAnimation(*skeleton, list, name);
            ASSERT_GT(animation->GetFrameCount(), 0u);
            const Korrin::Animation::BoneKey& first = *animation->GetFrame(0).boneKeys.at(0);
            const Korrin::Animation::BoneKey& last =
                *animation->GetFrame(animation->GetFrameCount() - 1).boneKeys.at(0);
            const auto [stepX, stepY] = StepOf(entry.kind, name);
            // Exact float equality is used: the root must start at exactly (0, 0) and end exactly
            // on the step from StepOf, with no rounding.
            EXPECT_EQ(first.x, 0.0f) << name;
            EXPECT_EQ(first.y, 0.0f) << name;
            EXPECT_EQ(last.x, stepX) << name;
            EXPECT_EQ(last.y, stepY) << name;
            // Frame 0's duration is 0, so playback begins on the first pose rather than blending
            // toward it.
            EXPECT_EQ(animation->GetFrame(0).duration, 0.0f) << name << " starts on its first pose";
        }
    }
}

TEST_F(CharacterDataTest, TheCompanionWalksToAHalfAndBackToTheMiddle)
{
    const LoadedList list = ReadList("quibanilist.lua");
    Korrin::Skeleton* skeleton = LoadSkeleton(list);
    // Each walk's root x at its first and last key: the "left" walks run between 0 and 40, and the
    // "right" walks between 0 and -40.
    const struct
    {
        const char* name;
        float from;
        float to;
    } walks[] = {{"left", 0, 40},   {"left2", 0, 40},   {"left3", 40, 0},   {"left4", 40, 0},
                 {"right", 0, -40}, {"right2", 0, -40}, {"right3", -40, 0}, {"right4", -40, 0}};
    for (const auto& walk : walks)
    {
        const auto animation = LoadAnimation(*skeleton, list, walk.name);
        // At least two frames are required, because the mirror flag is read from key frame 1.
        ASSERT_GT(animation->GetFrameCount(), 1u) << walk.name;
        EXPECT_EQ(animation->GetFrame(0).boneKeys.at(0)->x, walk.from) << walk.name;
        EXPECT_EQ(animation->GetFrame(animation->GetFrameCount() - 1).boneKeys.at(0)->x, walk.to)
            << walk.name;
        // Going right the figure faces right: its bones are mirrored in the keys.
        EXPECT_EQ(animation->GetFrame(1).boneKeys.at(1)->mirrorHorizontal, walk.to < walk.from) << walk.name;
    }
}

TEST_F(CharacterDataTest, EveryCarryingPoseHoldsTheGoodsOfEveryFrameWhereItsHandIs)
{
    for (const ListFile& entry : AllLists())
    {
        SCOPED_TRACE(entry.file);
        const LoadedList list = ReadList(entry.file);
        Korrin::Skeleton* skeleton = LoadSkeleton(list);
        const int carry = BoneIndex(*skeleton, "obj_right");
        ASSERT_GE(carry, 0);
        // The goods are drawn by the "obj_right" bone's sprite, whose frame count fixes how many
        // corrections each carrying name needs.
        const Korrin::AnimatedSprite* goods =
            skeleton->GetBone(static_cast<std::uint16_t>(carry))->GetSprite();
        ASSERT_NE(goods, nullptr);
        // Frame 0 is the empty hand, then one frame per goods frame: dense goods index + 1 up to money
        // (28), and the gardener's seeds, crops and three pails emptying (up to 46).
        const std::size_t frames = entry.kind == Kind::Gardener ? 47u : 29u;
        EXPECT_EQ(goods->GetFrameCount(), frames);

        for (const std::string& name : CarryingNamesOf(entry.kind))
        {
            // Every name in CarryingNamesOf must appear in ObjList; the loop below checks every
            // ObjList name, listed in CarryingNamesOf or not.
            EXPECT_EQ(list.corrections.count(name), 1u) << "\"" << name << "\" has no corrections";
        }
        for (const auto& [name, ids] : list.corrections)
        {
            const auto animation = LoadAnimation(*skeleton, list, name);
            ASSERT_GT(animation->GetFrameCount(), 0u) << "\"" << name << "\" is corrected but not listed";
            // Together with the id range checks below and the unique map keys, this forces ids to
            // be exactly 1 to 28, or 1 to 46 for the gardener: one per goods frame, none skipped.
            ASSERT_EQ(ids.size(), frames - 1) << name;
            const std::size_t carried = static_cast<std::size_t>(carry);
            // The hand's position is taken from key frame 0 only; every id's pX and pY must match
            // it to within 0.01.
            const Korrin::Animation::BoneKey& hand = *animation->GetFrame(0).boneKeys.at(carried);
            for (const auto& [id, fields] : ids)
            {
                EXPECT_GE(id, 1) << name;
                EXPECT_LT(id, static_cast<int>(frames)) << name;
                // fields[1] and fields[2] are sX and sY from ReadList's field order.
                EXPECT_EQ(fields[1], 1.0f) << name << " id " << id << ": a scale of 0 would hide the goods";
                EXPECT_EQ(fields[2], 1.0f) << name << " id " << id;
                // The correction puts the goods where the animation's own key has the hand.
                EXPECT_NEAR(fields[3], hand.x, 0.01f) << name << " id " << id;
                EXPECT_NEAR(fields[4], hand.y, 0.01f) << name << " id " << id;
            }
            // The largest goods frame that the carry bone shows over all key frames. A value of 0
            // would mean the hand is empty throughout.
            float fullest = 0.0f;
            for (std::size_t frame = 0; frame < animation->GetFrameCount(); ++frame)
            {
                fullest = std::max(fullest, animation->GetFrame(frame).boneKeys.at(carried)->frame);
            }
            EXPECT_GT(fullest, 0.0f) << name << " shows a full hand (the buyer and the companion test it)";
        }
    }
}

TEST_F(CharacterDataTest, AnimationsLastPastTheKeyFramesTheCharactersActOn)
{
    // (list, animation, a key frame the code acts after): there is a later key frame before the last.
    const struct
    {
        const char* list;
        const char* name;
        std::size_t actsAfter;
    } limits[] = {
        {"gardenerlist.lua", "drip", 8},
        {"gardenerlist.lua", "getwater", 3},
        {"gardenerlist.lua", "setwater1", 2},
        {"gardenerlist.lua", "carrot01", 6},
        {"gardenerlist.lua", "potatoes03", 10},
        {"gardenerlist.lua", "wheat02", 10},
        {"professorlist.lua", "extra", 18},
        {"sleeperlist.lua", "extra", 18},
        {"fairy_roaster_list.lua", "in_fairy1", 13},
        {"fairy_confectionery_list.lua", "out_fairy", 15},
        {"fairy_sandwich_list.lua", "out_fairy", 14},
        {"fairy_dough_list.lua", "in_fairy1", 11},
    };
    for (const auto& limit : limits)
    {
        const LoadedList list = ReadList(limit.list);
        Korrin::Skeleton* skeleton = LoadSkeleton(list);
        const auto animation = LoadAnimation(*skeleton, list, limit.name);
        // actsAfter + 2 < count keeps a key frame between the acted-on one and the last. For
        // "drip", acting after key 8 needs at least 11 key frames (0 to 10), so key 9 comes later
        // and key 10 is last.
        EXPECT_GT(animation->GetFrameCount(), limit.actsAfter + 2) << limit.list << " " << limit.name;
    }
}

TEST_F(CharacterDataTest, TheGardenerPullsEachCropOutAfterItsHarvestFrameAndWearsHisHat)
{
    const LoadedList list = ReadList("gardenerlist.lua");
    Korrin::Skeleton* skeleton = LoadSkeleton(list);
    const int carry = BoneIndex(*skeleton, "obj_right");
    // (animation, harvest frame, the crop's carry frame)
    const struct
    {
        const char* name;
        std::size_t harvest;
        float crop;
    } harvests[] = {{"carrot01", 2, 6},     {"carrot03", 2, 8},     {"tomato02", 3, 10},
                    {"sunflower01", 3, 12}, {"sunflower03", 1, 14}, {"potatoes01", 3, 15},
                    {"wheat03", 3, 20}};
    for (const auto& harvest : harvests)
    {
        const auto animation = LoadAnimation(*skeleton, list, harvest.name);
        for (std::size_t frame = 0; frame < animation->GetFrameCount(); ++frame)
        {
            const float shown =
                animation->GetFrame(frame).boneKeys.at(static_cast<std::size_t>(carry))->frame;
            // For "carrot01" the carry bone shows 0 on keys 0 to 2 and goods frame 6 from key 3 to
            // the end.
            EXPECT_EQ(shown, frame > harvest.harvest ? harvest.crop : 0.0f)
                << harvest.name << " key " << frame;
        }
    }
    for (const char* hat : {"hat01", "hat02"})
    {
        const int bone = BoneIndex(*skeleton, hat);
        // A hat on the root bone, at index 0, would fail here along with a missing one.
        ASSERT_GT(bone, 0) << hat;
        const Korrin::AnimatedSprite* sprite =
            skeleton->GetBone(static_cast<std::uint16_t>(bone))->GetSprite();
        ASSERT_NE(sprite, nullptr) << hat;
        EXPECT_GE(sprite->GetFrameCount(), 3u) << hat << " has the frames of the first visit";
    }
}

TEST_F(CharacterDataTest, PicturesAndEffectsAroundTheFiguresLoad)
{
    // Sprites are loaded by table name from a file; "Wings" comes from a separate file for each
    // fairy.
    const struct
    {
        const char* table;
        const char* file;
        std::size_t frames;
    } sprites[] = {
        {"CharDream", "CharDream.lua", 38},
        {"DreamNum", "CharDream.lua", 10},
        {"DreamNum1", "CharDream.lua", 10},
        {"characterFinger", "CharacterHint.lua", 6},
        {"ThiefBag", "thieflist.lua", 10},
        {"Cell1", "thieflist.lua", 3},
        {"Cell2", "thieflist.lua", 2},
        {"Cell3", "thieflist.lua", 2},
        {"BackCell1", "thieflist.lua", 3},
        {"BackCell2", "thieflist.lua", 2},
        {"BackCell3", "thieflist.lua", 2},
        {"Wings", "fairy_normal_wings.lua", 3},
        {"Wings", "fairy_roaster_wings.lua", 3},
        {"Wings", "fairy_confectionery_wings.lua", 3},
        {"Wings", "fairy_sandwich_wings.lua", 3},
        {"Wings", "fairy_dough_wings.lua", 3},
        {"Wings", "fairy_friedpotatoes_wings.lua", 3},
    };
    for (const auto& sprite : sprites)
    {
        // The loaded pointer is used without a null check; a failed load is also expected to show
        // up in the report and log checks at the end.
        const Korrin::AnimatedSprite* loaded = mSprites.LoadAnimatedSprite(sprite.table, sprite.file);
        EXPECT_EQ(loaded->GetFrameCount(), sprite.frames) << sprite.file << " " << sprite.table;
    }
    // A plain sprite made straight from a picture file, checked only for being created.
    Korrin::Sprite* mark = mSprites.CreateSprite("mark.png");
    ASSERT_NE(mark, nullptr);

    const struct
    {
        const char* file;
        const char* table;
        std::size_t emitters;
    } effects[] = {{"char_path.particle", "char_path", 1},
                   {"char_endpath.particle", "char_endpath", 1},
                   {"UpgradeUpPersPS.particle", "UpgradeUpPersPS", 1},
                   {"TeleportingPS.particle", "TeleportingPS", 3},
                   {"char_magic.particle", "char_magic", 2}};
    for (const auto& effect : effects)
    {
        // Each effect is built from its file and table, and must have exactly the given number of
        // emitters.
        Korrin::ParticleSystem* system = mParticles.CreateParticleSystem(effect.file, effect.table);
        EXPECT_EQ(system->GetEmitterCount(), effect.emitters) << effect.file;
    }
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
    EXPECT_EQ(mRender.Log().Text().find("is NULL"), std::string::npos) << "every picture exists";
}

TEST_F(CharacterDataTest, AStandingFigurePosedFromItsKeysStandsOnTheFloorWithItsHeadAbove)
{
    // Pose key frame 0 of "stand" the way the game does: the root at the position minus its offset,
    // every other bone from its parent with its own offset, angle, scale and frame.
    const LoadedList list = ReadList("peasantlist.lua");
    Korrin::Skeleton* skeleton = LoadSkeleton(list);
    const auto stand = LoadAnimation(*skeleton, list, "stand");
    const Korrin::Vector2 position{300.0f, 300.0f};
    const auto& keys = stand->GetFrame(0).boneKeys;
    ASSERT_EQ(keys.size(), skeleton->GetBoneCount());
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        Korrin::Bone* bone = skeleton->GetBone(static_cast<std::uint16_t>(i));
        const Korrin::Animation::BoneKey& key = *keys[i];
        bone->mScale = {key.scaleX, key.scaleY};
        bone->mAngle = key.angle;
        bone->mFrame = key.frame;
        bone->mMirrorHorizontal = key.mirrorHorizontal;
        if (i == 0)
        {
            // The root's world position is the position minus its key offset; it gets no offset or
            // UpdatePosition.
            bone->mWorldPosition = {position.x - key.x, position.y - key.y};
            continue;
        }
        bone->mOffset = {key.x, key.y};
        // Bones are posed in index order, so this relies on each bone's parent having a lower
        // index and already being placed.
        bone->UpdatePosition(false);
    }
    Korrin::RenderSystem& render = mRender.Render();
    render.BeginFrame();
    render.BeginScene(nullptr);
    for (std::size_t i = 0; i < skeleton->GetBoneCount(); ++i)
    {
        // Bones are drawn in the skeleton's draw order, which may differ from bone order.
        skeleton->GetDrawBone(static_cast<std::uint16_t>(i))->Draw();
    }
    render.EndScene();
    const Platform::Image frame = mRender.BackBuffer();
    // Only RGB is compared, so a pixel counts as lit when its colour differs from the clear
    // colour, whatever its alpha.
    const std::uint32_t clear = mRender.Render().GetClearColour().ToARGB() & 0xFFFFFF;
    const auto lit = [&](int x, int y) { return (frame.At(x, y) & 0xFFFFFF) != clear; };
    // Scans a 41-pixel-wide window, 20 on each side of the position, so a stray pixel far to the
    // side is not taken for the figure.
    const auto litRow = [&](int y)
    {
        for (int x = 280; x <= 320; ++x)
        {
            if (lit(x, y))
            {
                return true;
            }
        }
        return false;
    };
    // Rows 334 and 339 bracket the floor line at 336: shoes two rows above it, nothing three rows
    // below it.
    EXPECT_TRUE(litRow(300 + 34)) << "shoes just above the floor line, 36 below the position";
    EXPECT_FALSE(litRow(300 + 39)) << "nothing below the floor line but the shoes' rim";
    EXPECT_TRUE(lit(300, 300)) << "the body at the position";
    // The head is looked for 45 rows above the position; 80 rows above must already be empty.
    EXPECT_TRUE(litRow(300 - 45)) << "the head";
    EXPECT_FALSE(litRow(300 - 80)) << "nothing far above the head and hat";
    EXPECT_FALSE(lit(300, 300 + 60));
}

// The pixels of a drawn figure, as offsets from its root bone: the smallest rectangle holding them.
struct FigureExtent
{
    // The starting values are past any real offset, so the first lit pixel sets all four. If
    // nothing is drawn, left stays greater than right.
    int left = 1000;
    int top = 1000;
    int right = -1000;  // the last lit column
    int bottom = -1000; // the last lit row
};

TEST_F(CharacterDataTest, TheThiefsWholeFigureLiesInTheBoxThatTakesHisClicksInEveryPoseHePlaysOnTheField)
{
    // Every pose of the animations he plays while he can be clicked, followed through each one at 20
    // steps a second facing either way, is drawn and its pixels measured against the box around his root
    // bone (32 to each side, 64 up, 32 down). A pixel's room of the box is kept free on every side: he
    // moves about a pixel between the frame a person sees and the frame that takes the click.
    const LoadedList list = ReadList("thieflist.lua");
    Korrin::Skeleton* skeleton = LoadSkeleton(list);
    const Korrin::Vector2 position{500.0f, 400.0f};
    const std::uint32_t clear = mRender.Render().GetClearColour().ToARGB() & 0xFFFFFF;
    for (const char* name : {"stand", "run", "stealing", "stealing1", "moveup_rope", "movedown_rope",
                             "moveup_ladder", "movedown_ladder"})
    {
        const auto animation = LoadAnimation(*skeleton, list, name);
        ASSERT_GT(animation->GetFrameCount(), 0u) << name;
        // The animation's length is the sum of its key frame durations, sampled every 0.05
        // seconds.
        float length = 0.0f;
        for (std::size_t key = 0; key < animation->GetFrameCount(); ++key)
        {
            length += animation->GetFrame(key).duration;
        }
        for (const std::uint8_t mirror : {std::uint8_t{0}, std::uint8_t{1}})
        {
            FigureExtent extent;
            Korrin::Animation state;
            // 0 plays the animation as keyed and 1 mirrored; the trace below calls 1 facing right.
            state.mMirror = mirror;
            for (float t = 0.0f; t < length; t += 0.05f)
            {
                state.mTime = t;
                // ApplyAnimation poses the whole skeleton at the given time, so the root's world
                // position is read after it.
                PersAnimationManager::ApplyAnimation(animation.get(), state, position, skeleton, 0.0f);
                const Korrin::Vector2 root = skeleton->GetRoot()->mWorldPosition;
                Korrin::RenderSystem& render = mRender.Render();
                render.BeginFrame();
                render.BeginScene(nullptr);
                for (std::size_t i = 0; i < skeleton->GetBoneCount(); ++i)
                {
                    skeleton->GetDrawBone(static_cast<std::uint16_t>(i))->Draw();
                }
                render.EndScene();
                const Platform::Image frame = mRender.BackBuffer();
                // floor rather than truncation keeps a root at -0.5 on pixel -1, so offsets stay
                // correct on either side of zero.
                const int rootX = static_cast<int>(std::floor(root.x));
                const int rootY = static_cast<int>(std::floor(root.y));
                // The 201 by 201 window around the root reaches past the box on every side, so
                // pixels outside the box are counted too.
                for (int y = rootY - 100; y <= rootY + 100; ++y)
                {
                    for (int x = rootX - 100; x <= rootX + 100; ++x)
                    {
                        if ((frame.At(x, y) & 0xFFFFFF) != clear)
                        {
                            extent.left = std::min(extent.left, x - rootX);
                            extent.right = std::max(extent.right, x - rootX);
                            extent.top = std::min(extent.top, y - rootY);
                            extent.bottom = std::max(extent.bottom, y - rootY);
                        }
                    }
                }
            }
            SCOPED_TRACE(std::string(name) + (mirror != 0 ? ", facing right" : ", facing left") + ": drawn " +
                         std::to_string(extent.left) + ".." + std::to_string(extent.right) + " x " +
                         std::to_string(extent.top) + ".." + std::to_string(extent.bottom) +
                         " about his root");
            EXPECT_LT(extent.left, extent.right) << "he is drawn";
            // With the one-pixel margin, lit offsets must lie within -31 to 31 across and -63 to
            // 31 down.
            EXPECT_GE(extent.left, -32 + 1);
            EXPECT_LE(extent.right, 32 - 1);
            EXPECT_GE(extent.top, -64 + 1);
            EXPECT_LE(extent.bottom, 32 - 1);
        }
    }
}

} // namespace

namespace
{

// The strong colours of a part of a picture, by hue in six steps of 60 degrees from red: opaque pixels
// that are clearly coloured (no skin, wood, paper, shadow or pale sky), so that the clothes speak; and
// how many of them are a true red (within 15 degrees), apart from orange, brown hair or a tan.
struct HueCount
{
    // steps[i] counts hues from i times 60 up to i times 60 plus 60 degrees. red counts hues below
    // 15 or from 345 degrees; total counts every pixel kept.
    std::array<int, 6> steps{};
    int red = 0;
    int total = 0;
};

// Counts the half-open rectangle: columns left to right - 1 and rows top to bottom - 1.
HueCount StrongHues(const Platform::Image& picture, int left, int top, int right, int bottom)
{
    HueCount count;
    for (int y = top; y < bottom; ++y)
    {
        for (int x = left; x < right; ++x)
        {
            const std::uint32_t pixel = picture.At(x, y);
            const float r = static_cast<float>((pixel >> 16) & 0xFF) / 255.0f;
            const float g = static_cast<float>((pixel >> 8) & 0xFF) / 255.0f;
            const float b = static_cast<float>(pixel & 0xFF) / 255.0f;
            const float most = std::max({r, g, b});
            const float range = most - std::min({r, g, b});
            // A pixel is skipped when alpha is under 200, when its brightest channel is under
            // 0.35, or when its saturation (range over most) is under 0.45.
            if ((pixel >> 24) < 200 || most < 0.35f || range / most < 0.45f)
            {
                continue;
            }
            // The standard hue sector. For r 0.2, g 0.4, b 0.8: most is b, range 0.6, sixth = (0.2
            // - 0.4) / 0.6 + 4 ≈ 3.67, which is step 3 (blue) at about 220 degrees.
            float sixth = most == r   ? (g - b) / range
                          : most == g ? (b - r) / range + 2.0f
                                      : (r - g) / range + 4.0f;
            // A red leaning to blue gives a negative sector. For r 1, g 0, b 0.1: sixth is -0.1,
            // which wraps to 5.9 (354 degrees), lands in step 5 and counts as red.
            sixth = sixth < 0.0f ? sixth + 6.0f : sixth;
            const float degrees = sixth * 60.0f;
            // The min clamps the index to the last step so it never goes past the array.
            ++count.steps[static_cast<std::size_t>(std::min(5, static_cast<int>(sixth)))];
            count.red += degrees < 15.0f || degrees >= 345.0f ? 1 : 0;
            ++count.total;
        }
    }
    return count;
}

} // namespace

// The errand boy is one boy wherever the player meets him: in every building's working clothes on the
// field, on his page (the map shop's picture of him) and on the card that brings him, his blue shirt
// and his red cap are there (once the field showed a yellow shirt, the page a red cap over blue, the
// card an orange shirt).
TEST_F(CharacterDataTest, TheErrandBoyWearsOneLookOnTheFieldOnHisPageAndOnHisCard)
{
    // Index into HueCount::steps for blue hues.
    constexpr std::size_t kBlue = 3; // 180 to 240 degrees
    // Returns false when the file is not found or its PNG fails to decode, and the assertion names
    // the picture.
    const auto decode = [this](const std::string& name, Platform::Image& picture)
    {
        Korrin::FileData data;
        return mFiles.FindFileData(name, data) &&
               Platform::PngCodec::Decode(data.GetData(), data.GetSize(), picture);
    };
    struct Place
    {
        std::string picture;
        int left, top, right, bottom; // right 0: the whole picture
    };
    std::vector<Place> places;
    for (const char* clothes : {"normal", "miller", "juicer", "tomat", "baker", "sunflower", "packer"})
    {
        // An all-zero rectangle means the whole picture.
        places.push_back({std::string("boy_") + clothes + "_parts.png", 0, 0, 0, 0});
    }
    // The map shop's frames 3 to 5, 120 x 80 each, ten to a row: the boy at each of his levels.
    for (int frame = 3; frame <= 5; ++frame)
    {
        // Frame 3 spans columns 360 to 479, and frame 5 spans 600 to 719, all in the top row.
        places.push_back({"mapshop_icons.png", frame * 120, 0, frame * 120 + 120, 80});
    }
    // Only the top-left 128 by 128 square of this picture is measured.
    places.push_back({"new_characters.png", 0, 0, 128, 128});
    for (const Place& place : places)
    {
        Platform::Image picture;
        ASSERT_TRUE(decode(place.picture, picture)) << place.picture;
        const int right = place.right > 0 ? place.right : picture.width;
        const int bottom = place.bottom > 0 ? place.bottom : picture.height;
        // A rectangle that runs past the picture fails here rather than reading outside it.
        ASSERT_LE(right, picture.width) << place.picture;
        ASSERT_LE(bottom, picture.height) << place.picture;
        const HueCount hues = StrongHues(picture, place.left, place.top, right, bottom);
        // A rectangle with no strong colours fails here rather than passing the ratio checks below
        // vacuously.
        ASSERT_GT(hues.total, 0) << place.picture << " at " << place.left;
        // The browns of his hair, shorts and shoes share the first step with his cap and an apron's orange;
        // of the other colours none outweighs his shirt, which makes a quarter of them all.
        for (int step = 1; step < 6; ++step)
        {
            EXPECT_LE(hues.steps[static_cast<std::size_t>(step)], hues.steps[kBlue])
                << place.picture << " at " << place.left << ": step " << step;
        }
        // Blue must be at least a quarter of all strong pixels: with 400 counted, at least 100
        // must be blue.
        EXPECT_GE(hues.steps[kBlue] * 4, hues.total)
            << place.picture << " at " << place.left << ": no blue shirt";
        // Red must be more than 2% of them: with 400 counted, at least 9 pixels must be a true
        // red.
        EXPECT_GT(hues.red * 50, hues.total) << place.picture << " at " << place.left << ": no red cap";
    }
}
