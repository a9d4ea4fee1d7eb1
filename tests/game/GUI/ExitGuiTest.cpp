// The exit window's cancel: it closes without a window after it and reports the change once. The
// dialogs' reset: an update of no time.
#include "game/GUI/ExitGui.h"

#include "engine/Gui/GuiManager.h"
#include "game/GUI/ContinueLevelGui.h"
#include "game/GUI/NewCharacterGui.h"
#include "game/GUI/StartNewLevelGui.h"
#include "game/GUI/YesNoAlertGui.h"
#include "game/Util/GameGlobals.h"
#include "tests/game/RecordedDraws.h"
#include "tests/game/SampleMedia.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

TEST(ExitGui, CancelReturnsFalseOnceAndLeavesTheQuitFlagDown)
{
    ExitGui window;
    window.Init();
    window.SetActive(true);
    EXPECT_TRUE(window.Update(0.1f)) << "shown, nothing chosen";
    window.Cancel();
    EXPECT_FALSE(window.Update(0.1f)) << "the window closed";
    EXPECT_TRUE(window.Update(0.1f)) << "once only";
    EXPECT_FALSE(GameGlobals::quit);
}

// The sample layouts of the dialogs, in the widget manager.
class DialogResetTest : public TestSupport::SampleMediaTest
{
protected:
    ~DialogResetTest() override { GameGlobals::quit = false; }

    // The pieces a window draws.
    std::vector<std::string> Drawn(Blank& window)
    {
        std::vector<std::string> pieces;
        for (const TestSupport::DrawnPiece& piece :
             TestSupport::RecordDrawPass(mRender, {}, [&] { window.Draw(); }))
        {
            pieces.push_back(piece.picture + " at " + std::to_string(piece.place.left) + ", " +
                             std::to_string(piece.place.top));
        }
        return pieces;
    }

    Korrin::GuiManager mWidgets;
};

// The start, continue, confirmation, exit and new-character windows reset as an update of no time would
// run them: each then stands as its update leaves it, drawn where a twin updated by no time is drawn.
TEST_F(DialogResetTest, TheDialogsResetAsAnUpdateOfNoTime)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<Blank>()>>> windows{
        {"exit", [] { return std::make_unique<ExitGui>(); }},
        {"yes/no", [] { return std::make_unique<YesNoAlertGui>(); }},
        {"start", [] { return std::make_unique<StartNewLevelGui>(); }},
        {"continue", [] { return std::make_unique<ContinueLevelGui>(); }},
        {"new character", [] { return std::make_unique<NewCharacterGui>(); }}};
    for (const auto& [name, make] : windows)
    {
        const std::unique_ptr<Blank> reset = make();
        const std::unique_ptr<Blank> updated = make();
        reset->Init();
        updated->Init();
        EXPECT_TRUE(Drawn(*reset).empty()) << name << ": nothing before its first update";
        reset->Reset();
        updated->Update(0.0f);
        const std::vector<std::string> drawn = Drawn(*reset);
        EXPECT_FALSE(drawn.empty()) << name;
        EXPECT_EQ(drawn, Drawn(*updated)) << name;
    }
}

// Only a click ends the program: a reset drops a confirmation still waiting for its update.
TEST_F(DialogResetTest, AResetOfTheExitWindowNeverEndsTheProgram)
{
    ExitGui window;
    window.Init();
    window.SetActive(true);
    window.Confirm();
    window.Reset();
    EXPECT_FALSE(GameGlobals::quit);
    EXPECT_TRUE(window.Update(0.1f)) << "shown, nothing chosen";
    EXPECT_FALSE(GameGlobals::quit);
}

} // namespace
