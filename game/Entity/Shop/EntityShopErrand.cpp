/*
 * Drives the companion's errand and books its sales. Update plays the current animation with time
 * scaled by mSpeedFactor; when the last frame is reached it calls GoQuib. GoQuib may start a
 * service for an arriving buyer, or close one whose throw or blush just ended, and then
 * RunErrandStep picks the next animation from mErrandState. The steps share mErrandState, mBusy,
 * mServingId, mServingBuyer, mCarriedGoods and mCarriedCount: taking reserved cells adds to the
 * carried count, and EndService books the sale and clears them all. DrawQuib poses the goods bone
 * from the correction table before drawing.
 */
#include "engine/Log/LogLine.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Render/Animation.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Util/Random.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Correction.h"
#include "game/Entity/CorrectionTable.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Shop/ShopBuyer.h"
#include "game/Entity/Storehouse/StoreCell.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Entity/Storehouse/StoreEntityServices.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/MoneyAnimatedSprite.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Pers/PersAnimationManager.h"
#include "game/Profile/Profile.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The companion's errand: between buyers he plays his ten idle animations in turn; a buyer at the counter
// sends him to the half of the shelf holding more of its goods, again until none is left for it, and he
// throws them over the counter (the sale is booked when the throw ends) or, with nothing to give, blushes.
// Each step lasts one animation, played at the shop's pace.

namespace
{
// The errand's steps.
constexpr std::uint32_t kAtCentre = 0;
constexpr std::uint32_t kAtLeft = 1;
constexpr std::uint32_t kAtRight = 2;
constexpr std::uint32_t kThrowing = 3;
constexpr std::uint32_t kBlushing = 4;
// Steps 5 to 14 form the idle loop, and each plays "idle" followed by the step minus 5, so step 5
// plays "idle0" and step 14 plays "idle9".
constexpr std::uint32_t kFirstIdle = EntityShop::kFirstIdleState;
constexpr std::uint32_t kLastIdle = EntityShop::kLastErrandState;
// ChooseSide's answers.
constexpr std::uint8_t kNothingReserved = 0;
// Only 0 and 1 are named: DecideAtCentre treats any other answer, which is 2 in practice, as going
// right.
constexpr std::uint8_t kGoLeft = 1;
// A sale counts towards achievements only for the garden's crops.
constexpr std::uint8_t kFirstCrop = 84;
constexpr std::uint8_t kLastCrop = 88;
// Indexed by goods minus kFirstCrop: goods 84 uses entry 0 (7) and goods 88 uses entry 4 (1). The
// crop range and this table must stay the same length.
constexpr std::array<std::uint32_t, 5> kCropAchievement{7, 8, 10, 3, 1};
constexpr std::uint32_t kSalesAchievement = 4;
constexpr std::uint32_t kHundredSalesAchievement = 13;
const Korrin::Vector2 kSaleFigureOffset{65.0f, -50.0f};

// GoQuib checks this whenever an animation ends. A service therefore closes, and its sale is
// booked, only after the throw or blush has played out.
bool EndsService(const std::string& animation)
{
    return animation == "drop" || animation == "red1" || animation == "red2";
}
} // namespace

void EntityShop::MakeCompanion()
{
    // The manager gets a pointer to mCompanionPoint, so the animations move that point and GoQuib
    // puts it back at CompanionHome before every step.
    mCompanion = std::make_unique<PersAnimatedManager>(kCompanionListId, kCompanionList, &mCompanionPoint);
    mCorrections = std::make_unique<CorrectionTable>();
    mCorrections->Load(kCompanionList, "ObjList");
    mGoodsBone = -1;
    // mGoodsBone stays -1 without a skeleton or without a bone named "obj_right". If several bones
    // share that name, the last one found wins.
    if (const Korrin::Skeleton* skeleton = mCompanion->GetSkeleton())
    {
        for (std::size_t i = 0; i < skeleton->GetBoneCount(); ++i)
        {
            if (skeleton->GetBone(static_cast<std::uint16_t>(i))->GetName() == "obj_right")
            {
                mGoodsBone = static_cast<std::int32_t>(i);
            }
        }
    }
    // Starts the animation whose name is stored, so the figure begins with the step the errand
    // already holds.
    PlayCompanion(mCompanionAnimation);
}

