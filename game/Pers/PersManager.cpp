/*
 * Owns every character of a level and drives them each frame. Characters are made by kind code and
 * held in one owning list, which also sets their drawing order. Buyers are indexed by number and
 * thieves handed to the thief manager, both through raw pointers into that list. Each update may
 * let one buyer in through the shop's entrance, updates the active characters, then re-sorts the
 * list, which Draw goes through in two passes. The manager is registered with the save manager for
 * its lifetime, and it saves the buyers' queue and the panel's portrait place.
 */
#include "game/Pers/PersManager.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Particle/ParticleSystemList.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Shop/ShopBuyer.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GamePanelPers.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersFairy.h"
#include "game/Pers/PersResources.h"
#include "game/Pers/PersRunBoy.h"
#include "game/Pers/PersRunBuyer.h"
#include "game/Pers/PersRunGardener.h"
#include "game/Pers/PersRunThief.h"
#include "game/Pers/PersThiefManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace
{

// The one buyer kind that IsPersWalkIdle reports.
constexpr std::uint8_t kIdleBuyerKind = 142;

// Facing up or down counts as climbing; climbing characters sort by their root position and never
// get the keys below that require not climbing.
bool IsClimbing(const Pers& character)
{
    return character.GetFacing() == Pers::kUp || character.GetFacing() == Pers::kDown;
}

// A character with no home never counts as inside.
bool IsWorkerInside(const Pers& character)
{
    const Entity* home = character.GetHomeEntity();
    return home != nullptr && home->GetStateByte() != 0;
}

// A stable sort by insertion: the list is short and mostly in order already, and it allocates nothing
// (std::stable_sort takes a buffer every frame).
template <typename Before>
void StableSort(std::vector<std::unique_ptr<Pers>>& characters, Before before)
{
    // Swaps only while before is true, so with a strict comparison equal elements never pass each
    // other; a list already in order costs one comparison per element.
    for (std::size_t i = 1; i < characters.size(); ++i)
    {
        for (std::size_t k = i; k > 0 && before(*characters[k], *characters[k - 1]); --k)
        {
            std::swap(characters[k], characters[k - 1]);
        }
    }
}

// One stable sort of the drawing order: the characters with the key go first.
template <typename Key>
void KeyFirst(std::vector<std::unique_ptr<Pers>>& characters, Key key)
{
    // Because each pass is stable, the pass run last decides first, and earlier passes only order
    // the characters within its groups.
    StableSort(characters, [&key](const Pers& a, const Pers& b) { return key(a) && !key(b); });
}

} // namespace

PersManager::PersManager()
    : mThiefManager(std::make_unique<PersThiefManager>()),
      mTeleportEffects(std::make_unique<ParticleSystemList>())
{
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Register(this);
    }
    // The prototype may be null; PlaceTeleportEffect then does nothing.
    mTeleportPrototype = PersResources::CreateStoppedEffect("TeleportingPS");
}

PersManager::~PersManager()
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("PersManager::~PersManager()");
    }
    // The buyer index holds raw pointers into the owned characters, so it is emptied before they
    // are destroyed.
    mBuyersPersList.clear();
    mCharacters.clear();
    mThiefManager.reset();
    PersResources::DeleteEffect(mTeleportPrototype);
    mTeleportEffects.reset();
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Unregister(this);
    }
}

Pers* PersManager::MakeCharacter(std::uint8_t kindCode) const
{
    // The checks run in this order, so a kind with a boy's list file becomes a boy even if it also
    // has a fairy look, and any kind matched by none of them becomes a buyer. The caller takes
    // ownership of the new object.
    if (kindCode == PersRunGardener::kKindCode)
    {
        return new PersRunGardener();
    }
    if (!PersRunBoy::KindListFile(kindCode).empty())
    {
        return new PersRunBoy(kindCode);
    }
    if (!PersFairy::KindListFile(kindCode).empty())
    {
        return new PersFairy(kindCode);
    }
    if (kindCode == Pers::kThief)
    {
        return new PersRunThief();
    }
    return new PersRunBuyer(kindCode);
}

Pers* PersManager::CreatePers(std::uint8_t kindCode)
{
    // Sorting moves the owning pointers, not the characters, so the returned pointer stays valid
    // for as long as the character stays in the list.
    mCharacters.emplace_back(MakeCharacter(kindCode));
    Pers* character = mCharacters.back().get();
    // Buyers start inactive and get the number after the last one given; every character gets the
    // next save number in creation order, which FindBuyer looks up.
    if (auto* buyer = dynamic_cast<PersRunBuyer*>(character))
    {
        buyer->SetActive(false);
        ++mLastBuyerNumber;
        buyer->SetNumber(mLastBuyerNumber);
        mBuyersPersList[mLastBuyerNumber] = buyer;
    }
    if (auto* thief = dynamic_cast<PersRunThief*>(character))
    {
        mThiefManager->AddThief(thief);
    }
    character->SetSaveNumber(mNextCharacterIndex++);
    return character;
}

