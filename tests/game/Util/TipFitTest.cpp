#include "engine/Gui/Font.h"
#include "engine/Gui/Text.h"
#include "engine/Render/Sprite.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Map/MapShopGui.h"
#include "game/Pers/PersRunThief.h"
#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "tests/game/SampleMedia.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The brown rim of the hint window picture: text drawn on it, or past it, reads as cut off.
constexpr float kRim = 3.0f;

// Every text of every hint the game shows, laid out with the font exactly as the hint draws it, stays
// inside its bubble: no line above the top rim, none below the bottom one, no word on a side rim.
class TipFitTest : public TestSupport::SampleMediaTest
{
protected:
    TipFitTest()
    {
        mTexts.Load("strings.xml");
        mHints.Load();
    }

    // The names of a hint script's "HintList".
    static std::vector<std::string> HintNames(const std::string& file)
    {
        std::vector<std::string> names;
        Korrin::LuaScript script;
        if (script.LoadFile(file, Korrin::LuaScript::IfMissing::Report) != Korrin::LuaScript::LoadResult::Ran)
        {
            return names;
        }
        Korrin::LuaStackGuard guard(script.GetState());
        script.GetGlobal("HintList")
            .ForEachEntry([&](const LuaValue& /*key*/, const LuaValue& value)
                          { names.push_back(value.ToString()); });
        return names;
    }

    // The bubble the text is read on, from the window's place: the frame's edges and centre, drawn at the
    // window; or, for a window that draws no frame of its own (a one-line hint whose line is a picture),
    // its pictures.
    static Korrin::Rect Bubble(const Hint& hint)
    {
        if (hint.GetPiece(Hint::kCentre).Width() > 0.0f || hint.GetImages().empty())
        {
            return {0.0f, 0.0f, static_cast<float>(hint.GetWidth()), static_cast<float>(hint.GetHeight())};
        }
        Korrin::Rect bubble{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& [name, image] : hint.GetImages())
        {
            if (image == nullptr)
            {
                continue;
            }
            const Korrin::Vector2 place = image->GetPosition();
            const Korrin::Rect source = image->GetSrcRect();
            bubble.left = std::min(bubble.left, place.x);
            bubble.top = std::min(bubble.top, place.y);
            bubble.right = std::max(bubble.right, place.x + source.Width());
            bubble.bottom = std::max(bubble.bottom, place.y + source.Height());
        }
        return bubble;
    }

    // The first glyph box of the caption laid out in the hint's window that leaves the window's inside;
    // empty when every glyph stays in.
    static std::string Overflow(const Hint& hint, Korrin::Text& text, const std::u16string& caption)
    {
        Korrin::Font::Placements placements;
        text.mFont->LayoutWrapped(text.mTextArea, caption, text.mScaleX, text.mScaleY, text.mFlags,
                                  text.mRatioX, text.mRatioY, placements);
        const Korrin::Rect bubble = Bubble(hint);
        const float frameX = bubble.left;
        const float frameY = bubble.top;
        const float right = bubble.right - kRim;
        const float bottom = bubble.bottom - kRim;
        for (const Korrin::Font::GlyphPlacement& glyph : placements)
        {
            const float x = static_cast<float>(glyph.x);
            const float y = static_cast<float>(glyph.y);
            if (x < frameX + kRim || y < frameY + kRim || x + glyph.width > right ||
                y + glyph.height > bottom)
            {
                return "a glyph at (" + std::to_string(glyph.x) + ", " + std::to_string(glyph.y) + ") size " +
                       std::to_string(static_cast<int>(glyph.width)) + " x " +
                       std::to_string(static_cast<int>(glyph.height)) + " in a window of " +
                       std::to_string(hint.GetWidth()) + " x " + std::to_string(hint.GetHeight());
            }
        }
        return "";
    }

    // The first glyph of the caption that leaves the text's own area (a title must keep to its row, clear
    // of the pictures beside and below it); empty when every glyph stays in.
    static std::string OutsideArea(Korrin::Text& text, const std::u16string& caption)
    {
        Korrin::Font::Placements placements;
        text.mFont->LayoutWrapped(text.mTextArea, caption, text.mScaleX, text.mScaleY, text.mFlags,
                                  text.mRatioX, text.mRatioY, placements);
        const Korrin::Rect& area = text.mTextArea;
        for (const Korrin::Font::GlyphPlacement& glyph : placements)
        {
            const float x = static_cast<float>(glyph.x);
            const float y = static_cast<float>(glyph.y);
            if (x < area.left || y < area.top || x + glyph.width > area.right ||
                y + glyph.height > area.bottom)
            {
                return "a glyph at (" + std::to_string(glyph.x) + ", " + std::to_string(glyph.y) +
                       ") outside its area";
            }
        }
        return "";
    }