bool EntityShop::CompanionPlays() const
{
    // Without a skeleton, Update never reaches an animation's end. The errand then advances only
    // when GoQuib is called from outside.
    return mCompanion != nullptr && mCompanion->GetSkeleton() != nullptr;
}

void EntityShop::PlayCompanion(const std::string& name)
{
    // The name is stored even when nothing plays, because EndsService and DrawQuib compare against
    // it.
    mCompanionAnimation = name;
    if (!CompanionPlays())
    {
        return;
    }
    // The same animation asked again starts again too: each step lasts one whole animation.
    if (!mCompanion->SetAnimation(name) && mCompanion->GetCurrent() != nullptr)
    {
        mCompanion->GetState().mTime = 0.0f;
    }
}

bool EntityShop::Update(float dt)
{
    if (CompanionPlays() && mCompanion->GetCurrent() != nullptr)
    {
        const Korrin::Animation* animation = mCompanion->GetCurrent();
        // ApplyAnimation returns the frame reached. Its time is dt × mSpeedFactor, so with a
        // factor of 1.5 and dt 0.02 the animation advances 0.03.
        const std::uint16_t reached = PersAnimationManager::ApplyAnimation(
            animation, mCompanion->GetState(), mCompanionPoint, mCompanion->GetSkeleton(), dt * mSpeedFactor);
        // Reaching the last index ends the step: with 24 frames this is frame 23. Time rewinds so
        // the next animation, or the same one replayed, starts from its beginning.
        if (reached + 1u == animation->GetFrameCount())
        {
            mCompanion->GetState().mTime = 0.0f;
            // This call passes no buyer and id 0, so it only advances the errand and never starts
            // a service.
            GoQuib(nullptr, 0);
        }
    }
    mCells.Update(dt);
    return true;
}

void EntityShop::GoQuib(ShopBuyer* buyer, std::uint8_t buyerId)
{
    // The report does not stop the call: the new buyer still replaces the one being served.
    if (buyer != nullptr && mServingBuyer != nullptr)
    {
        Korrin::ReportAndBreak("EntityShop::GoQuib error pointer", Korrin::kGameModule,
                               "Source\\Entity\\EntityShop", 550);
    }
    mCompanionPoint = CompanionHome();
    if (buyer != nullptr)
    {
        mServingBuyer = buyer;
        // The arriving buyer's reservations are refreshed before any step uses them.
        RecalcStandBuyers(buyer, buyerId);
    }
    // This check runs before a new service may start. The previous sale is booked and mBusy
    // cleared first, so a buyer arriving right after a throw can be served.
    if (EndsService(mCompanionAnimation))
    {
        EndService();
    }
    // A service starts only with a nonzero id and while idle. Setting the centre step makes
    // RunErrandStep below choose the first side at once.
    if (buyerId != 0 && mBusy == 0)
    {
        Korrin::LogFormatted("Начало продажи");
        mServingId = buyerId;
        mErrandState = kAtCentre;
        mBusy = 1;
        mCarriedGoods = 0;
    }
    // Runs on every call: the first decision of a new service, or the step that follows the
    // animation just ended.
    RunErrandStep();
}

void EntityShop::EndService()
{
    Korrin::LogFormatted("НЕ работаем");
    mBusy = 0;
    // A blush ends with mCarriedGoods at 0, so it books nothing.
    if (mCarriedGoods != 0)
    {
        BookSale(mCarriedGoods, mCarriedCount);
    }
    mCarriedGoods = 0;
    mServingBuyer = nullptr;
    mCarriedCount = 0;
    mServingId = kNoServingId;
}

