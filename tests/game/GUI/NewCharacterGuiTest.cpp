// The new-character card in the game's own application, read from the sample "MapSettings.lua".
#include "game/GUI/NewCharacterGui.h"

#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiText.h"
#include "engine/Render/Sprite.h"
#include "game/GUI/TaskLevelGui.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "tests/game/GameRunSupport.h"

#include <gtest/gtest.h>

using GameRunSupport::GameRunTest;

namespace
{

// Reaches the card held by the running game and two of its controls, found by name in the card's
// dialog frame.
class NewCharacterGuiTest : public GameRunTest
{
protected:
    NewCharacterGui& Card() { return mGame.Window<NewCharacterGui>(); }
    Korrin::GuiText& Description()
    {
        // The cast result is dereferenced without a check, so the frame must hold a text control
        // named NC_DESCRIPTION_TEXT.
        return *dynamic_cast<Korrin::GuiText*>(
            Card().GetDialog().GetFrame()->GetByName("NC_DESCRIPTION_TEXT"));
    }
    Korrin::Rect Portrait()
    {
        // The source rectangle picks the part of the sprite the portrait draws, so its left edge
        // changes with the character shown.
        return dynamic_cast<Korrin::GuiImage*>(Card().GetDialog().GetFrame()->GetByName("NC_CHARACTER"))
            ->GetSprite()
            ->GetSrcRect();
    }
};

TEST_F(NewCharacterGuiTest, TheCardShowsTheLevelsCharacterAndALevelWithoutOneGoesToItsGoals)
{
    CopyStoredFixtures();
    std::size_t levels = 0;
    bool errandBoyOnly = false;
    std::u16string fairyText;
    float fairyLeft = -1.0f;
    std::u16string afterOutside;
    std::uint8_t requestedWithoutCharacter = 0;
    // The always-ready step runs first, and every call is made inside it, so each value is read
    // right after the call that sets it.
    mGame.steps.push_back({[] { return true; },
                           [&]
                           {
                               levels = Card().GetDescriptionCount();
                               errandBoyOnly =
                                   Card().GetDescription(3) != nullptr && Card().GetDescription(2) == nullptr;
                               mGame.Windows().Show(NewCharacterGui::kWindowId);
                               Card().SetCharacter(16);
                               fairyText = Description().mCaption;
                               fairyLeft = Portrait().left;
                               // With 67 entries the valid indices run 0 to 66, so 67 and -1 both
                               // fall outside, and the caption read next must still be character
                               // 16's.
                               Card().SetCharacter(67);
                               Card().SetCharacter(-1);
                               afterOutside = Description().mCaption;
                               // Index 0 is the level the test expects to have no character;
                               // selecting it must request the task-level window.
                               Card().SetCharacter(0);
                               requestedWithoutCharacter = mGame.Windows().GetRequested();
                               // Closes the windows before the step ends.
                               mGame.Windows().Show(GameGuiManager::kNoWindow);
                           }});
    Run();
    EXPECT_EQ(levels, 67u) << "one entry per level";
    EXPECT_TRUE(errandBoyOnly);
    EXPECT_EQ(fairyText, u"The fairy flies over the hedges with three boxes at once.");
    EXPECT_FLOAT_EQ(fairyLeft, 128.0f);
    EXPECT_EQ(afterOutside, fairyText) << "an index outside the list leaves the card as it was";
    EXPECT_EQ(requestedWithoutCharacter, TaskLevelGui::kWindowId);
}

} // namespace
