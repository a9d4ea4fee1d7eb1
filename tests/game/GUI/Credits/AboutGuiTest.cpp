/*
 * Checks how the credits window takes its content from Lua globals: the scroll range comes from
 * the objects area and the item list from the view data. Each case runs a chunk in a fresh script
 * and passes the three globals to ReadContent, so a global the chunk leaves out stands for a
 * window without that part.
 */
#include "game/GUI/Credits/AboutGui.h"

#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "game/GUI/Credits/SpriteItem.h"
#include "game/GUI/Credits/TextItem.h"

#include <gtest/gtest.h>

namespace
{

// The credits' content read from a script of globals as "AboutGui.lua" holds them.
void Read(AboutGui& window, const std::string& chunk)
{
    Korrin::LuaScript script;
    // A chunk that fails to run ends the helper here, before ReadContent; gtest's ASSERT returns
    // only from this function, so the test goes on with the window unread.
    ASSERT_EQ(luaL_dostring(script.GetState(), chunk.c_str()), 0);
    Korrin::LuaStackGuard guard(script.GetState());
    window.ReadContent(script.GetGlobal("AboutViewData"), script.GetGlobal("ViewClipArea"),
                       script.GetGlobal("ObjectsArea"));
}

} // namespace

TEST(AboutGuiTest, TheScrollRangeIsTheContentsHeightAndNothingForAnInvertedArea)
{
    const struct
    {
        const char* chunk;
        // The range is unsigned, so the inverted area must give 0; a plain subtraction of 720 from
        // 100 would wrap to a huge value.
        std::uint32_t range;
    } cases[] = {
        {"", 768},                                  // no areas: the whole screen
        {"ObjectsArea = {0, 100, 560, 720}", 620},  // its height
        {"ObjectsArea = {0, 720, 560, 100}", 0},    // bottom above top
        {"ObjectsArea = {0, 0, 560, 'tall'}", 768}, // not four numbers: the default stays
    };
    for (const auto& each : cases)
    {
        // Each case gets a fresh window, so no area read by an earlier chunk carries over.
        AboutGui window;
        Read(window, each.chunk);
        EXPECT_EQ(window.ScrollRange(), each.range) << each.chunk;
    }
}

TEST(AboutGuiTest, ItemsOfTheThreeKindsAreMadeInOrderAndOthersAreSkipped)
{
    AboutGui window;
    Read(window, "AboutViewData = {"
                 "  { Type = 'Text', Pos = {40, 180}, Data = { Caption = 'ABOUT_THANKS', TextArea = {0, 0, "
                 "480, 40} } },"
                 "  { Type = 'Video', Pos = {1, 1} },"
                 "  { Type = 'Sprite' },"
                 "  'not a table',"
                 "}"
                 "ViewClipArea = {256, 204, 768, 512}");
    // Four entries go in and two items come out, because the 'Video' type and the bare string make
    // nothing.
    ASSERT_EQ(window.GetItems().size(), 2u);
    const auto* text = dynamic_cast<const TextItem*>(window.GetItems()[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->position.y, 180.0f);
    EXPECT_FLOAT_EQ(text->area.right, 480.0f) << "the text keeps its own area";
    const auto* sprite = dynamic_cast<const SpriteItem*>(window.GetItems()[1].get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->position.x, 0.0f) << "without \"Pos\" at the window's anchor";
    EXPECT_EQ(sprite->sprite, nullptr) << "without \"Data\" nothing to draw";
    EXPECT_FLOAT_EQ(window.GetViewClipArea().bottom, 512.0f);
}