void EntityShop::RunErrandStep()
{
    // Steps 0 to 4 serve a buyer. After a throw or blush the companion falls into the idle loop at
    // "idle0"; the service itself was already closed by GoQuib.
    switch (mErrandState)
    {
    case kAtCentre:
        DecideAtCentre();
        break;
    case kAtLeft:
    case kAtRight:
        ComeBackFromHalf(mErrandState == kAtLeft);
        break;
    case kThrowing:
    case kBlushing:
    case kFirstIdle:
        Korrin::LogFormatted("Quib стоит 0");
        PlayCompanion("idle0");
        mErrandState = kFirstIdle + 1;
        break;
    default:
    {
        // Idle steps 6 to 14 play "idle1" to "idle9"; the last goes back to the first idle step.
        const std::uint32_t n = mErrandState - kFirstIdle;
        Korrin::LogFormatted("Quib стоит %u", n);
        PlayCompanion("idle" + std::to_string(n));
        mErrandState = mErrandState >= kLastIdle ? kFirstIdle : mErrandState + 1;
        break;
    }
    }
}

void EntityShop::DecideAtCentre()
{
    Korrin::LogFormatted("Перерасчет покупателей CENTER");
    // Reservations are refreshed before every choice, so the side is chosen from the cells
    // reserved for the buyer at this moment.
    RecalcStandBuyers(mServingBuyer, mServingId);
    Korrin::LogFormatted("Обработка покупателя %i", static_cast<int>(mServingId));
    Korrin::LogFormatted("Quib в центре - думает куда идти");
    const std::uint8_t side = ChooseSide(mServingId);
    // mCarriedCount is cumulative over the service. It picks the walking variant ("left2"/"right2"
    // while carrying) and decides whether running out ends in a throw or a blush.
    const bool carrying = mCarriedCount > 0;
    if (side == kNothingReserved)
    {
        Korrin::LogFormatted("помеченного товара больше нет");
        if (carrying)
        {
            Korrin::LogFormatted("Quib кидает");
            PlayCompanion("drop");
            // When the throw ends, GoQuib sees "drop" and EndService books mCarriedCount units of
            // mCarriedGoods.
            mErrandState = kThrowing;
            if (mServingBuyer != nullptr)
            {
                mServingBuyer->StartAction(ShopBuyer::kTakeGoods);
                mServingBuyer->SetCarriedGoods(mCarriedGoods);
                mServingBuyer->SetAnimationSpeed(mSpeedFactor);
            }
            return;
        }
        Korrin::LogFormatted("Quib краснеет");
        if (mServingBuyer != nullptr)
        {
            mServingBuyer->StartAction(ShopBuyer::kRefused);
        }
        // Either blush closes the service through EndsService with nothing booked.
        PlayCompanion(Korrin::Rand() % 2 != 0 ? "red1" : "red2");
        mErrandState = kBlushing;
        return;
    }
    if (side == kGoLeft)
    {
        Korrin::LogFormatted("товара больше слева - идет налево");
        PlayCompanion(carrying ? "left2" : "left");
        mErrandState = kAtLeft;
        return;
    }
    Korrin::LogFormatted("товара больше справа - идет направо");
    PlayCompanion(carrying ? "right2" : "right");
    mErrandState = kAtRight;
}

void EntityShop::ComeBackFromHalf(bool left)
{
    std::uint8_t takenGoods = 0;
    // Only cells whose pick succeeded are counted, so a half can give 0 even though ChooseSide saw
    // reservations there.
    mCarriedCount +=
        left ? TakeReservedLeft(mServingId, &takenGoods) : TakeReservedRight(mServingId, &takenGoods);
    if (left)
    {
        Korrin::LogFormatted("Quib слева - пойдет в центр %i", static_cast<int>(mCarriedCount));
    }
    else
    {
        Korrin::LogFormatted("Quib справа - пойдет в центр %i", static_cast<int>(mCarriedCount));
    }
    mErrandState = kAtCentre;
    // Zero means nothing has been taken in this whole service, not just from this half. The
    // "left4"/"right4" variant returns him empty-handed to the centre.
    if (mCarriedCount == 0)
    {
        Korrin::LogFormatted(left ? "Quib animation left4" : "Quib animation right4");
        PlayCompanion(left ? "left4" : "right4");
        return;
    }
    Korrin::LogFormatted(left ? "Quib animation left3" : "Quib animation right3");
    PlayCompanion(left ? "left3" : "right3");
    // He carries the goods of the cells he took: the buyer's wish names the same goods, and without a
    // buyer (gone since a load) the sale is still booked with them.
    if (takenGoods != 0)
    {
        mCarriedGoods = takenGoods;
    }
    if (mServingBuyer != nullptr)
    {
        if (left)
        {
            Korrin::LogFormatted("GGET L %i,%i", static_cast<int>(mCarriedGoods),
                                 mServingBuyer->GetFrameIndexDream());
        }
        else
        {
            Korrin::LogFormatted("GGET R %i,%i", static_cast<int>(mCarriedGoods),
                                 mServingBuyer->GetFrameIndexDream());
        }
    }
}

