// Building the main menu from its scripts: the title, the girl, the light sweeps and the player link.
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/Window/TextButton.h"
#include "game/Menu/Butterfly.h"
#include "game/Menu/MainMenu.h"
#include "game/Menu/MenuLeaves.h"
#include "game/Profile/Profile.h"
#include "game/Util/AniMeshContainer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Korrin
{
class Sprite;
} // namespace Korrin

namespace
{

// Names of the two text elements looked up in the "MenuBox" container; Init keeps both, and
// LoadLink hides the first one.
constexpr const char* kHelloText = "MAINMENU_HELLO_TEXT";
constexpr const char* kHelloUserText = "MAINMENU_HELLO_USER_TEXT";

// Screen places of the light sweeps' vertices, by row then column (kNoPlace: none given).
constexpr float kNoPlace = -1.0f;
// Row 0, column 3 is kNoPlace, so that vertex keeps the place it was loaded with; every vertex of
// kSecondSweep is given a place.
constexpr std::array<std::array<std::array<float, 2>, 4>, 2> kFirstSweep = {
    {{{{463, 36}, {512, 30}, {621, 61}, {kNoPlace, kNoPlace}}},
     {{{437, 114}, {497, 114}, {603, 114}, {kNoPlace, kNoPlace}}}}};
constexpr std::array<std::array<std::array<float, 2>, 4>, 2> kSecondSweep = {
    {{{{408, 117}, {415, 117}, {643, 117}, {639, 117}}}, {{{407, 139}, {414, 145}, {634, 145}, {639, 140}}}}};

// Moves up to Rows×4 grid vertices of a loaded highlight mesh to fixed places. Both loops stop at
// the mesh's own row and column counts, so a smaller mesh is never indexed past its grid. Only x
// is tested against kNoPlace, so an entry is skipped whenever its x is -1.
template <std::size_t Rows>
void PlaceSweep(Korrin::Mesh* mesh, const std::array<std::array<std::array<float, 2>, 4>, Rows>& places)
{
    if (mesh == nullptr)
    {
        return;
    }
    for (std::uint16_t row = 0; row < Rows && row < mesh->GetVertexRows(); ++row)
    {
        for (std::uint16_t column = 0; column < 4 && column < mesh->GetVertexColumns(); ++column)
        {
            const std::array<float, 2>& place = places[row][column];
            if (place[0] != kNoPlace)
            {
                mesh->GridVertex(row, column).x = place[0];
                mesh->GridVertex(row, column).y = place[1];
            }
        }
    }
}

// Copies the x and y of each grid vertex into rest, up to kGrid in each direction and no further
// than the mesh's own size, so the loaded shape is kept beside the mesh. A null mesh leaves rest
// untouched.
template <typename Grid>
void KeepRest(Korrin::Mesh* mesh, Grid& rest)
{
    if (mesh == nullptr)
    {
        return;
    }
    for (std::uint16_t row = 0; row < MainMenu::kGrid && row < mesh->GetVertexRows(); ++row)
    {
        for (std::uint16_t column = 0; column < MainMenu::kGrid && column < mesh->GetVertexColumns();
             ++column)
        {
            const Korrin::Vertex& vertex = mesh->GridVertex(row, column);
            rest[row][column] = Korrin::Vector2{vertex.x, vertex.y};
        }
    }
}

// Reads a four-number table into colour. When the value is not a table or GetFloat4 fails, colour
// keeps what it held and false is returned.
bool ReadColour(const LuaValue& value, Korrin::Colour& colour)
{
    float channels[4] = {};
    if (!value.Expect(LuaValue::Kind::Table) ||
        !value.GetFloat4(channels[0], channels[1], channels[2], channels[3]))
    {
        return false;
    }
    colour = Korrin::Colour{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Leaves out unchanged unless the global is a number, so the field's default stands when the
// script omits it.
void ReadNumber(Korrin::LuaScript& script, const char* name, float& out)
{
    if (const LuaValue value = script.GetGlobal(name); value.Expect(LuaValue::Kind::Number))
    {
        out = value.ToFloat();
    }
}

} // namespace

// Loads every part in a fixed order: mButtons must exist before LoadLink, which hides the hello
// text inside it. Each sprite load is skipped when there is no sprite manager, leaving that member
// as it was.
void MainMenu::Init()
{
    LoadTitle();
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites != nullptr)
    {
        mBackground = sprites->LoadSprite("Background", kBackgroundScript);
    }
    if (Korrin::GuiManager* widgets = Korrin::GuiManager::Peek())
    {
        mButtons = widgets->CreateContainer("MenuBox", kButtonScript);
        // Each text pointer stays null when the container is missing or the element is not a
        // GuiText.
        mHello =
            mButtons != nullptr ? dynamic_cast<Korrin::GuiText*>(mButtons->GetByName(kHelloText)) : nullptr;
        mGreeting = mButtons != nullptr ? dynamic_cast<Korrin::GuiText*>(mButtons->GetByName(kHelloUserText))
                                        : nullptr;
    }
    mBranch.Load("Branch", kLeavesScript);
    mTree.Load("Tree", kLeavesScript);
    LoadGirl();
    if (sprites != nullptr)
    {
        mMillSprite = sprites->LoadSprite("Mill", "menu_animated_object.lua");
    }
    mThief.Load("menu_thief.mesh", true);
    // Four butterflies come from one script, each read from its own table and path.
    LoadButterfly(mButterflies, "menu_fly.lua", "Butterfly1", "Path1", 0.4f);
    LoadButterfly(mButterflies, "menu_fly.lua", "Butterfly2", "Path2", 0.6f);
    LoadButterfly(mButterflies, "menu_fly.lua", "Butterfly3", "Path3", 0.6f);
    LoadButterfly(mButterflies, "menu_fly.lua", "Butterfly4", "Path4", 1.0f);
    if (sprites != nullptr)
    {
        // Each name is loaded into the slot of mEdgeCovers with the same index.
        const char* covers[] = {"LeftHide", "RightHide", "BottomLeftHide", "BottomRightHide"};
        for (std::size_t index = 0; index < mEdgeCovers.size(); ++index)
        {
            mEdgeCovers[index] = sprites->LoadSprite(covers[index], kBackgroundScript);
        }
    }
    LoadRewards();
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek())
    {
        mSparkle = particles->CreateParticleSystem("menu_Button_game.particle", "menu_Button_game");
    }
    // The sparkle starts stopped, with its timer at zero and a delay of five seconds.
    mSparkleTimer = 0.0f;
    mSparkleDelay = 5.0f;
    if (mSparkle != nullptr)
    {
        mSparkle->Stop();
    }
    LoadLink();
    // The buttons are laid out once with Update and then disabled.
    if (mButtons != nullptr)
    {
        mButtons->Update();
        mButtons->SetDisabled(true);
    }
    if (Profile* profile = Profile::Peek())
    {
        profile->LoadUserList(true);
        profile->LoadAll();
    }
}

