/*
 * Holds the buyer kinds' table and runs a buyer from the queue's tail to the counter and out
 * again. Each kind code from 139 to 152 indexes one table row; anything outside gets the
 * accessors' fallbacks. The base calls OnAnimationEnd at the end of every animation cycle, and it
 * decides in order: an extra stop, a turn back after a climb, the extras' steps, the queue's
 * steps, leaving. The queue place and the counter flag live in the character manager and are
 * shared by every buyer. A buyer takes the counter only when its walk there starts, and frees it
 * when it leaves, is refused or turns back from past the head place.
 */
#include "game/Pers/PersRunBuyer.h"

#include "engine/Log/LogLine.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/SafeVector.h"
#include "game/Entity/CorrectionTable.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Entity/Shop/BuyerWishFrames.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Pers/PersManager.h"
#include "game/Pers/PersResources.h"

#include <array>

namespace
{

// What each buyer kind is: its look, how many goods it wants, what climbs it dislikes, its voice, and
// whether it stops on the way for an extra.
struct BuyerKind
{
    const char* listFile;
    std::uint32_t wanted;
    // Compared with kMostDislike (3) in PlayAnimation: any non-zero value complains on ropes, and
    // only 3 also complains on stairs.
    std::uint8_t dislike;
    PersRunBuyer::Voice voice;
    bool extra;
};

using Voice = PersRunBuyer::Voice;
// Row k is kind 139 + k. For example, kind 145 (kProfessor) is row 6, "professorlist.lua", which
// wants 3 goods, has no dislike and has an extra; kind 148 (kPrincess) is row 9.
constexpr std::array<BuyerKind, PersRunBuyer::kLastKind - PersRunBuyer::kFirstKind + 1> kBuyerKinds{{
    {"peasantlist.lua", 2, 0, Voice::OldMale, false},
    {"girllist.lua", 1, 1, Voice::YoungFemale, false},
    {"princelist.lua", 2, 1, Voice::OldMale, false},
    {"sleeperlist.lua", 1, 0, Voice::YoungMale, true},
    {"generallist.lua", 1, 1, Voice::OldMale, false},
    {"smellylist.lua", 1, 0, Voice::YoungMale, false},
    {"professorlist.lua", 3, 0, Voice::OldMale, true},
    {"musicianlist.lua", 1, 1, Voice::YoungMale, true},
    {"fatBlist.lua", 3, 2, Voice::OldMale, true},
    {"princesslist.lua", 3, 2, Voice::YoungFemale, true},
    {"smellylist.lua", 1, 0, Voice::None, false},
    {"fatlist.lua", 2, 1, Voice::YoungMale, true},
    {"countesslist.lua", 4, 3, Voice::OldFemale, false},
    {"grandmalist.lua", 2, 3, Voice::OldFemale, false},
}};

// Null outside 139 to 152, so each Kind* accessor below answers with its own fallback instead of
// reading past the table.
const BuyerKind* KindOf(std::uint8_t kind)
{
    if (kind < PersRunBuyer::kFirstKind || kind > PersRunBuyer::kLastKind)
    {
        return nullptr;
    }
    return &kBuyerKinds[static_cast<std::size_t>(kind - PersRunBuyer::kFirstKind)];
}

// Both arrays are indexed by the Voice value, so OldMale (1) plays "click_old_male" or
// "grumble_old_male". Slot 0 is never played because None returns early and only logs.
void PlayVoice(PersRunBuyer::Voice voice, bool angry, const char* missingLine)
{
    static constexpr std::array<const char*, 5> kClick{"", "click_old_male", "click_young_male",
                                                       "click_young_female", "click_old_female"};
    static constexpr std::array<const char*, 5> kAngry{"", "grumble_old_male", "grumble_young_male",
                                                       "grumble_young_female", "grumble_old_female"};
    if (voice == PersRunBuyer::Voice::None)
    {
        Korrin::LogFormatted("%s", missingLine);
        return;
    }
    Korrin::PlaySoundOnce((angry ? kAngry : kClick)[static_cast<std::size_t>(voice)]);
}

} // namespace

// Only a known kind gets kWalkSpeed. mKeptSpeed copies whatever speed results, which is the base's
// own for an unknown kind, so the speed restores after an extra start from the same value.
PersRunBuyer::PersRunBuyer(std::uint8_t kind) : PersRun(kBuyer)
{
    mKind = kind;
    mWantedCount = KindWantedCount(kind);
    mDislike = KindDislike(kind);
    if (KindOf(kind) != nullptr)
    {
        mWalkSpeed = kWalkSpeed;
    }
    mKeptSpeed = mWalkSpeed;
}

