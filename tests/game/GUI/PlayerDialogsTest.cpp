/*
 * Tests the name, player-selection and deletion windows. The first four tests queue steps on the
 * running game: each waits for a window to be shown, or shown and settled, then types, confirms or
 * clicks. The values each step records are checked after Run against the profile's player list and
 * the save files named Save<player>_<kind>.dat. Two more fixtures build windows alone over sample
 * media. One runs the name window without the player selection and checks its single report; the
 * other writes a two-player user list by hand and compares what the deletion question draws for
 * each selected player.
 */
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Script/LocaleManager.h"
#include "game/GUI/DeleteUserGui.h"
#include "game/GUI/PlayerSelectGui.h"
#include "game/GUI/TypeNameGui.h"
#include "tests/game/GameRunSupport.h"
#include "tests/game/RecordedDraws.h"
#include "tests/game/SampleMedia.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

using GameRunSupport::GameRunTest;
using GameRunSupport::Step;

namespace
{

// Passed to When, waits until no window is shown.
constexpr std::uint8_t kNone = GameGuiManager::kNoWindow;

class PlayerDialogsTest : public GameRunTest
{
protected:
    TypeNameGui& Names() { return mGame.Window<TypeNameGui>(); }
    PlayerSelectGui& Players() { return mGame.Window<PlayerSelectGui>(); }
    DeleteUserGui& Deletion() { return mGame.Window<DeleteUserGui>(); }