void EntityShop::DrawQuib()
{
    if (!CompanionPlays())
    {
        return;
    }
    Korrin::Skeleton* skeleton = mCompanion->GetSkeleton();
    // A stale or out-of-range index leaves the bone null, and the figure is drawn unposed.
    Korrin::Bone* bone = mGoodsBone >= 0 && static_cast<std::size_t>(mGoodsBone) < skeleton->GetBoneCount()
                             ? skeleton->GetBone(static_cast<std::uint16_t>(mGoodsBone))
                             : nullptr;
    // A positive frame means the animation shows the held goods. The frame is the goods index plus
    // one: goods index 3 looks up frame 4 in the correction table for the current animation.
    if (bone != nullptr && bone->mFrame > 0.0f)
    {
        const auto frame = static_cast<std::uint32_t>(GetGoodsIndex(mCarriedGoods) + 1);
        if (const Correction* c = mCorrections->Find(mCompanionAnimation, frame))
        {
            bone->mScale = {c->sX, c->sY};
            // The throw's name was compared with "drope", which he never plays: "drop" takes the whole
            // correction.
            if (mCompanionAnimation != "drope")
            {
                bone->mAngle = c->angle;
                bone->mPivot = {c->pX, c->pY};
                if (const Korrin::Bone* parent = bone->GetParent())
                {
                    // The bone is placed at the parent's position plus the pivot, scaled and
                    // sign-flipped on mirrored axes, then rotated by the angle. With angle 0, sX
                    // 1, pX 5 and no mirroring, it sits 5 units right of its parent.
                    const float a = bone->mMirrorHorizontal ? -c->sX * c->pX : c->sX * c->pX;
                    const float b = bone->mMirrorVertical ? -c->sY * c->pY : c->sY * c->pY;
                    bone->mWorldPosition = {
                        parent->mWorldPosition.x + a * std::cos(c->angle) - b * std::sin(c->angle),
                        parent->mWorldPosition.y + a * std::sin(c->angle) + b * std::cos(c->angle)};
                }
            }
            bone->mFrame = static_cast<float>(frame);
        }
    }
    mCompanion->DrawSkeleton();
}

std::uint32_t EntityShop::CountReserved(CellTest inHalf, std::uint16_t buyerId, bool left) const
{
    const std::vector<StoreCell>& cells = mCells.GetCells();
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        // A cell counts whether or not it is unlocked. Cells with a negative fadeRate are skipped,
        // which is the same test Offers uses.
        if (inHalf(i) && cells[i].buyer == buyerId && cells[i].fadeRate >= 0.0f)
        {
            if (left)
            {
                Korrin::LogFormatted("shop left %i %u", static_cast<int>(i), static_cast<unsigned>(buyerId));
            }
            else
            {
                Korrin::LogFormatted("shop right %i %u", static_cast<int>(i), static_cast<unsigned>(buyerId));
            }
            ++count;
        }
    }
    return count;
}

std::uint32_t EntityShop::CountReservedLeft(std::uint16_t buyerId) const
{
    return CountReserved(InLeftHalf, buyerId, true);
}

std::uint32_t EntityShop::CountReservedRight(std::uint16_t buyerId) const
{
    return CountReserved(InRightHalf, buyerId, false);
}

std::uint8_t EntityShop::ChooseSide(std::uint8_t buyerId) const
{
    const std::uint32_t left = CountReservedLeft(buyerId);
    const std::uint32_t right = CountReservedRight(buyerId);
    Korrin::LogFormatted("слева товара %u справатовара %u", left, right);
    if (left == 0 && right == 0)
    {
        return 0;
    }
    // A tie goes left: 2 and 2 gives 1, while 1 and 3 gives 2.
    return left >= right ? 1 : 2;
}