// Init deletes the same three sprites before loading them again, so a repeated Init keeps one set
// of each.
PersRunBuyer::~PersRunBuyer()
{
    PersResources::DeleteSprite(mReservedDigits);
    PersResources::DeleteSprite(mWantedDigits);
    PersResources::DeleteSprite(mFinger);
}

std::string PersRunBuyer::KindListFile(std::uint8_t kind)
{
    const BuyerKind* found = KindOf(kind);
    return found != nullptr ? found->listFile : std::string();
}

std::uint32_t PersRunBuyer::KindWantedCount(std::uint8_t kind)
{
    const BuyerKind* found = KindOf(kind);
    return found != nullptr ? found->wanted : 1;
}

std::uint8_t PersRunBuyer::KindDislike(std::uint8_t kind)
{
    const BuyerKind* found = KindOf(kind);
    return found != nullptr ? found->dislike : 0;
}

PersRunBuyer::Voice PersRunBuyer::KindVoice(std::uint8_t kind)
{
    const BuyerKind* found = KindOf(kind);
    return found != nullptr ? found->voice : Voice::None;
}

bool PersRunBuyer::KindHasExtra(std::uint8_t kind)
{
    const BuyerKind* found = KindOf(kind);
    return found != nullptr && found->extra;
}

void PersRunBuyer::Init()
{
    // Without a sprite manager, the existing sprites are kept, or stay null.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        PersResources::DeleteSprite(mReservedDigits);
        PersResources::DeleteSprite(mWantedDigits);
        PersResources::DeleteSprite(mFinger);
        mReservedDigits = sprites->LoadAnimatedSprite("DreamNum", "CharDream.lua");
        mWantedDigits = sprites->LoadAnimatedSprite("DreamNum1", "CharDream.lua");
        mFinger = sprites->LoadAnimatedSprite("characterFinger", "CharacterHint.lua");
    }
    // Figures and the monster are cleared first, so a second Init replaces them instead of adding
    // to them.
    ClearFigures();
    mMonster.reset();
    const std::string listFile = KindListFile(mKind);
    if (listFile.empty())
    {
        Korrin::LogFormatted("Ошибка типа в PersRunBuyer::Load()");
    }
    else
    {
        AddFigure(mKind, listFile);
        if (mKind == kProfessor)
        {
            mMonster =
                std::make_unique<PersAnimatedManager>(kMonsterListId, "monsterlist.lua", &mMonsterPosition);
            mMonster->SetAnimation("eat_monster");
        }
        // The corrections come from the same list file as the figure, under its "ObjList".
        mCorrections->Load(listFile, "ObjList");
    }
    // The base Init runs after the figure exists; "stand" is then set over whatever it chose.
    PersRun::Init();
    if (mFigure != nullptr)
    {
        mFigure->SetAnimation("stand");
    }
}

void PersRunBuyer::Reset()
{
    mBubbleCountdown = 1.0f;
    mBlinkPhase = 0.0f;
}

void PersRunBuyer::SetActive(bool on)
{
    // Climb state first: the base's "stand" would give a buyer who left its old wish and stall admission.
    mClimbCount = 0;
    mClimbLatch = 0;
    mWishBeforeClimb = BuyerWishFrames::kNone;
    // The climb state has to be clear before the base call. The first-visit flag is cleared after
    // it, so no value set by the base stays.
    PersRun::SetActive(on);
    mFirstVisitPending = 0; // buyers have no first visit to make
}

void PersRunBuyer::SetDream(std::int32_t wish)
{
    BuyerWishFrames::FrameOfWish(wish, mDreamFrame);
}

std::int32_t PersRunBuyer::GetFrameIndexDream() const
{
    return BuyerWishFrames::WishOfFrame(mDreamFrame);
}

// Carried goods win: an angry buyer carrying goods runs with "run1". Only an empty-handed angry
// buyer gets "run2".
std::string PersRunBuyer::GetAnimationVariant(const std::string& name) const
{
    if (mCarriedGoods > 0)
    {
        return name + "1";
    }
    if (name == "run" && GetFrameIndexDream() == kAngry)
    {
        return name + "2";
    }
    return name;
}

