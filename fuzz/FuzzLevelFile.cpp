#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteManager.h"
#include "game/Game/Level.h"
#include "game/Game/LevelFile.h"
#include "platform/Services/Services.h"
#include "platform/System/FixedStepClock.h"
#include "platform/System/Process.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "platform/Window/Message.h"
#include "platform/Window/MessageBox.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace
{

// The level's reports of incomplete levels are answered OK and the breakpoint passed, as a debugger
// going on would: the build must go on safely from each.
void AnswerReportsWithOk()
{
    Platform::MessageBox::SetHandler([](const std::string&, const std::string&, std::uint32_t)
                                     { return Platform::DialogButton::Ok; });
    Platform::Process::SetBreakHandler([] {});
}

// What drawing a level needs: the headless platform, the software renderer and the sprites of the
// media folder beside the fuzzer when there is one (without it the drawables are missing and the level
// draws what it has).
struct Drawing
{
    Drawing() { files.AddDirectory("media"); }

    Platform::Services services{std::make_unique<Platform::HeadlessWindowSystem>(),
                                std::make_unique<Platform::FixedStepClock>()};
    Korrin::FileSysManager files{"."};
    Korrin::RenderSystem render{0, 1024, 768, true};
    Korrin::SpriteManager sprites;
};

} // namespace

// Reads any bytes as a level file and, when they are read, builds the level from them and draws it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Korrin::LogManager log;
    static const bool answered = (AnswerReportsWithOk(), true);
    (void)answered;
    static Drawing drawing;
    LevelFile file;
    if (file.Parse(std::span(data, size), "fuzz.lev"))
    {
        Level level;
        level.Build(file);
        level.Reset();
        drawing.render.BeginFrame();
        drawing.render.BeginScene(nullptr);
        level.Draw();
        drawing.render.EndScene();
    }
    return 0;
}