    // The caption in lower case; its letters are plain ASCII here.
    static std::string Lowered(const std::u16string& caption)
    {
        std::string lowered;
        for (const char16_t unit : caption)
        {
            lowered += unit < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(unit))) : '?';
        }
        return lowered;
    }

    // What the hint of that name says, lowered, a line per text; each text is checked to keep to its own
    // rows and to the window.
    std::string HintSays(const std::string& name)
    {
        HintManager::HintRecord* record = mHints.GetByName(name);
        if (record == nullptr || record->hint == nullptr)
        {
            ADD_FAILURE() << "no hint " << name;
            return "";
        }
        std::string said;
        for (const auto& [item, text] : record->hint->GetTexts())
        {
            const std::u16string caption{mTexts.getStringByNameAsUtf16(text->GetCaptionName())};
            if (text->mFont == nullptr)
            {
                ADD_FAILURE() << name << ": no font";
                continue;
            }
            EXPECT_FALSE(caption.empty()) << name << ": " << text->GetCaptionName();
            EXPECT_EQ(OutsideArea(*text, caption), "") << name << " (" << text->GetCaptionName() << ")";
            EXPECT_EQ(Overflow(*record->hint, *text, caption), "")
                << name << " (" << text->GetCaptionName() << ")";
            said += Lowered(caption) + "\n";
        }
        return said;
    }

    Korrin::LocaleManager mTexts;
    HintManager mHints;
};

} // namespace

