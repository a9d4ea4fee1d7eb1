/*
 * Checks that changing the profile's pretty cursor setting switches whether the cursor manager
 * shows the system arrow: a value of 1 hides it and 0 shows it, with a headless window system and
 * a fixed-step clock set up as services first.
 */
#include "engine/Gui/CursorManager.h"
#include "platform/Services/Services.h"
#include "platform/System/FixedStepClock.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "tests/game/ProfileTestSupport.h"

using namespace ProfileTestSupport;

namespace
{

class CursorSettingTest : public SaveFolderTest
{
};

TEST_F(CursorSettingTest, ThePrettyCursorSettingDecidesWhetherTheSystemArrowShows)
{
    Platform::Services services(std::make_unique<Platform::HeadlessWindowSystem>(),
                                std::make_unique<Platform::FixedStepClock>());
    Korrin::CursorManager cursor;
    World world;
    Profile::Settings settings;
    settings.prettyCursor = 1;
    world.profile.ChangeSettings(settings);
    EXPECT_FALSE(cursor.GetShowSystemCursor()) << "the drawn cursor stands in for the arrow";
    // The same settings object is changed and applied again, so only the cursor value differs
    // between the two checks.
    settings.prettyCursor = 0;
    world.profile.ChangeSettings(settings);
    EXPECT_TRUE(cursor.GetShowSystemCursor());
}

} // namespace