// The buyer complains only when the animation the base actually chose is a rope climb, or a ladder
// climb for dislike 3.
void PersRunBuyer::PlayAnimation(const std::string& name, std::uint8_t facing)
{
    PersRun::PlayAnimation(name, facing);
    if (mFigure == nullptr || mDislike == 0)
    {
        return;
    }
    const std::string& playing = GetAnimationName();
    const bool onRope = playing == "moveup_rope" || playing == "moveup_rope1" || playing == "movedown_rope" ||
                        playing == "movedown_rope1";
    const bool onStairs = playing == "moveup_ladder" || playing == "moveup_ladder1" ||
                          playing == "movedown_ladder" || playing == "movedown_ladder1";
    const std::int32_t wish = GetFrameIndexDream();
    if (onRope || (onStairs && mDislike >= kMostDislike))
    {
        // On the climb it moves at its walking pace, whatever the climb animation would set.
        mAnimationSpeed = mWalkSpeed;
        if (wish == kAngry)
        {
            return; // already leaving angry: the bubble keeps saying so, and there is nothing to turn from
        }
        // The latch lets one climb animation count once: OnAnimationEnd clears it at each cycle's
        // end, so each further cycle on the climb counts again.
        if (mClimbLatch == 0)
        {
            ++mClimbCount;
            mClimbLatch = 1;
            Korrin::LogFormatted("____RETURN +++");
        }
        // Only the first complaint saves the wish, so a later complaint cannot overwrite the real
        // wish with a complaint.
        if (mWishBeforeClimb == BuyerWishFrames::kNone)
        {
            mWishBeforeClimb = wish;
        }
        // The complaints -3, -4 and -5 by how much the buyer dislikes climbing.
        SetDream(-2 - static_cast<std::int32_t>(mDislike));
        return;
    }
    // Off the climb, the saved wish comes back and the count clears. For example, a dislike-2
    // buyer wishing 5 shows -4 on a rope and 5 again once it walks on. With goods carried and
    // nothing saved, the bubble is set to kNone.
    if ((mWishBeforeClimb > BuyerWishFrames::kNone || mCarriedGoods != 0) && wish != kAngry)
    {
        SetDream(mWishBeforeClimb);
        mWishBeforeClimb = BuyerWishFrames::kNone;
        mClimbCount = 0;
    }
}

// The signpost is found by its type code as the entity key, and its walk cell is taken in mode 0.
bool PersRunBuyer::WalkToSignpost(std::uint8_t type)
{
    const EntityManager* entities = LevelLookup::Entities();
    Entity* signpost = entities != nullptr ? entities->GetEntity(type) : nullptr;
    WalkTarget target;
    if (signpost == nullptr || !signpost->GetWalkTarget(&target, 0))
    {
        return false;
    }
    GoTo(target, 0);
    return true;
}

void PersRunBuyer::StartAction(std::int32_t command)
{
    // PickExtraStop reads the planned path, so it comes after GoTo, which plans the walk to the
    // tail.
    if (command == kGoToQueue)
    {
        EntityShop* shop = PersManager::LevelShop();
        PersManager* characters = PersManager::Peek();
        if (shop != nullptr && characters != nullptr)
        {
            const IJ tail = characters->GetQueuePlace(PersManager::kTailPlace);
            GoTo({tail.I, tail.J, shop}, 0);
        }
        mCarriedGoods = 0;
        PickExtraStop();
    }
    else if (command == kTakeGoods)
    {
        // The shop then hands over the goods and the pace of its companion.
        PlayAnimation("drope", kKeepFacing);
        // StepLeaving acts only while this flag is set, and clears it when it runs.
        mWaitingForAnimationEnd = 1;
    }
    else if (command == kRefused)
    {
        // The refusal clears the wish and the reserved count. StepLeaving sends the buyer to the
        // exit once "idle1" ends.
        SetDream(BuyerWishFrames::kNone);
        mCarriedGoods = 0;
        mQueueWord = 0;
        mFirstVisitPending = 1;
        PlayAnimation("idle1", kLeft);
        BuyerAnglySound();
    }
}

bool PersRunBuyer::OnAnimationEnd()
{
    // Cleared at each cycle's end so the next climb cycle can count again.
    mClimbLatch = 0;
    // Returning false here stops the walk for this frame while the extra starts.
    if (StartExtraIfAtStop())
    {
        return false;
    }
    const std::int32_t wish = GetFrameIndexDream();
    // Only a buyer still on its way to the shop turns back: one leaving would turn round to the
    // entrance and free a counter that the next buyer may already hold.
    const bool toShop = mWalkTarget != nullptr && mWalkTarget->GetType() == Entity::kShop;
    // A climbing complaint is a negative wish other than kAngry, and mClimbCount shows it came
    // from a climb this visit.
    if (mClimbCount > 0 && wish < 0 && wish != kAngry && toShop)
    {
        TurnBack();
    }
    // The princess's extra wish lasts one cycle: StartExtraIfAtStop set it, and the next cycle end
    // brings her wish back.
    if (mKind == kPrincess && GetFrameIndexDream() == kPrincessWish)
    {
        SetDream(mKeptWish);
    }
    if (StepExtras())
    {
        return true;
    }
    if (StepQueue())
    {
        return true; // the companion's errand has started
    }
    StepLeaving();
    return true;
}

