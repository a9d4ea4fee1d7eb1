/*
 * Runs the game's shell on top of Korrin::Application. PreInit mounts the data folders named in
 * config.cfg, and Init builds the frame sprites, cursor, screens, logo and sounds, then loads the
 * player list and settings. Each frame, Update and Render drive the logo screen until it ends and
 * Main's screens after that. A frame is drawn into a render texture at the virtual size and scaled
 * into the back buffer between letterbox bars; when the back buffer already has that size and no
 * bars, the frame is drawn there directly. Close, destroy and quit messages picked up while
 * pumping are held until the frame's update has finished, and Shutdown saves the profile only once
 * the game has started.
 */
#include "game/Shell/GameApplication.h"

#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/TextureManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"
#include "game/Clip/ClipGui.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/Game.h"
#include "game/Map/Map.h"
#include "game/Menu/MainMenu.h"
#include "game/Profile/Profile.h"
#include "game/Shell/LogoScreen.h"
#include "game/Shell/Main.h"
#include "game/Util/GameGlobals.h"
#include "game/Util/ListBound.h"
#include "game/Util/SaveFormat.h"
#include "platform/Services/Services.h"
#include "platform/Window/WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

GameApplication::GameApplication()
{
    // The log goes to the working folder, beside the error report and the crash dump.
    SetLogFile(Korrin::LogManager::kDefaultLog);
}

GameApplication::~GameApplication() = default;

void GameApplication::PreInit()
{
    MountDataFolders();
}