    // Waits for that window (or for none), then acts.
    void When(std::uint8_t shown, std::function<void()> act)
    {
        mGame.steps.push_back({[this, shown] { return mGame.Showing(shown); }, std::move(act)});
    }
    void AtTheMenu(std::function<void()> act)
    {
        // Ready at once, so the action runs as soon as the earlier steps are done.
        mGame.steps.push_back({[] { return true; }, std::move(act)});
    }
    // Waits until the shown window has finished sliding in, then acts.
    void WhenOpen(std::uint8_t shown, std::function<void()> act)
    {
        mGame.steps.push_back(
            {[this, shown] { return mGame.Showing(shown) && mGame.Settled(); }, std::move(act)});
    }
    void TypeName(const std::u16string& name)
    {
        // Only sets the edit's text; Confirm must be called for the window to act on it.
        Names().Find<Korrin::GuiEdit>("TYPENAME_PLAYER_EDIT")->SetText(name);
    }
    // Returns the caption's key rather than the shown text, e.g. TYPENAME_HINT or
    // TYPENAME_WRONG_USER.
    std::string Hint() { return Names().Find<Korrin::GuiText>("TYPENAME_MAXCHAR_TEXT")->GetCaptionName(); }
    // Names in the profile's order, the order the final checks compare against.
    std::vector<std::u16string> Listed()
    {
        std::vector<std::u16string> names;
        for (const Profile::Player& player : mProfile.GetPlayers())
        {
            names.push_back(player.name);
        }
        return names;
    }
    // Looks for any of five file kinds; for player 1 it tries Save1_1.dat up to Save1_5.dat and
    // stops at the first one present.
    bool HasAnyFileOf(std::uint32_t player)
    {
        for (std::uint32_t kind = 1; kind <= 5; ++kind)
        {
            if (Saved("Save" + std::to_string(player) + "_" + std::to_string(kind) + ".dat"))
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PlayerDialogsTest, CreateRefuseATakenNameDeleteAndTheWarningLayout)
{
    bool firstRun = false;
    AtTheMenu([&] { mGame.Windows().Show(TypeNameGui::kWindowId); });
    WhenOpen(TypeNameGui::kWindowId,
             [&]
             {
                 // No player exists yet, so the name window opens in its first-run layout.
                 firstRun = Names().IsFirstRun();
                 TypeName(u"Anna");
                 // Creates Anna as the only player and closes the window, which the next step
                 // waits for.
                 Names().Confirm();
             });
    When(kNone, [&] { mGame.Windows().Show(PlayerSelectGui::kWindowId); });
    WhenOpen(PlayerSelectGui::kWindowId, [&] { Players().HandleClick("Profiles_Create"); });
    bool normalLayout = false;
    std::string refusal;
    std::string hintAfterChange;
    std::string hintOfBlanks;
    WhenOpen(TypeNameGui::kWindowId,
             [&]
             {
                 // Anna is taken, so confirming again is refused: the hint switches to the refusal
                 // key and the window stays open for the next step.
                 normalLayout = !Names().IsFirstRun();
                 TypeName(u"Anna");
                 Names().Confirm();
                 refusal = Hint();
             });
    // Changing the name in its own step lets the game run before the hint is read in the next one.
    WhenOpen(TypeNameGui::kWindowId, [&] { TypeName(u"Ann"); });
    WhenOpen(TypeNameGui::kWindowId,
             [&]
             {
                 hintAfterChange = Hint();
                 // A name of only blanks is confirmed too; the player count read in the next step
                 // must still be one.
                 TypeName(u"   ");
                 Names().Confirm();
                 hintOfBlanks = Hint();
             });
    std::size_t playersAfterBlanks = 0;
    WhenOpen(TypeNameGui::kWindowId,
             [&]
             {
                 playersAfterBlanks = mProfile.GetPlayers().size();
                 // The spaced name is accepted; Bob becomes player number 1 at profile index 1,
                 // with files written under that number.
                 TypeName(u" Bob ");
                 Names().Confirm();
             });
    std::int32_t selectedAfterBob = -1;
    std::uint32_t bobNumber = 99;
    bool bobHadFiles = false;
    When(kNone,
         [&]
         {
             selectedAfterBob = mProfile.GetSelectedIndex();
             bobNumber = mProfile.currentPlayer;
             bobHadFiles = HasAnyFileOf(1);
             mGame.Windows().Show(PlayerSelectGui::kWindowId);
         });
    int listedInWindow = 0;
    WhenOpen(PlayerSelectGui::kWindowId,
             [&]
             {
                 listedInWindow = Players().GetList()->GetCount();
                 // With two players the deletion window asks the plain question, and its OK
                 // deletes the selected player, Bob, along with his files.
                 Players().HandleClick("Profiles_Delete");
             });
    bool warningWithTwo = true;
    WhenOpen(DeleteUserGui::kWindowId,
             [&]
             {
                 warningWithTwo = Deletion().IsWarning();
                 Deletion().HandleClick("DELETE_USER_OK");
             });
    bool bobFilesAfterDeletion = true;
    WhenOpen(PlayerSelectGui::kWindowId,
             [&]
             {
                 bobFilesAfterDeletion = HasAnyFileOf(1);
                 Players().HandleClick("Profiles_Delete");
             });
    bool warningWithOne = false;
    WhenOpen(DeleteUserGui::kWindowId,
             [&]
             {
                 warningWithOne = Deletion().IsWarning();
                 // With one player left the warning shows; its OK only closes it, so Anna and
                 // player 0's files remain.
                 Deletion().HandleClick("DELETE_USER_OK_WARNING");
             });
    // Closes the selection so the last step can wait for no window.
    WhenOpen(PlayerSelectGui::kWindowId, [&] { Players().HandleClick("Profiles_OK"); });
    When(kNone, [] {});
    Run();

    EXPECT_TRUE(firstRun) << "no player yet: the first-run layout";
    EXPECT_TRUE(normalLayout);
    EXPECT_EQ(refusal, "TYPENAME_WRONG_USER");
    EXPECT_EQ(hintAfterChange, "TYPENAME_HINT") << "the hint comes back once the name differs";
    EXPECT_EQ(hintOfBlanks, "TYPENAME_HINT");
    EXPECT_EQ(playersAfterBlanks, 1u) << "a name of blanks only is ignored";
    EXPECT_EQ(selectedAfterBob, 1);
    EXPECT_EQ(bobNumber, 1u);
    EXPECT_TRUE(bobHadFiles);
    EXPECT_EQ(listedInWindow, 2);
    EXPECT_FALSE(warningWithTwo);
    EXPECT_FALSE(bobFilesAfterDeletion) << "the deleted player's files are gone";
    EXPECT_TRUE(warningWithOne);
    EXPECT_EQ(Listed(), std::vector<std::u16string>{u"Anna"}) << "the warning's OK deletes nothing";
    EXPECT_TRUE(HasAnyFileOf(0));
}

TEST_F(PlayerDialogsTest, CancelRestoresTheCurrentPlayerAndANewPlayerNeverTakesAListedNumber)
{
    AtTheMenu(
        [&]
        {
            // Created in this order they take numbers 0, 1 and 2, as the file checks at the end
            // expect, and Cat, the last, is the current player.
            for (const char16_t* name : {u"Ann", u"Ben", u"Cat"})
            {
                mProfile.CreateUser(name);
            }
            mGame.Windows().Show(PlayerSelectGui::kWindowId);
        });
    // Selects in the list only; the next step reads the profile to see that the change reached it.
    WhenOpen(PlayerSelectGui::kWindowId, [&] { Players().GetList()->SetSelected(0); });
    std::int32_t movedTo = -1;
    WhenOpen(PlayerSelectGui::kWindowId,
             [&]
             {
                 movedTo = mProfile.GetSelectedIndex();
                 // Cancel must move the selection back to the current player, index 2, in both the
                 // list and the profile.
                 Players().HandleClick("Profiles_Cancel");
             });
    int listSelectionAfterCancel = -1;
    std::int32_t selectionAfterCancel = -1;
    When(kNone,
         [&]
         {
             listSelectionAfterCancel = Players().GetList()->GetSelectedIndex();
             selectionAfterCancel = mProfile.GetSelectedIndex();
             mGame.Windows().Show(PlayerSelectGui::kWindowId);
         });
    // Selects Ben, then deletes him through the plain question's OK.
    WhenOpen(PlayerSelectGui::kWindowId, [&] { Players().GetList()->SetSelected(1); });
    WhenOpen(PlayerSelectGui::kWindowId, [&] { Players().HandleClick("Profiles_Delete"); });
    WhenOpen(DeleteUserGui::kWindowId, [&] { Deletion().HandleClick("DELETE_USER_OK"); });
    std::int32_t selectedAfterDeletion = -1;
    WhenOpen(PlayerSelectGui::kWindowId,
             [&]
             {
                 // Index 1 of three items was removed, so index 1 now holds Cat, the last item,
                 // and stays selected.
                 selectedAfterDeletion = Players().GetList()->GetSelectedIndex();
                 Players().HandleClick("Profiles_Create");
             });
    WhenOpen(TypeNameGui::kWindowId,
             [&]
             {
                 // Numbers 0 and 2 remain with files and 1 is free, yet Dan is expected to get 3,
                 // above every number in use.
                 TypeName(u"Dan");
                 Names().Confirm();
             });
    When(kNone, [] {});
    Run();

    EXPECT_EQ(movedTo, 0) << "the list's selection reaches the profile";
    EXPECT_EQ(listSelectionAfterCancel, 2) << "Cancel selects the current player again";
    EXPECT_EQ(selectionAfterCancel, 2);
    EXPECT_EQ(selectedAfterDeletion, 1) << "the last item stays selected";
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Ann", u"Cat", u"Dan"}));
    ASSERT_EQ(mProfile.GetPlayers().size(), 3u);
    EXPECT_EQ(mProfile.GetPlayers()[2].number, 3u) << "a number above every one with files";
    EXPECT_FALSE(HasAnyFileOf(1));
    EXPECT_TRUE(HasAnyFileOf(2)) << "player 2's files stay";
    EXPECT_TRUE(HasAnyFileOf(3));
}

// The name window checks a name against the list the player selection shows, and lists the player it
// creates there, selected.
TEST_F(PlayerDialogsTest, TheNameWindowGoesByThePlayerSelectionsList)
{
    CopyStoredFixtures(); // Ann and Bob, in the profile
    AtTheMenu(
        [&]
        {
            // A name the selection lists and the profile does not.
            Players().GetList()->AddItem(u"Zed", 7);
            mGame.Windows().Show(TypeNameGui::kWindowId);
        });
    std::string refusal;
    WhenOpen(TypeNameGui::kWindowId,
             [&]
             {
                 // Zed is listed only in the selection's list, yet the name window refuses it.
                 TypeName(u"Zed");
                 Names().Confirm();
                 refusal = Hint();
             });
    WhenOpen(TypeNameGui::kWindowId,
             [&]
             {
                 // Cid is in neither list and is accepted.
                 TypeName(u"Cid");
                 Names().Confirm();
             });
    int cidAt = -1;
    int selected = -1;
    int count = 0;
    std::uint32_t cidValue = 99;
    When(kNone,
         [&]
         {
             // After the window closes, Cid is expected as item 1 of a two-item list, selected,
             // with value 3, the number the profile gave him.
             Korrin::GuiList& list = *Players().GetList();
             cidAt = list.FindItem(u"Cid");
             selected = list.GetSelectedIndex();
             count = list.GetCount();
             Korrin::GuiList::Item item;
             // GetItem returns false when it finds no item; 99 then stays and fails the check.
             cidValue = list.GetItem(cidAt, item) ? item.value : 99;
         });
    Run();
    EXPECT_EQ(refusal, "TYPENAME_WRONG_USER");
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cid"})) << "Zed was refused";
    EXPECT_EQ(cidAt, 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(selected, cidAt);
    EXPECT_EQ(cidValue, 3u) << "the number the profile gave";
}

// The deletion window, like the name window, counts the players the selection lists: one listed asks for
// the warning even while the profile holds two, and the list refilled from the profile asks the question.
TEST_F(PlayerDialogsTest, TheDeletionWindowGoesByThePlayerSelectionsList)
{
    CopyStoredFixtures(); // Ann and Bob, in the profile
    AtTheMenu(
        [&]
        {
            // Emptying the list and adding Ann alone makes the selection list one player while the
            // profile still holds Ann and Bob.
            Korrin::GuiList& list = *Players().GetList();
            while (list.GetCount() > 0)
            {
                list.RemoveItem(0);
            }
            list.AddItem(u"Ann", 0);
            mGame.Windows().Show(DeleteUserGui::kWindowId);
        });
    bool warningWithOneListed = false;
    WhenOpen(DeleteUserGui::kWindowId,
             [&]
             {
                 warningWithOneListed = Deletion().IsWarning();
                 // Cancel leads back to the player selection, which the next step expects to list
                 // both of the profile's players.
                 Deletion().HandleClick("DELETE_USER_CANCEL");
             });
    int listed = 0;
    WhenOpen(PlayerSelectGui::kWindowId,
             [&]
             {
                 listed = Players().GetList()->GetCount();
                 // With two listed, the deletion window asks the question instead of warning;
                 // cancelled again, it deletes no one.
                 Players().HandleClick("Profiles_Delete");
             });
    bool warningWithTwoListed = true;
    WhenOpen(DeleteUserGui::kWindowId,
             [&]
             {
                 warningWithTwoListed = Deletion().IsWarning();
                 Deletion().HandleClick("DELETE_USER_CANCEL");
             });
    WhenOpen(PlayerSelectGui::kWindowId, [&] { Players().HandleClick("Profiles_OK"); });
    When(kNone, [] {});
    Run();
    EXPECT_TRUE(warningWithOneListed);
    EXPECT_EQ(listed, 2);
    EXPECT_FALSE(warningWithTwoListed);
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Ann", u"Bob"})) << "cancelled twice: no one deleted";
}

} // namespace

// Without the player selection among the windows, the name window has no list to check a name against:
// it says so once while it stays open.
class NameWindowAloneTest : public TestSupport::SampleMediaTest
{
protected:
    // Declared before mNames, the manager and the locale objects are built before it and destroyed
    // after it.
    Korrin::GuiManager mWidgets;
    Korrin::LocaleManager mTexts;
    TypeNameGui mNames;
};

TEST_F(NameWindowAloneTest, WithoutThePlayerSelectionItReportsTheMissingWindowOnce)
{
    mTexts.Load("strings.xml");
    mNames.Init();
    mNames.SetActive(true);
    // Five updates are run so that a repeated report would show; exactly one is expected.
    for (int frame = 0; frame < 5; ++frame)
    {
        mNames.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(Reports(), std::vector<std::string>{"PlayerSelectGui access error: null gui."});
}

// The deletion question over a list of two players: it asks in its layout's own words, whichever player is
// selected, so that it draws alike for each.
class DeletionQuestionTest : public TestSupport::SampleMediaTest
{
protected:
    // Writes a user list by hand before loading it. The list holds a leading 32-bit value, the
    // next player number 3, the player count 2 and a signed 32-bit zero. Each player then has a
    // 16-bit length, the UTF-16 name and its number. Last comes a 64-bit sum of every byte written
    // before it.
    DeletionQuestionTest()
    {
        // A fresh folder, set as the save folder before the profile loads from it.
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        Platform::Folders::SetSaveFolder(mFolder.string());
        Korrin::BinaryWriter list;
        list.WriteU32(877);
        list.WriteU32(3); // the next player's number
        list.WriteU32(2);
        list.WriteI32(0);
        // A short and a long name, numbered 0 and 2, so the question is compared across names of
        // different length.
        for (const auto& [name, number] : {std::pair<std::u16string, std::uint32_t>{u"Ann", 0},
                                           std::pair<std::u16string, std::uint32_t>{u"Maximilian", 2}})
        {
            list.WriteU16(static_cast<std::uint16_t>(name.size()));
            list.WriteUtf16(name);
            list.WriteU32(number);
        }
        // The sum is taken over the bytes written so far, before the sum itself is appended, so it
        // covers the header and both entries.
        std::uint64_t sum = 0;
        for (const std::uint8_t byte : list.Bytes())
        {
            sum += byte;
        }
        list.WriteU64(sum);
        ProfileTestSupport::WriteBytes(mFolder / "Users.dat", list.Bytes());
        // LoadUserList runs only after Users.dat is written; the test asserts that it yields two
        // players.
        mTexts.Load("strings.xml");
        mProfile.LoadUserList(false);
    }
    // Unsets the save folder and deletes the temporary files so that later tests start without
    // them.
    ~DeletionQuestionTest() override
    {
        Platform::Folders::SetSaveFolder("");
        std::filesystem::remove_all(mFolder);
    }

    // Every piece the question draws, by where it landed.
    std::vector<std::string> DrawnQuestion(std::int32_t selected)
    {
        // The player is selected before the window is activated, so the window draws with this
        // player selected.
        mProfile.SetSelectedIndex(selected);
        mDeletion.SetActive(true);
        // Sixty updates of 1/60 s each, one second of frames, before drawing.
        for (int frame = 0; frame < 60; ++frame)
        {
            mDeletion.Update(1.0f / 60.0f); // slid in
        }
        std::vector<std::string> pieces;
        for (const TestSupport::DrawnPiece& piece :
             TestSupport::RecordDrawPass(mRender, {}, [&] { mDeletion.Draw(); }))
        {
            // Each piece becomes its picture followed by its left, top, right and bottom, so a
            // change of either picture or place makes the lists differ.
            pieces.push_back(piece.picture + " at " + std::to_string(piece.place.left) + ", " +
                             std::to_string(piece.place.top) + " to " + std::to_string(piece.place.right) +
                             ", " + std::to_string(piece.place.bottom));
        }
        return pieces;
    }

    // A default member initialiser, so the path is set before the constructor body uses it; the
    // process id keeps separate test processes out of each other's folder.
    const std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("wf_deletion_" + std::to_string(::getpid()));
    Korrin::GuiManager mWidgets;
    Korrin::LocaleManager mTexts;
    // Constructed before the body runs, but it loads the list only when the body calls
    // LoadUserList.
    Profile mProfile;
    DeleteUserGui mDeletion;
};

TEST_F(DeletionQuestionTest, TheQuestionIsTheLayoutsOwnWhicheverPlayerIsSelected)
{
    // Init runs once, and both drawings reuse the same window.
    mDeletion.Init();
    ASSERT_EQ(mProfile.GetPlayers().size(), 2u);
    const std::vector<std::string> first = DrawnQuestion(0);
    // With two players the window shows the plain question, not the warning.
    EXPECT_FALSE(mDeletion.IsWarning());
    EXPECT_FALSE(first.empty());
    // Selecting player 1 must draw the same pieces at the same places as player 0.
    EXPECT_EQ(DrawnQuestion(1), first);
}
