#include "engine/Script/LocaleManager.h"

#include "engine/File/FileSysManager.h"
#include "tests/engine/LogCapture.h"
#include "tests/support/ReportRecorder.h"

#include <gtest/gtest.h>

using Korrin::LocaleManager;
using TestSupport::ReportRecorder;

namespace
{

class LocaleManagerTest : public testing::Test
{
protected:
    void SetUp() override { ReportRecorder::Clear(); }

    std::u16string Text(const std::string& name) const
    {
        return std::u16string(mTexts.getStringByNameAsUtf16(name));
    }

    TestSupport::LogCapture mLog;
    Korrin::FileSysManager mFiles{WF_FIXTURES_DIR "/locale"};
    LocaleManager mTexts;
};

} // namespace

TEST_F(LocaleManagerTest, ReadsEntriesWithTheLaterOfTwoNamesWinning)
{
    mTexts.Load("strings.xml");
    struct Case
    {
        const char* name;
        std::u16string expected;
    };
    const Case cases[] = {
        {"CONTINUE_OK", u"Continue"},
        {"Greeting", u"Good day"},
        {"Quoted", u"Buy <3 & sell"},
        {"Untranslated", u""},
        {"Blank", u""},
    };
    for (const Case& each : cases)
    {
        EXPECT_EQ(Text(each.name), each.expected) << each.name;
    }
    EXPECT_EQ(mTexts.GetCount(), 6u);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(LocaleManagerTest, CodePointsOutsideTheBasicPlaneBecomeSurrogatePairs)
{
    mTexts.Load("strings.xml");
    const std::u16string text = Text("Symbols");
    EXPECT_EQ(text, u"Clef \U0001D11E and \u043A\u043B\u044E\u0447 & \u00E9");
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(text[5], 0xD834);
    EXPECT_EQ(text[6], 0xDD1E);
}

// A missing name is a fault of the table: the first asks, the later ones of the same table are logged
// only, and a name looked up again (a caption drawn each frame) says nothing more.
TEST_F(LocaleManagerTest, NamesMatchExactlyAndAMissingOneIsTheTablesFaultReportedOnce)
{
    mTexts.Load("strings.xml");
    for (const char* name : {"continue_ok", "CONTINUE_OK ", "Greeting\t", "continue_ok"})
    {
        EXPECT_EQ(Text(name), u"") << name;
    }
    ASSERT_EQ(ReportRecorder::Boxes().size(), 1u);
    EXPECT_EQ(ReportRecorder::LastDescription(), "Don't find getStringByNameAsUtf16: continue_ok");
    EXPECT_EQ(ReportRecorder::Breaks(), 1);
    const std::string log = mLog.Text();
    // The report names no file: the lines around it do.
    EXPECT_NE(log.find("LocaleManager: strings.xml: no text named \"continue_ok\"\n"), std::string::npos)
        << log;
    EXPECT_NE(
        log.find("Report (of the damaged file strings.xml): Don't find getStringByNameAsUtf16: continue_ok"),
        std::string::npos)
        << log;
    // A name's tab is shown as one, as every control character in a log line.
    EXPECT_NE(log.find("Report (not asked again, its file strings.xml is damaged): Don't find "
                       "getStringByNameAsUtf16: Greeting\\t"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("no text named \"continue_ok\""), log.rfind("no text named \"continue_ok\""))
        << "looked up again, logged once\n"
        << log;
}

// Entries whose name tag is missing (renamed) make a damaged table: asked once when it loads, and the
// texts it then lacks are logged only.
TEST_F(LocaleManagerTest, EntriesWithoutANameAskOnceForTheirTable)
{
    mTexts.Load("unnamed.xml");
    EXPECT_EQ(mTexts.GetCount(), 1u);
    EXPECT_EQ(Text("Kept"), u"Kept");
    for (const char* name : {"Greeting", "Farewell", "Greeting"})
    {
        EXPECT_EQ(Text(name), u"") << name;
    }
    ASSERT_EQ(ReportRecorder::Boxes().size(), 1u);
    EXPECT_EQ(ReportRecorder::LastDescription(),
              "Damaged text table: unnamed.xml: 2 entries have no name <text>");
    EXPECT_NE(mLog.Text().find("Report (not asked again, its file unnamed.xml is damaged): Don't find "
                               "getStringByNameAsUtf16: Farewell"),
              std::string::npos)
        << mLog.Text();
}

TEST_F(LocaleManagerTest, AMissingNameIsLoggedWithTheTablesSearched)
{
    EXPECT_EQ(Text("Greeting"), u"");
    EXPECT_NE(mLog.Text().find("no text table is loaded, so there is no text named \"Greeting\""),
              std::string::npos)
        << mLog.Text();
    mTexts.Load("strings.xml");
    mTexts.Load("later.xml");
    EXPECT_EQ(Text("Absent"), u"");
    EXPECT_NE(mLog.Text().find("LocaleManager: strings.xml, later.xml: no text named \"Absent\""),
              std::string::npos)
        << mLog.Text();
}

TEST_F(LocaleManagerTest, LookupsHandOutTheConvertedTextWithoutCopyingIt)
{
    mTexts.Load("strings.xml");
    const std::u16string_view first = mTexts.getStringByNameAsUtf16("Greeting");
    const std::u16string_view second = mTexts.getStringByNameAsUtf16("Greeting");
    EXPECT_EQ(first, u"Good day");
    EXPECT_EQ(first.data(), second.data()) << "converted once, when the table loaded";
}

TEST_F(LocaleManagerTest, AnEmptyNameGivesAnEmptyTextWithoutAReport)
{
    EXPECT_EQ(Text(""), u"");
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

// Invalid UTF-8 is a fault of the table: asked for the first text, logged for the next.
TEST_F(LocaleManagerTest, InvalidUtf8IsReportedOnceForItsTableAndGivesAnEmptyText)
{
    mTexts.Load("invalid_utf8.xml");
    for (const char* name : {"Broken", "Lone", "Broken"})
    {
        EXPECT_EQ(Text(name), u"") << name;
    }
    ASSERT_EQ(ReportRecorder::Boxes().size(), 1u);
    EXPECT_EQ(ReportRecorder::LastDescription(), "No utf8");
    for (const char* name : {"Broken", "Lone"})
    {
        EXPECT_NE(mLog.Text().find(std::string("LocaleManager: invalid_utf8.xml: the text named \"") + name +
                                   "\" is not valid UTF-8"),
                  std::string::npos)
            << mLog.Text();
    }
    EXPECT_NE(mLog.Text().find("Report (not asked again, its file invalid_utf8.xml is damaged): No utf8"),
              std::string::npos)
        << mLog.Text();
}

TEST_F(LocaleManagerTest, LaterLoadsAddToTheTable)
{
    mTexts.Load("strings.xml");
    mTexts.Load("later.xml");
    EXPECT_EQ(Text("Greeting"), u"Welcome back");
    EXPECT_EQ(Text("Farewell"), u"Goodbye");
    EXPECT_EQ(Text("CONTINUE_OK"), u"Continue");
}

// Both are damaged data and ask at once, before any text is looked for.
TEST_F(LocaleManagerTest, AMissingOrMalformedFileAsksAndAddsNothing)
{
    mTexts.Load("absent.xml");
    EXPECT_EQ(ReportRecorder::LastDescription(), "File not load: absent.xml");

    ReportRecorder::Clear();
    mTexts.Load("malformed.xml");
    EXPECT_EQ(mTexts.GetCount(), 0u);
    EXPECT_EQ(ReportRecorder::Boxes().size(), 1u);
    EXPECT_EQ(ReportRecorder::LastDescription().rfind("Damaged text table: malformed.xml: ", 0), 0u);
    EXPECT_NE(mLog.Text().find("LocaleManager::Load malformed.xml: "), std::string::npos);
}

// The getter's report keeps the sound manager's text; its source tells which getter it came from.
TEST(LocaleManager, TheGetterReportsWhenThereIsNoManager)
{
    ReportRecorder::Clear();
    EXPECT_EQ(LocaleManager::GetInstance(), nullptr);
    EXPECT_EQ(ReportRecorder::LastDescription(), "SoundManager::mSingleton==NULL");
    ASSERT_FALSE(ReportRecorder::Boxes().empty());
    EXPECT_NE(ReportRecorder::Boxes().back().text.find("Source\\Script\\locale_manager"), std::string::npos);
}