// mClimbCount stays at 1, not 0, after the turn. Walking to the entrance ends, in OnPathEnd, with
// BuyerLeft and deactivation.
void PersRunBuyer::TurnBack()
{
    mClimbCount = 1;
    PersManager* characters = PersManager::Peek();
    if (characters != nullptr)
    {
        // Only a buyer past the head place holds the counter; one still queueing leaves it to the buyer
        // walking there or being served.
        if (mQueuePlace < 0)
        {
            characters->SetCounterTaken(false);
        }
        characters->SetQueuePlaceTaken(mQueuePlace, false);
    }
    ReleaseReservedCells();
    WalkToSignpost(Entity::kBuyersEntry);
    BuyerAnglySound();
    SetDream(kAngry);
    mQueueWord = 0;
}

// Every cell the shop set aside under this buyer's number is freed, with none carried for it.
void PersRunBuyer::ReleaseReservedCells() const
{
    EntityShop* shop = PersManager::LevelShop();
    if (shop == nullptr)
    {
        return;
    }
    shop->ReleaseReservations(mNumber);
}

bool PersRunBuyer::StepQueue()
{
    // The hold taken at an extra stop ends here, at a later cycle end.
    mHold = 0;
    // Only an empty-handed buyer still bound for the shop takes queue steps.
    if (mCarriedGoods != 0 || mWalkTarget == nullptr || mWalkTarget->GetType() != Entity::kShop)
    {
        return false;
    }
    auto* shop = dynamic_cast<EntityShop*>(mWalkTarget);
    PersManager* characters = PersManager::Peek();
    if (shop == nullptr || characters == nullptr)
    {
        return false;
    }
    IJ here;
    GetIJ(here.I, here.J);
    // The dispatch on mQueuePlace: 1 or more means in the queue, 0 is the head place, kToCounter
    // means walking to the counter, and kAtCounter means it is already served.
    if (mQueuePlace >= 1)
    {
        MoveUpTheQueue(*shop, *characters, here);
        return false;
    }
    WalkTarget counter;
    shop->GetWalkTarget(&counter, EntityShop::kServingCellMode);
    if (mQueuePlace == 0)
    {
        LeaveTheQueueForTheCounter(*shop, *characters, counter);
        return false;
    }
    if (mQueuePlace == kToCounter)
    {
        return ArriveAtTheCounter(*shop, here, counter);
    }
    return false;
}

