#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Rect.h"
#include "game/Game/Education.h"
#include "game/Util/HintManager.h"
#include "tests/game/SampleMedia.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TestSupport::ReportRecorder;

namespace
{

// The panel's, hints' and tutorials' sample data names only pictures, fonts, captions and hints that
// exist.
class PanelSampleDataTest : public TestSupport::SampleMediaTest
{
protected:
    PanelSampleDataTest() { mTexts.Load("strings.xml"); }

    bool Exists(const std::string& name)
    {
        Korrin::FileData data;
        return mFiles.FindFileData(name, data);
    }

    // Every picture, font and caption named by a table of the file, at any depth.
    void CheckFile(const std::string& file)
    {
        mChecked = 0;
        Korrin::LuaScript script;
        ASSERT_EQ(script.LoadFile(file, Korrin::LuaScript::IfMissing::Report),
                  Korrin::LuaScript::LoadResult::Ran)
            << file;
        Korrin::LuaStackGuard guard(script.GetState());
        std::function<void(const LuaValue&, int)> check = [&](const LuaValue& table, int depth)
        {
            for (const char* key : {"Image", "Font"})
            {
                if (const LuaValue value = table.GetField(key); value.IsString())
                {
                    EXPECT_TRUE(Exists(value.ToString())) << file << ": " << value.ToString();
                }
            }
            // An empty caption names no text: the code writes the button's words (a price) itself.
            if (const LuaValue caption = table.GetField("Caption");
                caption.IsString() && !caption.ToString().empty())
            {
                ++mChecked;
                EXPECT_FALSE(mTexts.getStringByNameAsUtf16(caption.ToString()).empty())
                    << file << ": " << caption.ToString();
            }
            if (depth < 6)
            {
                table.ForEachEntry(
                    [&](const LuaValue& /*key*/, const LuaValue& value)
                    {
                        if (value.IsTable())
                        {
                            check(value, depth + 1);
                        }
                    });
            }
        };
        lua_pushvalue(script.GetState(), LUA_GLOBALSINDEX);
        check(LuaValue(script.GetState(), -1), 0);
        EXPECT_GT(mChecked, 0) << file;
    }

    void CheckPictures(const std::string& file, const char* table)
    {
        Korrin::LuaScript script;
        ASSERT_EQ(script.LoadFile(file, Korrin::LuaScript::IfMissing::Report),
                  Korrin::LuaScript::LoadResult::Ran);
        Korrin::LuaStackGuard guard(script.GetState());
        const LuaValue image = script.GetGlobal(table).GetField("Image");
        EXPECT_TRUE(image.IsString() && Exists(image.ToString())) << file << ": " << table;
    }

    Korrin::LocaleManager mTexts;
    int mChecked = 0;
};

} // namespace

TEST_F(PanelSampleDataTest, LayoutsAndScriptsNameWhatExists)
{
    for (const char* file : {"Panel.gui", "GameHint.lua", "CharacterHint.lua", "MapHint.lua"})
    {
        CheckFile(file);
    }
    CheckPictures("MapShop.lua", "icons");
    CheckPictures("shop.lua", "MoneyAnimatedSprite");
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
}

// The panel draws these by frame: a sprite without frames would draw nothing at all (the met goal's tick
// once did).
TEST_F(PanelSampleDataTest, ThePicturesThePanelDrawsByFrameHaveFrames)
{
    for (const char* name : {"TaskTableObjList", "CheckSprite", "ClosingRod", "Medal", "UpgradeDots"})
    {
        Korrin::AnimatedSprite* sprite = mSprites.LoadAnimatedSprite(name, "Panel.gui");
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->GetFrameCount(), 0u) << name;
    }
}

TEST_F(PanelSampleDataTest, EveryTutorialTipNamesAHint)
{
    HintManager hints;
    hints.Load();
    EXPECT_EQ(hints.GetCharacterNames().size(), 4u);
    for (const char* file : {"Education1.lua", "Education2.lua", "Education3.lua"})
    {
        Education tutorial(file);
        tutorial.Init();
        EXPECT_FALSE(tutorial.GetGroups().empty()) << file;
        for (const auto& [number, group] : tutorial.GetGroups())
        {
            for (const Education::TipEvent& tip : group.events)
            {
                EXPECT_NE(hints.GetByName(tip.hintName), nullptr) << file << ": " << tip.hintName;
            }
        }
    }
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
}