// Loads the sky, both title texts and the two highlight meshes from the background script. It then
// moves the highlight vertices to their fixed screen places. With no sprite manager, nothing is
// loaded.
void MainMenu::LoadTitle()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    mSky = sprites->LoadAnimatedSprite("Sky", kBackgroundScript);
    mTitle1 = sprites->LoadSprite("TextTitle1", kBackgroundScript);
    mTitle2 = sprites->LoadSprite("TextTitle2", kBackgroundScript);
    mSweeps[0].mesh = sprites->LoadMesh("TextTitle1Highlight", kBackgroundScript);
    mSweeps[1].mesh = sprites->LoadMesh("TextTitle2Highlight", kBackgroundScript);
    PlaceSweep(mSweeps[0].mesh, kFirstSweep);
    PlaceSweep(mSweeps[1].mesh, kSecondSweep);
}

// Loads the girl's parts from the girl script. The loaded vertex places of the skirt, apron and
// body meshes are copied into their rest grids right after loading.
void MainMenu::LoadGirl()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    mSkirt = sprites->LoadMesh("Skirt", kGirlScript);
    mApron = sprites->LoadMesh("Apron", kGirlScript);
    mBody = sprites->LoadMesh("Body", kGirlScript);
    KeepRest(mSkirt, mSkirtRest);
    KeepRest(mApron, mApronRest);
    KeepRest(mBody, mBodyRest);
    mHead = sprites->LoadSprite("Head", kGirlScript);
    mHair.Load("HairPap", kGirlScript);
    mTail1 = sprites->LoadAnimatedSprite("Tail1", kGirlScript);
    mTail2 = sprites->LoadAnimatedSprite("Tail2", kGirlScript);
    mFlower = sprites->LoadSprite("Flower", kGirlScript);
    mEyes = sprites->LoadAnimatedSprite("Eyes", kGirlScript);
}

