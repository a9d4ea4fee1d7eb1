/*
 * Plays each of sample levels 1 to 3 briefly and saves everything through SaveLoadManager. It then
 * loads those bytes into a freshly loaded copy of the same level and saves once more. The second
 * save must equal the first except for the figures' restarted animation times, which
 * SameButFiguresRestarted allows for. No report box may appear on any of the three levels. The
 * restarted level repeats Play's Load, Init and ResetLevel steps before LoadAll, so the loaded
 * state lands on characters that already exist.
 */
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/File/FileSysManager.h"
#include "engine/Render/SkeletonManager.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/Shop/BuyersArrow.h"
#include "game/Game/Level.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Pers/PersAnimationManager.h"
#include "game/Pers/PersManager.h"
#include "game/Pers/PersRunBuyer.h"
#include "tests/engine/LogCapture.h"
#include "tests/game/RestartedFigures.h"
#include "tests/support/ReportRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

// Level `number` of the sample data with its characters initialised; the first buyer let in at the
// entrance and sent to the shop's queue, a third of a second of play.
void Play(Level& level, std::uint16_t number)
{
    ASSERT_TRUE(level.Load(number)) << number;
    level.GetPersManager()->Init();
    level.ResetLevel();
    EntityManager& entities = *level.GetEntityManager();
    // The buyer sent walking is the first one in the manager's map.
    PersRunBuyer* buyer = level.GetPersManager()->GetBuyers().begin()->second;
    WalkTarget entrance;
    // Only the first walk target of the buyers' entry is asked for, and the buyer is placed on
    // that cell.
    entities.GetEntity(Entity::kBuyersEntry)->GetWalkTarget(&entrance, 1);
    buyer->SetIJ(entrance.I, entrance.J);
    buyer->SetActive(true);
    const IJ tail = level.GetPersManager()->GetQueuePlace(PersManager::kTailPlace);
    const WalkTarget shop{tail.I, tail.J, entities.GetEntity(Entity::kShop)};
    // GoTo must accept the tail of the queue at the shop. If it refuses, the message names the
    // level and the entry cell.
    EXPECT_TRUE(buyer->GoTo(shop, 0)) << number << ": " << entrance.I << "," << entrance.J;
    // Twenty frames of 1/60 s each move the buyer onto his path before the save.
    for (int frame = 0; frame < 20; ++frame)
    {
        level.GetPersManager()->Update(1.0f / 60.0f);
    }
}

} // namespace

TEST(PersSave, TheCharactersOfASampleLevelReadBackAndTheirFiguresStartAgain)
{
    TestSupport::LogCapture log;
    TestSupport::ReportRecorder::Clear();
    // Data is read from the media folder beside the game binary that WF_GAME_BINARY names.
    Korrin::FileSysManager files(std::filesystem::path(WF_GAME_BINARY).parent_path().string());
    files.AddDirectory("media");
    TableCost table;
    Korrin::SkeletonManager skeletons;
    PersAnimationManager animations;
    for (std::uint16_t number = 1; number <= 3; ++number)
    {
        Korrin::BinaryWriter saved;
        {
            Level played;
            Play(played, number);
            ASSERT_FALSE(played.GetPersManager()->GetBuyers().begin()->second->GetPath().empty())
                << "the buyer is on its way";
            SaveLoadManager::GetInstance()->SaveAll(saved);
        }
        Level restarted;
        ASSERT_TRUE(restarted.Load(number));
        restarted.GetPersManager()->Init();
        restarted.ResetLevel();
        Korrin::BinaryReader in(saved.Bytes());
        ASSERT_TRUE(SaveLoadManager::GetInstance()->LoadAll(in)) << number;
        // AtEnd shows that LoadAll read exactly the bytes SaveAll wrote.
        EXPECT_TRUE(in.AtEnd()) << number;
        const PersRunBuyer& buyer = *restarted.GetPersManager()->GetBuyers().begin()->second;
        EXPECT_TRUE(buyer.IsActive()) << number;
        EXPECT_EQ(buyer.GetAnimationName(), "run") << number;
        Korrin::BinaryWriter again;
        SaveLoadManager::GetInstance()->SaveAll(again);
        EXPECT_TRUE(TestSupport::SameButFiguresRestarted(again.Bytes(), saved.Bytes())) << number;
    }
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());
}