bool PersManager::IsCellTaken(std::int32_t I, std::int32_t J, const Pers* asking) const
{
    return std::any_of(mCharacters.begin(), mCharacters.end(),
                       [I, J, asking](const std::unique_ptr<Pers>& character)
                       {
                           // The asking character and inactive characters never block a cell.
                           if (character.get() == asking || !character->IsActive())
                           {
                               return false;
                           }
                           std::int32_t i = 0;
                           std::int32_t j = 0;
                           character->GetIJ(i, j);
                           return i == I && j == J;
                       });
}

IJ PersManager::GetQueuePlace(std::uint16_t place) const
{
    const std::size_t count = mBuyersQue.size();
    // The tail place stands for the last place: with 3 places it becomes 2. Any place at or past
    // the end, the tail of an empty queue included, gives (-1, -1).
    if (place == kTailPlace && count > 0)
    {
        place = static_cast<std::uint16_t>(count - 1);
    }
    if (place >= count)
    {
        return {-1, -1};
    }
    return {mBuyersQue[place].I, mBuyersQue[place].J};
}

void PersManager::SetQueuePlaceTaken(std::int32_t place, bool taken)
{
    // A place outside the queue is ignored.
    if (place >= 0 && static_cast<std::size_t>(place) < mBuyersQue.size())
    {
        mBuyersQue.Elements()[static_cast<std::size_t>(place)].taken = taken ? 1 : 0;
    }
}

bool PersManager::IsPersWalkIdle(Korrin::Vector2* position) const
{
    for (const auto& [number, buyer] : mBuyersPersList)
    {
        if (buyer->IsActive() && buyer->GetKind() == kIdleBuyerKind &&
            buyer->GetAnimationName() == "walk_idle")
        {
            // The position is filled only when a pointer is given; the first matching buyer found
            // answers.
            if (position != nullptr)
            {
                *position = buyer->GetPosition();
            }
            return true;
        }
    }
    return false;
}

EntityShop* PersManager::LevelShop()
{
    const EntityManager* entities = LevelLookup::Entities();
    // Null when there is no entity manager or its shop entity is not an EntityShop.
    return dynamic_cast<EntityShop*>(entities != nullptr ? entities->GetEntity(Entity::kShop) : nullptr);
}

void PersManager::AdmitBuyer()
{
    EntityShop* shop = LevelShop();
    if (shop == nullptr || shop->IsEmpty())
    {
        return;
    }
    // Buyers stop coming while more than the shop's upgrade level plus one are on the field: at
    // level 0 a buyer is let in while 0 or 1 are there, so at most 2 stand on it.
    if (mBuyersOnField > static_cast<std::int32_t>(shop->GetUpgradeLevel()) + 1)
    {
        return;
    }
    // Without queue places a buyer would take place -1, which means "on the way to the counter".
    EntityManager* entities = LevelLookup::Entities();
    Entity* entrance = entities != nullptr ? entities->GetEntity(Entity::kBuyersEntry) : nullptr;
    GamePanel* panel = GamePanel::Peek();
    if (mBuyersQue.size() == 0 || entrance == nullptr || panel == nullptr ||
        panel->GetPers().GetQueue().empty())
    {
        return;
    }
    // Only an inactive buyer of the kind the panel shows next can enter, and at most one enters
    // per call.
    const auto kind = static_cast<std::uint8_t>(panel->GetPers().GetCurrentKind());
    for (const auto& [number, buyer] : mBuyersPersList)
    {
        if (buyer->IsActive() || buyer->GetKind() != kind)
        {
            continue;
        }
        if (!shop->UpdateDreamBuyers(buyer, number, true))
        {
            // A buyer that keeps a wish from an earlier visit may have had some goods set aside, short of
            // its count; it stays off the field, so they go back to the shelf for the next buyer.
            buyer->ReleaseReservedCells();
            buyer->SetObjBuyCount(0);
            continue;
        }
        WalkTarget cell;
        entrance->GetWalkTarget(&cell, 1);
        buyer->SetIJ(cell.I, cell.J);
        // The wish is read before the buyer is activated and set again afterwards, so it keeps the
        // wish it had whatever SetActive does.
        const std::int32_t wish = buyer->GetFrameIndexDream();
        buyer->SetActive(true);
        buyer->SetDream(wish);
        buyer->StartAction(PersRunBuyer::kGoToQueue);
        // The buyer starts at the tail, the last queue place.
        buyer->SetQueuePlace(static_cast<std::int32_t>(mBuyersQue.size()) - 1);
        BuyerEntered();
        return;
    }
}

