/*
 * Turns the program's arguments into a CommandLine in one pass. TakeFlag claims the flags,
 * IsValueOption names the options that consume the following argument, and TakeValue checks and
 * stores that value, handing --screenshot to TakeScreenshot. The first bad argument stops Parse
 * with the reason in error and no result. Only after every argument is stored does IsConsistent
 * judge combinations, such as a screenshot beyond --frames or gl with --headless.
 */
#include "game/Shell/CommandLine.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace
{

// True only when the whole text is decimal digits that fit 64 bits. For example, "12" gives 12,
// while "", "12x", "+3", "-3" and " 5" fail, as does 18446744073709551616, which from_chars
// reports as out of range.
bool ParseCount(const std::string& text, std::uint64_t& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

} // namespace

const char* CommandLine::Usage()
{
    return "Usage: wrenfold [options]\n"
           "  --windowed            play in a window\n"
           "  --fullscreen          play full screen\n"
           "  --headless            run without a window, sound or input devices (for tests)\n"
           "  --frames N            stop after N frames, as if the window were closed\n"
           "  --fixed-step          every frame lasts exactly 1/60 s\n"
           "  --save-dir DIR        keep players and saves in DIR\n"
           "                        (default: $XDG_DATA_HOME/wrenfold or ~/.local/share/wrenfold)\n"
           "  --data DIR            the folder that holds \"media\" and \"config.cfg\" (default: here)\n"
           "  --input FILE          play the mouse and key events of FILE, frame by frame\n"
           "  --screenshot N:FILE   write the frame N as it was presented to FILE (PNG); may be given\n"
           "                        several times; one that cannot be written ends with code 2\n"
           "  --renderer NAME       draw with gl (OpenGL 2.1) or software (default: gl in a window when\n"
           "                        a graphics card draws it, else software, also where OpenGL would\n"
           "                        draw on the processor; always software with --headless)\n"
           "  --report-answer A     headless answer to an error report: ok or cancel (default cancel)\n"
           "  --help                show this text\n";
}

// A value option takes the next argument whatever it looks like: "--save-dir --windowed" sets
// saveDir to "--windowed".
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (line.TakeFlag(argument))
        {
            continue;
        }
        if (!IsValueOption(argument))
        {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
        // A value option given as the last argument has nothing to take.
        if (i + 1 == arguments.size())
        {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (!line.TakeValue(argument, arguments[++i], error))
        {
            return std::nullopt;
        }
    }
    // Checked after the loop, since --frames may come after the --screenshot it limits.
    if (!line.IsConsistent(error))
    {
        return std::nullopt;
    }
    return line;
}

bool CommandLine::TakeFlag(const std::string& argument)
{
    // Both flags set one optional, so the last one wins: "--fullscreen --windowed" leaves windowed
    // true.
    if (argument == "--windowed" || argument == "--fullscreen")
    {
        windowed = argument == "--windowed";
    }
    else if (argument == "--headless")
    {
        headless = true;
    }
    else if (argument == "--fixed-step")
    {
        fixedStep = true;
    }
    else if (argument == "--help" || argument == "-h")
    {
        help = true;
    }
    else if (argument == "--test-crash")
    {
        testCrash = true; // for the tests of the crash report
    }
    else
    {
        // Not a flag, so Parse tries it as a value option next.
        return false;
    }
    return true;
}

bool CommandLine::IsValueOption(const std::string& argument)
{
    static constexpr const char* kValueOptions[] = {"--frames",     "--save-dir", "--data",         "--input",
                                                    "--screenshot", "--renderer", "--report-answer"};
    for (const char* option : kValueOptions)
    {
        if (argument == option)
        {
            return true;
        }
    }
    return false;
}

// Only names that IsValueOption lists arrive here. A repeated option overwrites the earlier value,
// except --screenshot, which adds another shot.
bool CommandLine::TakeValue(const std::string& option, const std::string& value, std::string& error)
{
    if (option == "--frames")
    {
        // A value of 0 is kept to mean "run until closed", so it cannot be asked for here.
        if (!ParseCount(value, frames) || frames == 0)
        {
            error = "--frames needs a whole number above 0, not '" + value + "'";
            return false;
        }
    }
    else if (option == "--save-dir" || option == "--data" || option == "--input")
    {
        // An empty name would quietly mean the default folder (or no script): a mistake, said as one.
        if (value.empty())
        {
            error =
                option + (option == "--input" ? " needs a file" : " needs a folder") + ", not an empty name";
            return false;
        }
        (option == "--save-dir" ? saveDir : option == "--data" ? dataDir : inputFile) = value;
    }
    else if (option == "--screenshot")
    {
        return TakeScreenshot(value, error);
    }
    else if (option == "--renderer")
    {
        if (value != "software" && value != "gl")
        {
            error = "--renderer takes software or gl, not '" + value + "'";
            return false;
        }
        // Automatic stays only when no --renderer is given.
        renderer = value == "gl" ? Platform::RendererChoice::OpenGl : Platform::RendererChoice::Software;
    }
    else if (option == "--report-answer")
    {
        if (value != "ok" && value != "cancel")
        {
            error = "--report-answer takes ok or cancel, not '" + value + "'";
            return false;
        }
        reportAnswer = value == "ok" ? 1 : 2;
    }
    return true;
}

// Splits at the first colon, so the path may hold colons: "12:a:b.png" gives frame 12 and path
// "a:b.png". No colon, an empty path, or a frame that is 0 or not digits is refused.
bool CommandLine::TakeScreenshot(const std::string& value, std::string& error)
{
    const std::size_t colon = value.find(':');
    Screenshot shot;
    if (colon == std::string::npos || colon + 1 == value.size() ||
        !ParseCount(value.substr(0, colon), shot.frame) || shot.frame == 0)
    {
        error = "--screenshot takes FRAME:FILE.png with a frame above 0, not '" + value + "'";
        return false;
    }
    shot.path = value.substr(colon + 1);
    screenshots.push_back(shot);
    return true;
}

bool CommandLine::IsConsistent(std::string& error) const
{
    // With frames at 0, any screenshot frame is allowed; with --frames 100, "100:x.png" passes and
    // "101:x.png" fails.
    for (const Screenshot& shot : screenshots)
    {
        if (frames != 0 && shot.frame > frames)
        {
            error = "--screenshot " + std::to_string(shot.frame) + ":" + shot.path +
                    " asks for a frame beyond --frames " + std::to_string(frames) +
                    ", so it could never be written";
            return false;
        }
    }
    // Only an explicit gl is refused here; Automatic together with --headless passes.
    if (headless && renderer == Platform::RendererChoice::OpenGl)
    {
        error = "--renderer gl needs a window; --headless always draws with the software device";
        return false;
    }
    return true;
}
