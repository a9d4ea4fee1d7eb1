/*
 * Tests NamedObjectContainer by filling it with Member objects that write each call they receive
 * into a shared journal, so a test can read which objects were initialised, updated, drawn or
 * deleted, and in what order. Each test adds objects under names, drives the container through
 * Add, Find, Remove, Replace, UpdateAll and DrawAll, then compares the journal with the expected
 * sequence. ReportRecorder is cleared first where a test checks the reports the container raises,
 * such as one about a name already taken.
 */
#include "game/Util/NamedObjectContainer.h"

#include "game/Util/Blank.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// A member that writes what happens to it into a shared journal.
class Member : public Blank
{
public:
    Member(std::string name, std::vector<std::string>& journal, bool refuses = false)
        : mName(std::move(name)), mJournal(journal), mRefuses(refuses)
    {
    }
    // Journalling the deletion lets a test count how often, and whether, the container deletes
    // each object.
    ~Member() override { mJournal.push_back("~" + mName); }
    void Init() override { mJournal.push_back("init " + mName); }
    void Reset() override { mJournal.push_back("reset " + mName); }
    bool Update(float) override
    {
        mJournal.push_back("update " + mName);
        // A member built with refuses set makes UpdateAll return false, and no member after it is
        // updated.
        return !mRefuses;
    }
    void Draw() override { mJournal.push_back("draw " + mName); }

private:
    std::string mName;
    std::vector<std::string>& mJournal;
    bool mRefuses;
};

TEST(NamedObjectContainer, ASecondObjectUnderAKnownNameJoinsTheListsButNotTheMap)
{
    // Clearing first means LastDescription and Boxes reflect only the reports raised in this test.
    TestSupport::ReportRecorder::Clear();
    std::vector<std::string> journal;
    {
        NamedObjectContainer container;
        auto* first = new Member("a", journal);
        auto* second = new Member("b", journal);
        container.Add("x", first, true);
        container.Add("x", second, true);
        EXPECT_EQ(container.Find("x"), first);
        EXPECT_EQ(container.Count(), 2u);
        container.DrawAll();
        EXPECT_EQ(journal, (std::vector<std::string>{"draw a", "draw b"}));
        container.Remove(second); // not in the map: taken out, not deleted
        EXPECT_EQ(container.Count(), 1u);
        delete second;
        // Clearing here keeps "~b" out, so the check after the scope sees only what the
        // container's destructor deleted.
        journal.clear();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"~a"}));
    EXPECT_EQ(TestSupport::ReportRecorder::LastDescription(),
              "NamedObjectContainer::Add: the name 'x' is already taken");
}

TEST(NamedObjectContainer, AnObjectUnderATakenNameIsStillDeletedWithTheContainer)
{
    TestSupport::ReportRecorder::Clear();
    std::vector<std::string> journal;
    {
        NamedObjectContainer container;
        auto* shared = new Member("s", journal);
        container.Add("one", new Member("a", journal), false);
        container.Add("one", new Member("b", journal), false);
        // The same object under two names, and again under its own name: deleted once.
        container.Add("two", shared, false);
        container.Add("three", shared, false);
        container.Add("two", shared, false);
        EXPECT_EQ(container.Count(), 5u);
    }
    // Sorting drops the deletion order, so the check covers only which objects were deleted and
    // that each was deleted once.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"~a", "~b", "~s"}));
    EXPECT_EQ(TestSupport::ReportRecorder::Boxes().size(), 1u) << "only the second object under a taken name";
}

TEST(NamedObjectContainer, UpdatesStopAtTheFirstRefusalAndInactiveMembersAreSkipped)
{
    std::vector<std::string> journal;
    NamedObjectContainer container;
    auto* sleeping = new Member("sleeping", journal);
    container.Add("sleeping", sleeping, true);
    container.Add("refusing", new Member("refusing", journal, true), true);
    container.Add("late", new Member("late", journal), true);
    // The inactive member is neither updated nor drawn, as the journal check shows; the refusal
    // from "refusing" also keeps "late" from being updated.
    sleeping->SetActive(false);
    sleeping->CountDraw();

    EXPECT_FALSE(container.UpdateAll(0.1f));
    container.DrawAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"update refusing", "draw refusing", "draw late"}));
    EXPECT_EQ(sleeping->GetDrawCount(), 1) << "an inactive member's draw count is not cleared";
}

TEST(NamedObjectContainer, DrawCountTellsEachPassOfAMemberDrawnTwice)
{
    std::vector<std::string> journal;
    NamedObjectContainer container;
    auto* field = new Member("field", journal);
    container.Add("field", field, true);
    // The member is now listed twice for drawing; its count reads 2 after each DrawAll, not 4, so
    // the count restarts every pass.
    container.AddToDraw(field);
    container.DrawAll();
    EXPECT_EQ(field->GetDrawCount(), 2);
    container.DrawAll();
    EXPECT_EQ(field->GetDrawCount(), 2);
}

TEST(NamedObjectContainer, ReplaceHandsTheOldObjectBackAndRemoveByNameDeletes)
{
    std::vector<std::string> journal;
    NamedObjectContainer container;
    auto* old = new Member("old", journal);
    container.Add("screen", old, true);
    // Replace does not delete the old object: no "~old" appears in the journal, and the test
    // deletes it itself.
    container.Replace("screen", new Member("new", journal));
    container.UpdateAll(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update new"}));
    delete old;
    container.RemoveByName("screen");
    EXPECT_EQ(container.Count(), 0u);
    EXPECT_EQ(journal.back(), "~new");
    // With the container empty, an index past its end yields nullptr.
    EXPECT_EQ(container.GetByIndex(0), nullptr);
}

} // namespace