ShopBuyer* PersManager::FindBuyer(std::uint32_t saveNumber) const
{
    for (const auto& character : mCharacters)
    {
        // The first character with that save number answers; if it is not a buyer the result is
        // null.
        if (character->GetSaveNumber() == saveNumber)
        {
            return dynamic_cast<PersRunBuyer*>(character.get());
        }
    }
    return nullptr;
}

void PersManager::StartThieves(std::uint8_t minutes, std::uint8_t seconds, float dt)
{
    mThiefManager->StartThief(minutes, seconds, dt);
}

bool PersManager::IsThiefHiding() const
{
    // Counts as hiding only once at least one thief has started.
    return mThiefManager->GetStartedThieves() > 0 && mThiefManager->IsThiefInBush();
}

void PersManager::RecalcBuyersObj()
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("PersManager::RecalcBuyersObj() mBuyersPersList.size()==%u",
                   static_cast<unsigned>(mBuyersPersList.size()));
    }
    EntityShop* shop = LevelShop();
    if (shop == nullptr)
    {
        return;
    }
    for (const auto& [number, buyer] : mBuyersPersList)
    {
        // Only active buyers that carry nothing and have no first visit pending get their wish
        // recalculated, here with false where AdmitBuyer passes true.
        if (!buyer->IsActive() || buyer->GetCarriedGoods() != 0 || buyer->IsFirstVisitPending())
        {
            continue;
        }
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("чото там ... (*it).second->GetFrameIndexDream()==%i", buyer->GetFrameIndexDream());
        }
        shop->UpdateDreamBuyers(buyer, number, false);
    }
}

void PersManager::PlaceTeleportEffect(std::int32_t fromI, std::int32_t fromJ, std::int32_t toI,
                                      std::int32_t toJ)
{
    if (mTeleportPrototype == nullptr)
    {
        return;
    }
    static constexpr std::array<Korrin::Vector2, 3> kEmitterOffsets{
        {{33.0f, 10.0f}, {17.0f, 15.0f}, {17.0f, -25.0f}}};
    // Both ends of the jump get the effect: for each end, up to three emitters move to the cell's
    // screen point plus their offsets, and the effect is added once; any emitters past the third
    // keep their positions.
    for (const IJ end : {IJ{fromI, fromJ}, IJ{toI, toJ}})
    {
        const float x = FieldGeometry::CellX(end.I);
        const float y = FieldGeometry::CellY(end.J);
        for (std::size_t e = 0; e < kEmitterOffsets.size() && e < mTeleportPrototype->GetEmitterCount(); ++e)
        {
            mTeleportPrototype->GetBaseParticleSystem(e)->SetPosition(
                {x + kEmitterOffsets[e].x, y + kEmitterOffsets[e].y});
        }
        mTeleportEffects->Add(*mTeleportPrototype);
    }
}

void PersManager::Init()
{
    for (auto& character : mCharacters)
    {
        character->Init();
    }
}

void PersManager::Reset()
{
    for (auto& character : mCharacters)
    {
        character->Reset();
    }
}

bool PersManager::Update(float dt)
{
    mAdmissionTimer += dt;
    // The timer restarts at zero rather than keeping the overshoot, so a buyer is tried at most
    // once per update and the left-over time is dropped.
    if (mAdmissionTimer > kAdmissionPeriod)
    {
        mAdmissionTimer = 0.0f;
        AdmitBuyer();
    }
    for (auto& character : mCharacters)
    {
        // Inactive characters are neither updated here nor drawn in Draw.
        if (character->IsActive())
        {
            character->Update(dt);
        }
    }
    // The sort runs after the moves, so the drawing order follows this frame's positions.
    SortForDrawing();
    if (mTeleportEffects->GetCount() > 0)
    {
        mTeleportEffects->Update();
    }
    return true;
}

float PersManager::DepthOf(const Pers& character)
{
    // A climbing character's depth is its root's y; any other character's depth is its position's
    // y.
    return IsClimbing(character) ? character.GetRootPosition().y : character.GetPosition().y;
}