// A click on the field may go to a worker walking in front of the object meant (the one first in the
// field's order takes it), so the worker's page opens where another page was expected: the next click,
// aimed at that page's button, must not dismiss the worker. And the picture the panel draws over every
// page at its left hides whatever button lies under it (once a worker's price and picture).
TEST_F(PanelSampleDataTest, NoOtherPagesButtonLiesUnderAWorkersDismissButtonNorAnyUnderThePagesPicture)
{
    struct Button
    {
        std::string page;
        std::string name;
        float left, top, right, bottom;
    };
    Korrin::LuaScript script;
    ASSERT_EQ(script.LoadFile("Panel.gui", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    std::vector<Button> buttons;
    for (const char* page :
         {"PanelGarden", "PanelWaterwell", "PanelBuilding", "PanelStorehouse", "PanelShop", "PanelShopStore",
          "PanelRope", "PanelGardener", "PanelWorker", "PanelBuyTableBuilding", "PanelBuyTableRope"})
    {
        const LuaValue table = script.GetGlobal(page);
        ASSERT_TRUE(table.IsTable()) << page;
        table.ForEachElement(
            [&](int /*position*/, const LuaValue& element)
            {
                if (!element.IsTable() || element.GetField("Type").ToString() != "button")
                {
                    return;
                }
                float x = 0.0f, y = 0.0f, left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
                ASSERT_TRUE(element.GetField("Pos").GetFloat2(x, y)) << page;
                ASSERT_TRUE(element.GetField("Normal").GetFloat4(left, top, right, bottom)) << page;
                buttons.push_back(
                    {page, element.GetField("Name").ToString(), x, y, x + right - left, y + bottom - top});
            });
    }
    int dismissButtons = 0;
    for (const Button& dismiss : buttons)
    {
        if (dismiss.name != "CHAR_SALE")
        {
            continue;
        }
        ++dismissButtons;
        for (const Button& other : buttons)
        {
            const bool overlap = other.left < dismiss.right && dismiss.left < other.right &&
                                 other.top < dismiss.bottom && dismiss.top < other.bottom;
            EXPECT_FALSE(other.page != dismiss.page && other.name != dismiss.name && overlap)
                << dismiss.page << "'s dismiss button covers " << other.page << "'s " << other.name;
        }
    }
    EXPECT_EQ(dismissButtons, 2) << "the gardener's page and the errand worker's page";

    // The page's picture: a frame of the map shop's icons, drawn at (42, 684) on the screen, that is 9
    // pixels below the top of the page (at 675).
    Korrin::LuaScript shop;
    ASSERT_EQ(shop.LoadFile("MapShop.lua", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard shopGuard(shop.GetState());
    float frameLeft = 0.0f, frameTop = 0.0f, frameRight = 0.0f, frameBottom = 0.0f;
    ASSERT_TRUE(
        shop.GetGlobal("icons").GetField("SrcRect").GetFloat4(frameLeft, frameTop, frameRight, frameBottom));
    const Button picture{
        "", "picture", 42.0f, 9.0f, 42.0f + frameRight - frameLeft, 9.0f + frameBottom - frameTop};
    for (const Button& button : buttons)
    {
        const bool overlap = picture.left < button.right && button.left < picture.right &&
                             picture.top < button.bottom && button.top < picture.bottom;
        EXPECT_FALSE(overlap) << "the page's picture covers " << button.page << "'s " << button.name;
    }
}

namespace
{

// A text of the strings in lower case, as plain letters (the sample strings are ASCII).
std::string LowerText(std::u16string_view text)
{
    std::string lower;
    for (const char16_t letter : text)
    {
        lower += static_cast<char>(letter < 128 ? std::tolower(static_cast<int>(letter)) : '?');
    }
    return lower;
}

// The first word of a text after an article: the name the text gives a thing.
std::string NameIn(const std::string& text)
{
    std::size_t from = 0;
    for (const char* article : {"a ", "an ", "the "})
    {
        if (text.rfind(article, 0) == 0)
        {
            from = std::string(article).size();
        }
    }
    std::size_t to = from;
    while (to < text.size() && std::isalpha(static_cast<unsigned char>(text[to])) != 0)
    {
        ++to;
    }
    return text.substr(from, to - from);
}

} // namespace

// The rope's page names each kind of link (a rope, both ladders, a teleport link) as its hover does,
// and the hover of the sign where a rope is bought calls it what the player sees, a sign.
TEST_F(PanelSampleDataTest, TheRopesHoverAndPageCallEachKindOneNameAndItsSignASign)
{
    Korrin::LuaScript panel;
    ASSERT_EQ(panel.LoadFile("Panel.gui", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(panel.GetState());
    // The page's three names by the rope's level: the rope, the stairs twice (both ladders), the teleport.
    const std::string pageNames[] = {
        panel.GetGlobal("RopeNameText").ToString(), panel.GetGlobal("StairsNameText").ToString(),
        panel.GetGlobal("StairsNameText").ToString(), panel.GetGlobal("TeleportNameText").ToString()};
    for (int level = 0; level < 4; ++level)
    {
        const std::string page = LowerText(mTexts.getStringByNameAsUtf16(pageNames[level]));
        const std::string hover =
            LowerText(mTexts.getStringByNameAsUtf16("HINT_ROPE" + std::to_string(level + 1)));
        ASSERT_FALSE(NameIn(page).empty()) << level;
        EXPECT_EQ(NameIn(hover), NameIn(page))
            << "level " << level << ": \"" << hover << "\" / \"" << page << "\"";
    }
    const std::string sign = LowerText(mTexts.getStringByNameAsUtf16("HINT_BUY_ROPE"));
    EXPECT_NE(sign.find("sign"), std::string::npos) << sign;
    EXPECT_EQ(sign.find("table"), std::string::npos) << sign;
}

// A worker's dismiss button shows only a figure: beside it, on its row, a note says the figure is money
// paid back (the dismissal adds half the hire price to the level's money).
TEST_F(PanelSampleDataTest, EachDismissButtonHasANoteBesideItSayingItPaysBack)
{
    Korrin::LuaScript script;
    ASSERT_EQ(script.LoadFile("Panel.gui", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    for (const char* page : {"PanelGardener", "PanelWorker"})
    {
        float left = 0.0f, top = 0.0f, bottom = 0.0f;
        std::vector<std::pair<Korrin::Rect, std::string>> texts;
        script.GetGlobal(page).ForEachElement(
            [&](int /*position*/, const LuaValue& element)
            {
                if (!element.IsTable())
                {
                    return;
                }
                const std::string type = element.GetField("Type").ToString();
                if (type == "button" && element.GetField("Name").ToString() == "CHAR_SALE")
                {
                    float x = 0.0f, y = 0.0f, l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
                    element.GetField("Pos").GetFloat2(x, y);
                    element.GetField("Normal").GetFloat4(l, t, r, b);
                    left = x;
                    top = y;
                    bottom = y + b - t;
                }
                Korrin::Rect area;
                if (type == "text" && element.GetField("TextArea").GetRect(area))
                {
                    texts.emplace_back(area, element.GetField("Caption").ToString());
                }
            });
        ASSERT_GT(bottom, top) << page << " has no dismiss button";
        int notes = 0;
        for (const auto& [area, caption] : texts)
        {
            if (area.right <= left && area.right >= left - 16.0f && area.top < bottom && top < area.bottom)
            {
                ++notes;
                EXPECT_NE(LowerText(mTexts.getStringByNameAsUtf16(caption)).find("pays back"),
                          std::string::npos)
                    << page << ": " << caption;
            }
        }
        EXPECT_EQ(notes, 1) << page;
    }
}
