/*
 * Parses the arguments after the program name. A parse error prints the message and usage to
 * stderr and exits with 2, help prints usage and exits with 0, and anything else runs WinMain.
 */
#include "game/Shell/CommandLine.h"
#include "game/Shell/WinMain.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<CommandLine> line = CommandLine::Parse(arguments, error);
    if (!line)
    {
        std::fprintf(stderr, "wrenfold: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line->help)
    {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    return WinMain(*line);
}