// Reads the player link from the button script: its rectangle, three state colours, localised
// caption, scales, ratios and font. Last of all, it measures the underline width from these.
void MainMenu::LoadLink()
{
    Korrin::LuaScript script;
    script.LoadFile(kButtonScript, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    if (const LuaValue rect = script.GetGlobal("UserLinkRect"); rect.Expect(LuaValue::Kind::Table))
    {
        rect.GetRect(mLink.mRect);
    }
    // White stays for any state whose colour is missing or malformed, because ReadColour's result
    // is not checked.
    Korrin::Colour colours[3] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    const char* colourNames[3] = {"UserLinkNormalColour", "UserLinkHoverColour", "UserLinkPressedColour"};
    for (int index = 0; index < 3; ++index)
    {
        ReadColour(script.GetGlobal(colourNames[index]), colours[index]);
    }
    // The caption is a locale key; without a locale manager the link's text stays as it was.
    if (const LuaValue caption = script.GetGlobal("UserLinkCaption"); caption.Expect(LuaValue::Kind::String))
    {
        if (const Korrin::LocaleManager* locale = Korrin::LocaleManager::Peek())
        {
            mLink.mText = std::u16string(locale->getStringByNameAsUtf16(caption.ToString()));
        }
    }
    mLink.SetColours(colours[0], colours[1], colours[2]);
    if (Korrin::GuiElement* hello = mButtons != nullptr ? mButtons->GetByName(kHelloText) : nullptr)
    {
        hello->SetVisible(false);
    }
    // These must be read before the text is measured below, since GetTextSize takes the scales and
    // ratios.
    ReadNumber(script, "UserLinkSizeW", mLink.mScaleX);
    ReadNumber(script, "UserLinkSizeH", mLink.mScaleY);
    ReadNumber(script, "UserLinkSRatio", mLink.mSpacingRatio);
    ReadNumber(script, "UserLinkHRatio", mLink.mHeightRatio);
    // Without a font of its own the link takes the buttons' font, so that it can always be read.
    const LuaValue fontName = script.GetGlobal("UserLinkFontName");
    Korrin::FontManager* fonts = Korrin::FontManager::Peek();
    if (fonts != nullptr)
    {
        mLink.mFont =
            fonts->GetFont(fontName.Expect(LuaValue::Kind::String) ? fontName.ToString() : kLinkFallbackFont);
    }
    // Without a font, the underline width keeps its previous value.
    if (mLink.mFont != nullptr)
    {
        Korrin::Vector2 size;
        mLink.mFont->GetTextSize(mLink.mText, size, mLink.mSpacingRatio, mLink.mHeightRatio, mLink.mScaleX,
                                 mLink.mScaleY);
        // A measured width of zero or less gives 0, so a width of 0.0 or -3.5 both give no
        // underline; a positive width is turned into an unsigned integer.
        mLink.mUnderlineWidth = size.x > 0.0f ? Korrin::CheckedInteger<std::uint32_t>(size.x) : 0u;
    }
}