TEST_F(TipFitTest, EveryHintTextStaysInsideItsBubble)
{
    int checked = 0;
    for (const char* file : {"GameHint.lua", "CharacterHint.lua", "MapHint.lua"})
    {
        const std::vector<std::string> names = HintNames(file);
        EXPECT_FALSE(names.empty()) << file;
        for (const std::string& name : names)
        {
            HintManager::HintRecord* record = mHints.GetByName(name);
            ASSERT_TRUE(record != nullptr && record->hint != nullptr) << name;
            for (const auto& [item, text] : record->hint->GetTexts())
            {
                const std::u16string caption{mTexts.getStringByNameAsUtf16(text->GetCaptionName())};
                if (text->GetCaptionName().empty())
                {
                    continue; // filled in when shown (the map's level number, best time...)
                }
                ASSERT_NE(text->mFont, nullptr) << name;
                EXPECT_FALSE(caption.empty()) << name << ": " << text->GetCaptionName();
                EXPECT_EQ(Overflow(*record->hint, *text, caption), "")
                    << file << ": " << name << " (" << text->GetCaptionName() << ")";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// The map's level hints name the goods a level needs in their "stuffname" rows: the longest title must
// fit a row as well.
TEST_F(TipFitTest, EveryGoodsTitleFitsTheMapHintsRows)
{
    Korrin::LuaScript script;
    ASSERT_EQ(script.LoadFile("MapHint.lua", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    std::vector<std::string> titles;
    {
        Korrin::LuaStackGuard guard(script.GetState());
        script.GetGlobal("mapHintTitles")
            .ForEachEntry([&](const LuaValue& /*key*/, const LuaValue& value)
                          { titles.push_back(value.ToString()); });
    }
    ASSERT_FALSE(titles.empty());
    for (int goods = 1; goods <= 4; ++goods)
    {
        for (const char* kind : {"BuyStuffMapHint", "BuyStuffMapHintCross"})
        {
            const std::string name = kind + std::to_string(goods);
            HintManager::HintRecord* record = mHints.GetByName(name);
            ASSERT_TRUE(record != nullptr && record->hint != nullptr) << name;
            for (int row = 1; row <= goods; ++row)
            {
                const auto found = record->hint->GetTexts().find("stuffname" + std::to_string(row));
                ASSERT_NE(found, record->hint->GetTexts().end()) << name << " row " << row;
                for (const std::string& title : titles)
                {
                    const std::u16string caption{mTexts.getStringByNameAsUtf16(title)};
                    EXPECT_EQ(Overflow(*record->hint, *found->second, caption), "") << name << ": " << title;
                    EXPECT_EQ(OutsideArea(*found->second, caption), "") << name << ": " << title;
                }
            }
        }
    }
}

// The map shop's rope card, once the rope is bought, tells what its next purchase does: which link a rope
// on the field may then become (the card's caption names the same links), in the text's own rows.
TEST_F(TipFitTest, TheRopeCardsUpgradeHintsNameTheLinkEachPurchaseBrings)
{
    const char* const links[] = {"GOODS_ROPE_LADDER", "GOODS_WOODEN_LADDER", "GOODS_TELEPORT"};
    for (int points = 1; points <= 3; ++points)
    {
        const std::string name = "RopeUpgradeHint" + std::to_string(points);
        const std::string said = HintSays(name);
        const std::string link = Lowered(std::u16string{mTexts.getStringByNameAsUtf16(links[points - 1])});
        ASSERT_FALSE(link.empty()) << links[points - 1];
        EXPECT_NE(said.find(link), std::string::npos) << name << " says: " << said;
    }
}

// The map shop's card of a bought good tells, for each purchase still to come, what it lets the good do on
// the field: a worker moves faster, the storehouse and the shelves gain boxes, the bed takes one more seed
// order, the shop serves faster and lets in one more buyer, the well's bigger pails bring more fruits, the
// cage shuts in fewer clicks, and the last cage only looks finer. Each text keeps to its own rows.
TEST_F(TipFitTest, EveryGoodsUpgradeHintNamesWhatThePurchaseChanges)
{
    const std::string storehouseBoxes = std::to_string(EntityStorehouse::kColumns) + " more boxes";
    const std::string shelfBoxes = std::to_string(EntityShop::kColumns / 2) + " more boxes";
    const struct
    {
        std::uint8_t costId;
        std::uint16_t points;
        std::vector<std::string> says;
        std::vector<std::string> never;
    } cases[] = {
        {132, 1, {"gardener", "walks", "works", "faster"}, {}},
        {132, 2, {"gardener", "faster still"}, {}},
        {133, 1, {"errand boy", "runs faster"}, {}},
        {133, 2, {"errand boy", "faster still"}, {}},
        {134, 1, {"fairy", "flies faster"}, {}},
        {134, 2, {"fairy", "faster still"}, {}},
        {EntityShop::kLeftHalfCost, 1, {shelfBoxes, "shelf"}, {"faster"}},
        {EntityShop::kRightHalfCost, 2, {shelfBoxes, "shelf"}, {"faster"}},
        {10, 1, {"room", storehouseBoxes}, {"faster"}},
        {10, 3, {"room", storehouseBoxes}, {"faster"}},
        {5, 1, {"one more seed order"}, {"faster"}},
        {5, 4, {"one more seed order"}, {"faster"}},
        {17, 1, {"serves faster", "one more buyer"}, {}},
        {17, 4, {"serves faster", "one more buyer"}, {}},
        {14, 1, {"pails", "2 fruits"}, {"faster"}},
        {14, 2, {"pails", "3 fruits"}, {"faster"}},
        {PersRunThief::kCageId, 1, {"cage", "fewer clicks"}, {}},
        {PersRunThief::kCageId, 2, {"brass", "no quicker"}, {"fewer clicks"}},
    };
    for (const auto& c : cases)
    {
        const std::string name =
            MapShopGui::HintName(static_cast<std::size_t>(MapShopGui::GetIndexById(c.costId)), c.points);
        const std::string said = HintSays(name);
        for (const std::string& word : c.says)
        {
            EXPECT_NE(said.find(word), std::string::npos)
                << name << " should name \"" << word << "\"; says: " << said;
        }
        for (const std::string& word : c.never)
        {
            EXPECT_EQ(said.find(word), std::string::npos)
                << name << " should not say \"" << word << "\"; says: " << said;
        }
    }
}

// A map-shop card's hint, hovered from the middle of its pedestal, leaves the card's price button in sight:
// in the upper rows it opens downwards over the card and ends above the button, in the lower ones it opens
// upwards. The cards and their buttons are where the shop's layout puts them.
TEST_F(TipFitTest, AShopCardsHintLeavesItsPriceInSight)
{
    Korrin::LuaScript script;
    ASSERT_EQ(script.LoadFile("MapShop.lua", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    std::vector<Korrin::Vector2> cards;
    script.GetGlobal("MapShopData")
        .ForEachEntry(
            [&](const LuaValue& /*key*/, const LuaValue& card)
            {
                Korrin::Vector2 at;
                card.GetField("Pos").GetFloat2(at.x, at.y);
                cards.push_back(at);
            });
    std::vector<Korrin::Rect> prices(cards.size());
    script.GetGlobal("gui").ForEachEntry(
        [&](const LuaValue& /*key*/, const LuaValue& element)
        {
            const std::string name = element.GetField("Name").ToString();
            if (name.rfind("button", 0) != 0)
            {
                return;
            }
            const auto index = static_cast<std::size_t>(std::stoi(name.substr(6)));
            Korrin::Vector2 at;
            Korrin::Rect normal;
            element.GetField("Pos").GetVector2(at);
            element.GetField("Normal").GetRect(normal);
            if (index < prices.size())
            {
                prices[index] = {at.x, at.y, at.x + normal.right - normal.left,
                                 at.y + normal.bottom - normal.top};
            }
        });
    ASSERT_EQ(cards.size(), 22u);
    int checked = 0;
    for (std::size_t index = 0; index < cards.size(); ++index)
    {
        for (std::uint16_t points = 0; points < 5; ++points)
        {
            HintManager::HintRecord* record = mHints.GetByName(MapShopGui::HintName(index, points));
            if (record == nullptr || record->hint == nullptr)
            {
                continue;
            }
            Hint& hint = *record->hint;
            hint.SetPosition(cards[index].x + 75.0f, cards[index].y + 59.5f);
            const Korrin::Rect window{hint.GetWindowPos().x, hint.GetWindowPos().y,
                                      hint.GetWindowPos().x + static_cast<float>(hint.GetWidth()),
                                      hint.GetWindowPos().y + static_cast<float>(hint.GetHeight())};
            const Korrin::Rect& price = prices[index];
            ++checked;
            EXPECT_FALSE(std::min(window.right, price.right) > std::max(window.left, price.left) &&
                         std::min(window.bottom, price.bottom) > std::max(window.top, price.top))
                << "card " << index << " at " << points << " bought: the hint reaches down to y "
                << window.bottom << ", over the price from y " << price.top;
        }
    }
    EXPECT_GT(checked, 22);
}