void PersManager::SortForDrawing()
{
    // Draw goes through the list in the order these passes leave: workers inside a building first,
    // then fairies with a home, then everyone except thieves that are not climbing, with those
    // thieves last. Within those groups, homed characters that are not climbing come first, and
    // depth, smaller y first, settles the rest.
    StableSort(mCharacters, [](const Pers& a, const Pers& b) { return DepthOf(a) < DepthOf(b); });
    KeyFirst(mCharacters, [](const Pers& c) { return c.GetHomeEntity() != nullptr && !IsClimbing(c); });
    KeyFirst(mCharacters, [](const Pers& c) { return !(c.GetType() == Pers::kThief && !IsClimbing(c)); });
    KeyFirst(mCharacters, [](const Pers& c)
             { return c.GetType() == Pers::kFairy && c.GetHomeEntity() != nullptr && !IsWorkerInside(c); });
    KeyFirst(mCharacters, [](const Pers& c) { return IsWorkerInside(c); });
}

void PersManager::Draw()
{
    // Passes above 1 draw nothing; pass 0 draws only gardeners, and pass 1 draws every other
    // active character and then the teleport effects.
    const std::uint16_t pass = GetDrawCount();
    if (pass > 1)
    {
        return;
    }
    for (auto& character : mCharacters)
    {
        if (character->IsActive() && (character->GetType() == Pers::kGardener) == (pass == 0))
        {
            character->Draw();
        }
    }
    if (pass == 1)
    {
        mTeleportEffects->Draw();
    }
}

void PersManager::BuyerEntered()
{
    // Counts toward the limit that AdmitBuyer checks.
    ++mBuyersOnField;
    if (GamePanel* panel = GamePanel::Peek())
    {
        panel->GetPers().StartSlide();
    }
}

void PersManager::Save(Korrin::BinaryWriter& out)
{
    // Each queue place takes 9 bytes (two 32-bit coordinates and a flag), the size Load's count
    // check uses; Load reads the fields in this same order.
    out.WriteF32(mAdmissionTimer);
    out.WriteI32(mBuyersOnField);
    out.WriteU8(mCounterTaken);
    out.WriteU32(static_cast<std::uint32_t>(mBuyersQue.size()));
    for (const BuyersQue& place : mBuyersQue.Elements())
    {
        out.WriteI32(place.I);
        out.WriteI32(place.J);
        out.WriteU8(place.taken);
    }
    // Kept too: a continued level would otherwise let in other buyers than the portraits it showed.
    out.WriteU32(PortraitPlace());
}

// The place of the panel's portrait queue, which decides the kind of the next buyer let in.
std::uint32_t PersManager::PortraitPlace()
{
    GamePanel* panel = GamePanel::Peek();
    // Without the panel the saved place is 0.
    return panel != nullptr ? panel->GetPers().GetPlace() : 0;
}

void PersManager::Load(Korrin::BinaryReader& in)
{
    const float timer = in.ReadF32();
    const std::int32_t buyersOnField = in.ReadI32();
    const std::uint8_t counterTaken = in.ReadU8();
    const std::uint32_t count = in.ReadU32();
    // The saved queue must have exactly as many places as the level already has; a negative buyer
    // count or a timer that is not finite rejects the record.
    if (!in.Ok() || !std::isfinite(timer) || buyersOnField < 0 || count != mBuyersQue.size() ||
        !in.CheckCount(count, 9, kMaxQueuePlaces))
    {
        in.Fail();
        return;
    }
    // All values are read into locals and assigned only after every check passes, so a rejected
    // record leaves the manager as it was.
    std::vector<BuyersQue> places;
    for (std::uint32_t k = 0; k < count; ++k)
    {
        BuyersQue place;
        place.I = in.ReadI32();
        place.J = in.ReadI32();
        place.taken = in.ReadU8();
        places.push_back(place);
    }
    const std::uint32_t portraitPlace = in.ReadU32();
    GamePanel* panel = GamePanel::Peek();
    // Without the panel (the save checker) the level's buyers stand for its portraits, one each.
    const bool placeFits = panel != nullptr
                               ? panel->GetPers().IsPlace(portraitPlace)
                               : portraitPlace < std::max<std::size_t>(mBuyersPersList.size(), 1);
    if (!in.Ok() || !placeFits)
    {
        in.Fail();
        return;
    }
    // Without the panel the place is only checked, not applied.
    if (panel != nullptr)
    {
        panel->GetPers().SetPlace(portraitPlace);
    }
    mAdmissionTimer = timer;
    mBuyersOnField = buyersOnField;
    mCounterTaken = counterTaken;
    mBuyersQue.Elements() = std::move(places);
}