void PersRunBuyer::MoveUpTheQueue(EntityShop& shop, PersManager& characters, const IJ& here)
{
    // The buyer moves only once it stands exactly on its own place.
    const IJ place = characters.GetQueuePlace(static_cast<std::uint16_t>(mQueuePlace));
    if (!(here == place))
    {
        return; // still on its way to its place
    }
    // The place ahead is one lower. A place beyond the manager's list counts as free.
    const std::size_t front = static_cast<std::size_t>(mQueuePlace) - 1;
    if (front < characters.GetBuyersQueue().size() && characters.GetBuyersQueue()[front].taken != 0)
    {
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    const IJ next = characters.GetQueuePlace(static_cast<std::uint16_t>(front));
    if (!GoTo({next.I, next.J, &shop}, 0))
    {
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    // For example, a buyer at place 3 with place 2 free walks to place 2: 3 is freed, 2 is taken,
    // and mQueuePlace becomes 2.
    characters.SetQueuePlaceTaken(mQueuePlace, false);
    characters.SetQueuePlaceTaken(mQueuePlace - 1, true);
    --mQueuePlace;
}

void PersRunBuyer::LeaveTheQueueForTheCounter(EntityShop& shop, PersManager& characters,
                                              const WalkTarget& counter)
{
    if (shop.IsBusy() || characters.IsCounterTaken())
    {
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    // The counter is taken only once the walk to it has started: a buyer that cannot get there
    // stays at the head of the queue instead of holding the counter for ever.
    if (!GoTo({counter.I, counter.J, &shop}, 0))
    {
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    characters.SetCounterTaken(true);
    Korrin::LogFormatted("shop->GetCommand %i,%i", counter.I, counter.J);
    // From here it walks to the serving cell as kToCounter, and the head place is free for the
    // next buyer.
    mFirstVisitPending = 1;
    mCarriedGoods = 0;
    characters.SetQueuePlaceTaken(0, false);
    mQueuePlace = kToCounter;
}

bool PersRunBuyer::ArriveAtTheCounter(EntityShop& shop, const IJ& here, const WalkTarget& counter)
{
    // It stands at every check until it is exactly on the serving cell and the shop is idle.
    PlayAnimation("stand", kKeepFacing);
    if (!(here == IJ{counter.I, counter.J}) || shop.IsBusy())
    {
        return false;
    }
    // From kAtCounter on, StepQueue takes no more steps; the shop goes on through StartAction.
    mClimbCount = 0;
    mFirstVisitPending = 0;
    Korrin::LogFormatted("GOOOOOO QUIB %i,%i", here.I, here.J);
    mQueuePlace = kAtCounter;
    shop.GoQuib(this, static_cast<std::uint8_t>(mNumber));
    return true;
}

void PersRunBuyer::StepLeaving()
{
    PersManager* characters = PersManager::Peek();
    // "idle1" is played only after a refusal, so its end means the buyer leaves angry by the exit.
    if (GetAnimationName() == "idle1")
    {
        // The refusal is over: it leaves angry.
        if (characters != nullptr)
        {
            characters->SetCounterTaken(false);
        }
        WalkToSignpost(Entity::kBuyersExit);
        SetDream(kAngry);
        return;
    }
    if (mWalkTarget == nullptr)
    {
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    // Only a StartAction(kTakeGoods) sets the flag, so the rest runs once per hand-over.
    if (mWaitingForAnimationEnd == 0)
    {
        return;
    }
    mWalkSpeed = kWalkSpeed;
    // "drope" ending means the goods were caught, so it frees the counter and heads for the exit
    // empty of wishes.
    if (GetAnimationName() == "drope")
    {
        // The goods are caught: it leaves with them.
        if (characters != nullptr)
        {
            characters->SetCounterTaken(false);
        }
        WalkToSignpost(Entity::kBuyersExit);
        SetDream(BuyerWishFrames::kNone);
        mAnimationSpeed = mWalkSpeed;
        mQueueWord = 0;
    }
    PlayAnimation("stand", kKeepFacing);
    mWaitingForAnimationEnd = 0;
}

void PersRunBuyer::OnPathEnd(std::int32_t /*I*/, std::int32_t /*J*/)
{
    if (mWalkTarget == nullptr)
    {
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    const std::uint8_t type = mWalkTarget->GetType();
    // Both signposts end the visit: the manager counts the buyer gone and it goes off the field.
    if (type == Entity::kBuyersEntry || type == Entity::kBuyersExit)
    {
        if (PersManager* characters = PersManager::Peek())
        {
            characters->BuyerLeft();
        }
        SetActive(false);
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    // Still refusing at the shop, so "idle1" must run to its end for StepLeaving to see it.
    if (type == Entity::kShop && GetAnimationName() == "idle1")
    {
        return;
    }
    // At the counter it faces left.
    PlayAnimation("stand", type == Entity::kShop && mQueuePlace == kAtCounter ? kLeft : kKeepFacing);
}

bool PersRunBuyer::IsPointInside(const Korrin::Vector2& point)
{
    return !IsMonsterEating() && PersRun::IsPointInside(point);
}

bool PersRunBuyer::TryClick()
{
    if (!PersRun::TryClick())
    {
        return false;
    }
    BuyerClickSound();
    // A sleeper's click only shows that it does not wake; the sleep timer is not changed.
    if (mKind == kSleeper && GetAnimationName() == "sleep")
    {
        PlayAnimation("doesnt_awake", kKeepFacing);
    }
    else if (GetAnimationName() == "walk_idle")
    {
        // Sent on: the extra is skipped.
        mWalkSpeed = kWalkSpeed;
        PlayAnimation("run", kKeepFacing);
        mAnimationSpeed = mKeptSpeed;
    }
    return true;
}

void PersRunBuyer::BuyerClickSound() const
{
    PlayVoice(KindVoice(mKind), false, "! Error 'No sound' in PersRunBuyer::BuyerClickSound()");
}

void PersRunBuyer::BuyerAnglySound() const
{
    PlayVoice(KindVoice(mKind), true, "! Error 'No sound' in PersRunBuyer::BuyerAnglySound()");
}