// The "media" folder is always searched, and it is added before config.cfg is read. The folders
// listed in FileSysLocal follow, and then the whole search list is logged.
void GameApplication::MountDataFolders()
{
    Korrin::FileSysManager* files = Korrin::FileSysManager::GetInstance();
    if (files == nullptr)
    {
        return;
    }
    files->AddDirectory("media");

    Korrin::LuaScript config;
    config.LoadFile("config.cfg", Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(config.GetState());
    // The tables are checked in order: a missing FileSysLocal is the only fault reported, and the
    // default volumes are read only when both tables exist.
    if (!config.GetGlobal("FileSysLocal").Expect(LuaValue::Kind::Table))
    {
        config.ReportMissingTable("FileSysLocal", "only \"media\" is searched");
    }
    else if (const LuaValue defaults = config.GetGlobal("DefaultSettings");
             !defaults.Expect(LuaValue::Kind::Table))
    {
        config.ReportMissingTable("DefaultSettings", "the volumes start at 0.7");
    }
    else
    {
        // Only a new player takes the default volumes: a damaged one is told now, whoever plays.
        Profile::DefaultVolumeOf(defaults, "Music");
        Profile::DefaultVolumeOf(defaults, "Sound");
    }
    // At most kMostSearchFolders folders are added. A non-string element is skipped before Admit
    // is called, so it does not use up the bound.
    ListBound bound("FileSysLocal", "folders", kMostSearchFolders);
    config.GetGlobal("FileSysLocal")
        .ForEachElement(
            [files, &bound](int, const LuaValue& folder)
            {
                if (folder.IsString() && bound.Admit())
                {
                    files->AddDirectory(folder.ToString());
                }
            });

    std::string folders;
    for (const std::string& folder : files->GetSearchFolders())
    {
        folders += (folders.empty() ? "" : ", ") + folder;
    }
    Korrin::LogManager::GetInstance()->Write("Data folder %s, search folders: %s",
                                             files->GetStartFolder().c_str(), folders.c_str());
}

// Always returns true. Each step that needs a manager is skipped when that singleton is missing,
// while Main, the screens and the logo are always created.
bool GameApplication::Init()
{
    if (Korrin::LocaleManager* texts = Korrin::LocaleManager::GetInstance())
    {
        texts->Load("strings.xml");
    }
    GameGlobals::quit = false;
    CreateFrameSprites();
    SetUpCursor();
    mMain = std::make_unique<Main>();
    CreateScreens();
    mLogo = std::make_unique<LogoScreen>();
    mLogo->Init();
    mLogo->Reset();
    // Stays false until the first update after the logo screen, so before then Shutdown saves
    // nothing and PresentFrame draws no bars.
    mStarted = false;
    // The sounds first, so that the player's volumes reach every one of them from the first frame on.
    if (Korrin::SoundManager* sounds = Korrin::SoundManager::GetInstance())
    {
        sounds->LoadScript("audiolist1.audio", "audiolist1");
    }
    if (Profile* profile = Profile::Peek())
    {
        // Passing false leaves GameInfo's player name untouched. The settings then load for
        // currentPlayer, which the list sets when it loads with players.
        profile->LoadUserList(false);
        profile->LoadSettings(true);
    }
    if (Korrin::RenderSystem* render = Korrin::RenderSystem::GetInstance())
    {
        render->SetClearColour(Korrin::Colour{0.0f, 0.0f, 0.0f, 0.0f});
    }
    return true;
}

void GameApplication::CreateFrameSprites()
{
    Korrin::TextureManager* textures = Korrin::TextureManager::GetInstance();
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::GetInstance();
    if (textures == nullptr || sprites == nullptr)
    {
        return;
    }
    // The frame is drawn into this texture at the virtual size and later scaled onto the screen.
    // Without it, GetFrameTarget gives null and every scene goes straight to the back buffer.
    mRenderTexture = textures->CreateRenderTexture("RenderTexture");
    mFrameSprite = sprites->CreateSprite(Korrin::Sprite::kNoImage);
    if (mRenderTexture != nullptr)
    {
        mFrameSprite->SetTexture(mRenderTexture);
    }
    // These source rectangles match the ones DrawBorders sets again before each draw.
    mTopBorder = sprites->CreateSprite("topborder.jpg");
    mTopBorder->SetSrcRect(0, 0, 1024, 60);
    mLeftBorder = sprites->CreateSprite("leftborder.jpg");
    mLeftBorder->SetSrcRect(0, 0, 170, 768);
}

void GameApplication::SetUpCursor()
{
    Korrin::CursorManager* cursor = Korrin::CursorManager::GetInstance();
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::GetInstance();
    if (cursor == nullptr || sprites == nullptr)
    {
        return;
    }
    // The hot spot is the picture's top-left corner, and only a kCursorPictureSize square of the
    // picture is shown.
    Korrin::AnimatedSprite* picture = sprites->CreateAnimatedSprite("cursor.png");
    cursor->SetCursorSprite(picture);
    cursor->SetHotSpot(0.0f, 0.0f);
    cursor->SetDeviceCursor();
    picture->SetSrcRect(0, 0, kCursorPictureSize, kCursorPictureSize);
}

void GameApplication::CreateScreens()
{
    mMain->Add("Game", new Game(), true);
    mMain->Add("Map", new Map(), true);
    mMain->Add("MainMenu", new MainMenu(), true);
    mMain->Add("ScriptMoview", new ClipGui(), true);
}

void GameApplication::Shutdown()
{
    // Saves only once StartFirstFrame has run, so closing during the logo writes nothing. The
    // screens are released after the saves.
    if (Profile* profile = Profile::Peek(); profile != nullptr && mStarted)
    {
        // No save comes after this one: a file that fails is told as not on disk.
        SaveFormat::BeginClosing();
        profile->SaveAll();
        profile->SaveGame();
        SaveFormat::EndClosing();
    }
    mMain.reset();
    mLogo.reset();
}

void GameApplication::Render()
{
    if (Korrin::RenderSystem* render = Korrin::RenderSystem::GetInstance())
    {
        // A null target from GetFrameTarget sends the scene straight to the back buffer; otherwise
        // it goes into the render texture.
        render->BeginScene(GetFrameTarget());
    }
    // While the logo runs, it is drawn instead of the screens.
    if (mLogo && mLogo->IsRunning())
    {
        mLogo->Draw();
    }
    else if (mMain)
    {
        mMain->DrawList();
    }
    PresentFrame(false);
}

void GameApplication::FrameShown()
{
    // Logs once, on the first presented frame that has the main menu current after start-up;
    // mMenuShown keeps later frames silent.
    if (mMenuShown || !mMain || !mStarted || mMain->GetCurrent() != Main::kMainMenuScreen)
    {
        return;
    }
    // The end of the start-up as the player sees it; bench/startup.sh times the launch to this line.
    mMenuShown = true;
    Korrin::LogManager::GetInstance()->Write("Main menu shown: its first frame is presented");
}

Korrin::Texture* GameApplication::GetFrameTarget() const
{
    return DrawsStraightIntoBackBuffer() ? nullptr : mRenderTexture;
}

// Straight into a back buffer of the frame's own size the picture is the same, without the copy.
bool GameApplication::DrawsStraightIntoBackBuffer() const
{
    // True when the screen is exactly kVirtualWidth by kVirtualHeight with no bar. A border of 0.6
    // pixels counts as 0 here, since it is cut to a whole pixel.
    const Korrin::RenderSystem* render = Korrin::RenderSystem::Peek();
    return render != nullptr && mRenderTexture != nullptr && render->GetScreenWidth() == kVirtualWidth &&
           render->GetScreenHeight() == kVirtualHeight && static_cast<int>(render->GetBorderX()) == 0 &&
           static_cast<int>(render->GetBorderY()) == 0;
}

// When drawing straight, the scene is already on the back buffer and only the cursor is added
// before EndScene. Otherwise the render-texture scene is ended, a back-buffer scene is begun, and
// the bars, the frame sprite and the cursor are drawn into it. noCursor leaves the cursor out.
void GameApplication::PresentFrame(bool noCursor)
{
    Korrin::RenderSystem* render = Korrin::RenderSystem::GetInstance();
    if (render == nullptr)
    {
        return;
    }
    // Drawn straight into the back buffer, the frame only wants its cursor on top.
    const bool straight = DrawsStraightIntoBackBuffer();
    if (!straight)
    {
        render->EndScene();
    }
    // A screen of no size (no window yet) has nothing to scale the frame into.
    if (mRenderTexture == nullptr || render->GetScreenWidth() == 0 || render->GetScreenHeight() == 0)
    {
        render->EndScene();
        return;
    }
    const float virtualWidth = static_cast<float>(kVirtualWidth);
    const float virtualHeight = static_cast<float>(kVirtualHeight);
    // Virtual units per screen pixel: with a screen twice the virtual width, scaleX is 0.5, so a
    // 100-pixel bar is 50 virtual units.
    const float scaleX = virtualWidth / static_cast<float>(render->GetScreenWidth());
    const float scaleY = virtualHeight / static_cast<float>(render->GetScreenHeight());
    // The bars' widths in virtual units, from whole screen pixels.
    const float borderX = static_cast<float>(static_cast<int>(render->GetBorderX())) * scaleX;
    const float borderY = static_cast<float>(static_cast<int>(render->GetBorderY())) * scaleY;

    if (!straight)
    {
        render->BeginScene(nullptr);
        // The bars wait for the start, so the logo frames are shown without them.
        if (mStarted)
        {
            DrawBorders(borderX, borderY, scaleX, scaleY);
        }
        // Fills the space between the bars: with a borderX of 50, the frame starts at x 50 and is
        // virtualWidth minus 100 wide.
        mFrameSprite->DrawScale(static_cast<int>(borderX), static_cast<int>(borderY),
                                static_cast<int>(virtualWidth - 2.0f * borderX),
                                static_cast<int>(virtualHeight - 2.0f * borderY));
    }
    if (GameGlobals::prettyCursor && !noCursor)
    {
        DrawCursor(*render, borderX, borderY, scaleX, scaleY);
    }
    render->EndScene();
}

// Places the cursor sprite where the pointer lies within the frame. The pointer's virtual position
// is shrunk by the share of the screen inside the bars and shifted by the bar. For example, with a
// screen 1000 pixels wide, 100-pixel bars and pointer.x at 500, x is 500 × 800 / 1000 = 400, plus
// borderX.
void GameApplication::DrawCursor(Korrin::RenderSystem& render, float borderX, float borderY, float scaleX,
                                 float scaleY)
{
    const Korrin::CursorManager* cursor = Korrin::CursorManager::Peek();
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    if (cursor == nullptr || cursor->GetCursorSprite() == nullptr || input == nullptr)
    {
        return;
    }
    // The pointer on the virtual screen, then where that point of the frame lies in the back buffer.
    const Korrin::Vector2 pointer = *render.WindowToVirtual(Korrin::Vector2{input->GetX(), input->GetY()});
    const float screenWidth = static_cast<float>(render.GetScreenWidth());
    const float screenHeight = static_cast<float>(render.GetScreenHeight());
    const float pixelBorderX = static_cast<float>(static_cast<int>(render.GetBorderX()));
    const float pixelBorderY = static_cast<float>(static_cast<int>(render.GetBorderY()));
    const float x = borderX + pointer.x * (screenWidth - 2.0f * pixelBorderX) / screenWidth;
    const float y = borderY + pointer.y * (screenHeight - 2.0f * pixelBorderY) / screenHeight;
    // Its size is kCursorSize scaled by the virtual units per screen pixel, as the bars are, so it
    // keeps one on-screen size whatever the window.
    cursor->GetCursorSprite()->DrawScale(static_cast<int>(x), static_cast<int>(y),
                                         static_cast<int>(static_cast<float>(kCursorSize) * scaleX),
                                         static_cast<int>(static_cast<float>(kCursorSize) * scaleY));
}

// Draws one pair of bars only: top and bottom when there is a vertical margin, otherwise left and
// right. The first bar of the pair is mirrored and ends at the margin's edge. The second starts
// where the frame ends, at virtualHeight minus borderY or virtualWidth minus borderX.
void GameApplication::DrawBorders(float borderX, float borderY, float scaleX, float scaleY)
{
    const float virtualWidth = static_cast<float>(kVirtualWidth);
    const float virtualHeight = static_cast<float>(kVirtualHeight);
    // Each bar is its picture's size on the screen, against the frame; a wider screen stays black beyond.
    if (borderY > 0.0f)
    {
        const int height = static_cast<int>(kTopBorderHeight * scaleY);
        mTopBorder->SetMirrorV(true);
        mTopBorder->SetSrcRect(0, 0, 1024, 60);
        mTopBorder->DrawScale(0, static_cast<int>(borderY - kTopBorderHeight * scaleY), kVirtualWidth,
                              height);
        mTopBorder->SetMirrorV(false);
        mTopBorder->SetSrcRect(0, 0, 1024, 60);
        mTopBorder->DrawScale(0, static_cast<int>(borderY + (virtualHeight - 2.0f * borderY)), kVirtualWidth,
                              height);
    }
    else if (borderX > 0.0f)
    {
        const int width = static_cast<int>(kLeftBorderWidth * scaleX);
        mLeftBorder->SetMirrorH(true);
        mLeftBorder->SetSrcRect(0, 0, 170, 768);
        mLeftBorder->DrawScale(static_cast<int>(borderX - kLeftBorderWidth * scaleX), 0, width,
                               kVirtualHeight);
        mLeftBorder->SetMirrorH(false);
        mLeftBorder->SetSrcRect(0, 0, 170, 768);
        mLeftBorder->DrawScale(static_cast<int>(borderX + (virtualWidth - 2.0f * borderX)), 0, width,
                               kVirtualHeight);
    }
}

// The frame's update runs first. The window messages held during it are acted on afterwards, and
// then, once started, the damaged-file box is shown.
bool GameApplication::Update()
{
    const bool goOn = UpdateFrame();
    ReleaseHeldMessages();
    // The damaged files met past those that asked, in one box: the first once the whole start has loaded,
    // then one for each frame that meets more.
    if (mStarted)
    {
        Korrin::AskAboutUnaskedFiles();
    }
    return goOn;
}

bool GameApplication::UpdateFrame()
{
    const float dt = Korrin::TimerManager::GetInstance()->GetDelta();
    // While the logo runs, it takes the whole update; the first update after it calls
    // StartFirstFrame once.
    if (mLogo && mLogo->IsRunning())
    {
        mLogo->Update(dt);
        return true;
    }
    if (!mStarted)
    {
        StartFirstFrame();
    }
    PauseWhenInactive();
    if (GameGlobals::quit)
    {
        return false;
    }
    return UpdateScreens(dt);
}

void GameApplication::StartFirstFrame()
{
    mStarted = true;
    if (mMain)
    {
        // The screens load and reset before the main menu is made current and its music is
        // started.
        mMain->Load();
        mMain->ResetAll();
        mMain->SetCurrent(Main::kMainMenuScreen);
        StartMenuMusic();
    }
}

void GameApplication::StartMenuMusic()
{
    Korrin::SoundManager* sounds = Korrin::SoundManager::GetInstance();
    // With no sound manager or no "MainMenu" sound, Main is given null and nothing plays.
    Korrin::Sound* music = sounds != nullptr ? sounds->GetSound("MainMenu") : nullptr;
    mMain->SetMusic(music);
    if (music != nullptr)
    {
        music->Play(true);
    }
}

void GameApplication::PauseWhenInactive()
{
    GameGuiManager* windows = mMain ? mMain->GetGameGuiManager() : nullptr;
    // The game menu is opened only when the window is inactive, the game screen is current and no
    // window has been requested yet.
    if (!IsActive() && windows != nullptr && windows->GetRequested() == GameGuiManager::kNoWindow &&
        mMain->GetCurrent() == Main::kGameScreen)
    {
        windows->Show(GameGuiManager::kGameMenu);
    }
}

bool GameApplication::UpdateScreens(float dt)
{
    if (!mMain)
    {
        return true;
    }
    // UpdateList returns false when the screens want another pass in this frame. Passes are capped
    // at kMaxScreenUpdatesPerFrame, after which the frame goes on with a log line. A quit set
    // during any pass ends the loop with false.
    for (int attempt = 0; attempt < kMaxScreenUpdatesPerFrame; ++attempt)
    {
        if (GameGlobals::quit)
        {
            return false;
        }
        if (mMain->UpdateList(dt))
        {
            return true;
        }
    }
    if (GameGlobals::quit)
    {
        return false;
    }
    Korrin::LogManager::GetInstance()->Write(
        "GameApplication::Update: the screens asked %d times in one frame to "
        "be updated again; the frame goes on",
        kMaxScreenUpdatesPerFrame);
    return true;
}

GameApplication* GameApplication::GetCurrentGame()
{
    // Null when the current application is not a GameApplication.
    return dynamic_cast<GameApplication*>(Korrin::Application::GetCurrent());
}

void GameApplication::PumpWindowMessages()
{
    Platform::WindowSystem& windows = Platform::Services::Current().Window();
    Platform::Message message;
    // Close, Destroy and Quit are only recorded here, for ReleaseHeldMessages to act on after the
    // update; of several Quits only the last code is kept. Paint is dropped, and every other
    // message is dispatched.
    while (windows.PeekMessage(message))
    {
        switch (message.code)
        {
        case Platform::MessageCode::Close:
            mCloseHeld = true;
            break;
        case Platform::MessageCode::Destroy:
            mDestroyHeld = true;
            break;
        case Platform::MessageCode::Quit:
            mQuitHeld = true;
            mQuitCode = static_cast<int>(message.first);
            break;
        case Platform::MessageCode::Paint:
            // The loading screen draws every pass itself; a paint would draw the screens mid-load.
            break;
        default:
            windows.DispatchMessage(message);
            break;
        }
    }
}

void GameApplication::ReleaseHeldMessages()
{
    if (!HasHeldMessages())
    {
        return;
    }
    Platform::WindowSystem& windows = Platform::Services::Current().Window();
    // Destroy wins over Close: with both held, only the window is destroyed. A held Quit is posted
    // after either one, and all the flags are then cleared.
    if (mDestroyHeld)
    {
        windows.DestroyWindow(GetWindow());
    }
    else if (mCloseHeld)
    {
        windows.RequestClose();
    }
    if (mQuitHeld)
    {
        windows.PostQuitMessage(mQuitCode);
    }
    mCloseHeld = false;
    mDestroyHeld = false;
    mQuitHeld = false;
}

std::intptr_t GameApplication::WndProc(Platform::WindowHandle window, std::uint32_t message,
                                       std::uintptr_t first, std::intptr_t second)
{
    if (message == Platform::MessageCode::Create)
    {
        Platform::Services::Current().Window().InvalidateWindow(window);
    }
    else if (message == Platform::MessageCode::SysCommand && second == Platform::SysCommandCode::AltEnter)
    {
        // The player's display mode follows the switch, so that the next Alt+Enter switches back.
        Profile* profile = Profile::Peek();
        // A displayMode of 0 switches to a window and stores 1, and a 1 switches to full screen
        // and stores 0. Without a profile, the current window state is flipped. Every message,
        // this one included, still goes on to the base WndProc.
        const bool windowed = profile != nullptr ? profile->displayMode == 0 : !IsWindowed();
        ResetDevice(windowed);
        if (profile != nullptr)
        {
            profile->displayMode = windowed ? 1 : 0;
        }
    }
    return Korrin::Application::WndProc(window, message, first, second);
}