std::uint32_t EntityShop::TakeReserved(CellTest inHalf, std::uint8_t buyerId, bool left,
                                       std::uint8_t* takenGoods)
{
    if (left)
    {
        Korrin::LogFormatted("пытаемся товар забрае слева");
    }
    else
    {
        Korrin::LogFormatted("пытаемся товар забрае справа");
    }
    std::vector<StoreCell>& cells = mCells.GetCells();
    std::uint32_t taken = 0;
    std::uint8_t goods = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const StoreCell& cell = cells[i];
        if (!inHalf(i) || cell.buyer != buyerId || cell.fadeRate < 0.0f)
        {
            continue;
        }
        // The goods are read before the pick so the value reported is the one the cell held when
        // taken.
        const std::uint8_t cellGoods = cell.goods;
        if (mCells.PickItemAnimatedByNum(static_cast<std::uint32_t>(i)))
        {
            ++taken;
            // With several cells taken, the goods of the last one are reported.
            goods = cellGoods;
            if (left)
            {
                Korrin::LogFormatted("товар забран слева c номером %i", static_cast<int>(i));
            }
            else
            {
                Korrin::LogFormatted("товар забран справа с номером %i", static_cast<int>(i));
            }
        }
    }
    if (left)
    {
        Korrin::LogFormatted("Всего забрано товара слева %u", taken);
    }
    else
    {
        Korrin::LogFormatted("Всего забрано товар справа %u", taken);
    }
    // Written even when nothing was taken, as 0, which is why ComeBackFromHalf tests it before
    // overwriting mCarriedGoods.
    if (takenGoods != nullptr)
    {
        *takenGoods = goods;
    }
    return taken;
}

std::uint32_t EntityShop::TakeReservedLeft(std::uint8_t buyerId, std::uint8_t* takenGoods)
{
    return TakeReserved(InLeftHalf, buyerId, true, takenGoods);
}

std::uint32_t EntityShop::TakeReservedRight(std::uint8_t buyerId, std::uint8_t* takenGoods)
{
    return TakeReserved(InRightHalf, buyerId, false, takenGoods);
}

void EntityShop::BookSale(std::uint8_t goods, std::uint32_t count)
{
    // The price is the unit sale price times the count: a sale price of 12 for 3 units adds 36
    // money and shows "36".
    const std::uint32_t price = static_cast<std::uint32_t>(TableCost::GetSalePrice(goods)) * count;
    if (LevelTaskInfo* task = LevelTaskInfo::Peek())
    {
        task->AddMoney(static_cast<std::int32_t>(price));
        for (std::uint32_t unit = 0; unit < count; ++unit)
        {
            // Each unit is counted separately, once per unit with -1.
            task->CountGoods(goods, -1);
        }
    }
    if (MoneyAnimatedSprite* figures = LevelLookup::MoneyFigures())
    {
        figures->Add(0.0f, std::to_string(price), mX + kSaleFigureOffset.x, mY + kSaleFigureOffset.y,
                     {1.0f, 1.0f, 1.0f, 1.0f});
    }
    StoreEntityServices::PlaySoundOrLog("Sale");
    // Only goods 84 to 88 advance achievements, and the sales achievement rises by 1 per sale
    // whatever the count.
    if (goods >= kFirstCrop && goods <= kLastCrop)
    {
        if (AchievementSystem* achievements = AchievementSystem::Peek())
        {
            achievements->AddProgress(kCropAchievement[goods - kFirstCrop], count);
            achievements->AddProgress(kSalesAchievement, 1);
        }
        Profile* profile = Profile::Peek();
        // The hundred-sales achievement advances only on the sales for which the profile's
        // CountSale returns true.
        if (profile != nullptr && profile->CountSale())
        {
            if (AchievementSystem* achievements = AchievementSystem::Peek())
            {
                achievements->AddProgress(kHundredSalesAchievement, 1);
            }
        }
    }
    // The carried count is cleared here as well as in EndService, so any later caller of BookSale
    // starts its next tally from zero.
    mCarriedCount = 0;
}
