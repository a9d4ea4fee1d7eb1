/*
 * Checks the order in which entities and level members draw across passes. EntityManager::Draw
 * runs once per pass with CountDraw after it, and ClearDrawCount starts each frame over; the
 * Recording entities log what each pass draws. The level test reads the level's draw list directly
 * and maps each entry back to a member name through Find.
 */
#include "game/Entity/EntityManager.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Garden/EntityWaterWell.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Game/Level.h"
#include "tests/engine/LogCapture.h"
#include "tests/game/LevelFileBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Entities that write down their name, and their own draw count where it chooses what they draw, each
// time they draw.
template <typename Base>
class Recording : public Base
{
public:
    // withCount false leaves the draw count out of the log line, for entities whose drawing does
    // not depend on it.
    Recording(std::vector<std::string>& record, const char* name, bool withCount = true)
        : mRecord(record), mName(name), mWithCount(withCount)
    {
    }
    void Draw() override
    {
        mRecord.push_back(mName + (mWithCount ? std::to_string(this->GetDrawCount()) : ""));
    }

private:
    std::vector<std::string>& mRecord;
    std::string mName;
    bool mWithCount;
};

} // namespace

TEST(DrawPasses, GardensDrawTwiceTheStorehouseLastAndOthersOnce)
{
    TestSupport::LogCapture log;
    std::vector<std::string> record;
    EntityManager entities;
    entities.Register(new Recording<EntityStorehouse>(record, "store"));
    entities.Register(new Recording<EntityGarden>(record, "garden"));
    // The well is registered between the two gardens, yet both gardens draw before it in pass 1,
    // and the storehouse, registered first, draws only in pass 2.
    entities.Register(new Recording<EntityWaterWell>(record, "well", false));
    entities.Register(new Recording<EntityGarden>(record, "garden"));
    // Two frames check that ClearDrawCount sends each frame back to pass 0.
    for (int frame = 0; frame < 2; ++frame)
    {
        record.clear();
        entities.ClearDrawCount();
        for (int pass = 0; pass < 3; ++pass)
        {
            record.push_back("pass" + std::to_string(pass));
            entities.Draw();
            entities.CountDraw();
        }
        EXPECT_EQ(record, (std::vector<std::string>{"pass0", "garden0", "garden0", "pass1", "garden1",
                                                    "garden1", "well", "pass2", "store0"}))
            << "frame " << frame;
    }
}

TEST(DrawPasses, TheLevelDrawsTheFieldTwiceAndTheEntitiesAndCharactersThreeTimes)
{
    TestSupport::LogCapture log;
    Level level;
    level.Build(TestSupport::LevelFileBuilder::Complete().Parsed());
    // The draw list, as the level's container keeps it: reached through a pointer to the member, since
    // the level is no Probe to cast to.
    struct Probe : Level
    {
        static const Korrin::SafeVector<Blank*>& DrawList(const Level& level)
        {
            return level.*(&Probe::mDrawList);
        }
    };
    const auto& list = Probe::DrawList(level);
    std::vector<std::string> order;
    for (Blank* member : list)
    {
        // Entries that match none of these six names are left out of the order.
        for (const char* name :
             {"Background", "EntityTaskManager", "GameField", "EntityManager", "PersManager", "ThiefBagList"})
        {
            if (level.Find(name) == member)
            {
                order.push_back(name);
            }
        }
    }
    // GameField draws twice, EntityManager and PersManager three times each, interleaved with the
    // other members.
    EXPECT_EQ(order,
              (std::vector<std::string>{"Background", "GameField", "EntityManager", "GameField",
                                        "EntityManager", "PersManager", "EntityTaskManager", "PersManager",
                                        "EntityManager", "PersManager", "ThiefBagList"}));
}
