/*
 * Turns the autoplay command line into an AutoplayOptions value and supplies its usage text. Parse
 * walks the arguments once, taking each option's value from the argument after it and checking it
 * with the small parsers below. It then checks how the options combine before returning. Later
 * options overwrite earlier ones of the same kind, except --screenshot, which adds to a list. On
 * any mistake Parse returns nothing and leaves the reason in error.
 */
#include "tools/autoplay/AutoplayOptions.h"

#include "game/Game/Tables/TableCost.h"
#include "game/Util/Levels.h"

#include <algorithm>
#include <charconv>

namespace
{

// std::from_chars accepts no leading whitespace or plus sign, so " 7" and "+7" fail. An empty text
// fails, and so does a value too large for int32_t. Requiring at == end rejects trailing
// characters, as in "7x".
bool ParseNumber(const std::string& text, std::int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [at, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && at == end;
}

// std::stof throws on text with no number or a value out of range, and the catch turns that into
// false. The check on used rejects trailing characters, as in "2.5m", and zero or negative minutes
// are refused.
bool ParseFloat(const std::string& text, float& value)
{
    try
    {
        std::size_t used = 0;
        value = std::stof(text, &used);
        return used == text.size() && value > 0.0f;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Unlike ParseFloat this allows 0, the default pace; the range is 0 to 10 inclusive. A "nan" text
// fails both comparisons and is refused.
bool ParsePace(const std::string& text, float& value)
{
    try
    {
        std::size_t used = 0;
        value = std::stof(text, &used);
        return used == text.size() && value >= 0.0f && value <= 10.0f;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace

// The list is cleared first, so a second --levels replaces the first rather than adding to it.
bool AutoplayOptions::ParseLevels(const std::string& text, std::vector<std::int32_t>& levels)
{
    levels.clear();
    std::size_t start = 0;
    // The loop runs while start <= size, not <, so an empty last part is still parsed and fails.
    // Thus "", "3," and "3,,5" are all rejected as empty parts.
    while (start <= text.size())
    {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
        {
            comma = text.size();
        }
        const std::string part = text.substr(start, comma - start);
        // Only the first dash splits a part. "-5" leaves an empty first number and fails, so no
        // negative level can get through.
        const std::size_t dash = part.find('-');
        std::int32_t first = 0;
        std::int32_t last = 0;
        if (dash == std::string::npos
                ? !ParseNumber(part, first)
                : !ParseNumber(part.substr(0, dash), first) || !ParseNumber(part.substr(dash + 1), last))
        {
            return false;
        }
        if (dash == std::string::npos)
        {
            last = first;
        }
        // A single number becomes the range first..first. Reversed ranges like "9-3", level 0, and
        // levels past Levels::kCount are refused.
        if (first < 1 || last < first || last > static_cast<std::int32_t>(Levels::kCount))
        {
            return false;
        }
        // Levels keep the order in which they are first named, and repeats are skipped. For
        // example, "5,3-6" gives 5, 3, 4, 6.
        for (std::int32_t level = first; level <= last; ++level)
        {
            if (std::find(levels.begin(), levels.end(), level) == levels.end())
            {
                levels.push_back(level);
            }
        }
        start = comma + 1;
    }
    // Every part that passes adds at least its own level, so the list is only empty when nothing
    // was added.
    return !levels.empty();
}

std::optional<AutoplayOptions> AutoplayOptions::Parse(const std::vector<std::string>& arguments,
                                                      std::string& error)
{
    AutoplayOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // value consumes the next argument by advancing i, so the for loop does not read it again
        // as an option. When no argument is left, it sets error to "<option> needs a value" and
        // fails.
        auto value = [&](std::string& out)
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (argument == "--level" || argument == "--levels")
        {
            if (!value(text) || !ParseLevels(text, options.levels))
            {
                // A message set by value is kept; the generic levels message is used only when the
                // list itself failed to parse.
                error = error.empty() ? "levels are written 7, 1-" + std::to_string(Levels::kCount) +
                                            " or 3,5,9-12, from 1 to " + std::to_string(Levels::kCount)
                                      : error;
                return std::nullopt;
            }
        }
        else if (argument == "-j" || argument == "--jobs")
        {
            std::int32_t processes = 0;
            // The default of 0, one process per processor, can only be kept by leaving -j out,
            // since an explicit value must be 1 to 64.
            if (!value(text) || !ParseNumber(text, processes) || processes < 1 || processes > 64)
            {
                error = error.empty() ? "-j takes a number of processes from 1 to 64" : error;
                return std::nullopt;
            }
            options.processes = processes;
        }
        else if (argument == "--csv")
        {
            options.format = Format::Csv;
        }
        else if (argument == "--json")
        {
            options.format = Format::Json;
        }
        else if (argument == "--data")
        {
            // For the folder and file options, error already holds the message that value set.
            if (!value(options.dataFolder))
            {
                return std::nullopt;
            }
        }
        else if (argument == "--work")
        {
            if (!value(options.workFolder))
            {
                return std::nullopt;
            }
        }
        else if (argument == "--script")
        {
            if (!value(options.scriptFile))
            {
                return std::nullopt;
            }
        }
        else if (argument == "--screenshot")
        {
            if (!value(text))
            {
                return std::nullopt;
            }
            // The screenshot text is kept as written; its N:FILE.png form is not checked here.
            options.screenshots.push_back(text);
        }
        else if (argument == "--give-up")
        {
            if (!value(text) || !ParseFloat(text, options.giveUpMinutes))
            {
                error = error.empty() ? "--give-up takes a number of minutes above 0" : error;
                return std::nullopt;
            }
        }
        else if (argument == "--pace")
        {
            if (!value(text) || !ParsePace(text, options.pace))
            {
                error = error.empty() ? "--pace takes a number of seconds from 0 to 10" : error;
                return std::nullopt;
            }
        }
        else if (argument == "--keep")
        {
            options.keep = true;
        }
        else if (argument == "--draw")
        {
            options.drawLevels = true;
        }
        else if (argument == "--no-pixels")
        {
            options.fillPixels = false;
        }
        else if (argument == "--trace")
        {
            options.trace = true;
        }
        else if (argument == "--no-tips")
        {
            options.tips = false;
        }
        else if (argument == "--check")
        {
            options.check = true;
        }
        else if (argument == "--road")
        {
            options.road = true;
        }
        else if (argument == "--help" || argument == "-h")
        {
            options.help = true;
        }
        else
        {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
    }
    // --help needs no levels, and --road stands in for a level list.
    if (!options.help && options.levels.empty() && !options.road)
    {
        error = "say which levels to play (--level 7, --levels 1-" + std::to_string(Levels::kCount) +
                ") or --road";
        return std::nullopt;
    }
    // Drawing levels or writing screenshots needs pixels filled, so --no-pixels cannot be combined
    // with either.
    if (!options.fillPixels && (options.drawLevels || !options.screenshots.empty()))
    {
        error = "--no-pixels goes with neither --draw nor --screenshot";
        return std::nullopt;
    }
    // A script or a screenshot refers to a single run, so either one with more than one level is
    // refused.
    if (options.levels.size() > 1 && (!options.scriptFile.empty() || !options.screenshots.empty()))
    {
        error = "--script and --screenshot go with one level";
        return std::nullopt;
    }
    return options;
}

// The adjacent string literals join into one constant string, so the pointer returned stays valid
// for the whole program.
const char* AutoplayOptions::Usage()
{
    return "usage: wf_autoplay --level N | --levels LIST | --road [options]\n"
           "Plays levels of the game headless under the fixed-step clock, through mouse and key events, as "
           "a\n"
           "player who has bought what the series requires up to each level; one line per level.\n"
           "  --level N, --levels LIST  the levels: 7, 1-12, 3,5,9-12\n"
           "  --road                    the whole main road as a new player: name window, every level from "
           "the\n"
           "                            map in order, the map-shop purchases, the final clip and the main "
           "menu\n"
           "  -j N                      levels played side by side in N processes (default: one per "
           "processor,\n"
           "                            at most 8)\n"
           "  --csv, --json             machine-readable results (the clock, times and money in "
           "seconds/units)\n"
           "  --check                   exit 1 unless every level is won within its silver time and, at "
           "pace 0,\n"
           "                            its gold time lies between 1.0 and 1.6 times the winning clock and "
           "the\n"
           "                            clock of every level after the first between 0.6 and 0.95 times the "
           "level's default\n"
           "                            best time\n"
           "  --data DIR                the folder holding media and config.cfg (default: the build folder)\n"
           "  --work DIR                where each level's save folder and log go (default: a temporary "
           "folder)\n"
           "  --keep                    keep the work folder\n"
           "  --draw                    draw the level's frames too (the game's update does not depend on "
           "it)\n"
           "  --no-pixels               fill no pixel of any frame: the screens' draws are made and "
           "dropped, and\n"
           "                            pictures read for their size alone (the game's update depends on "
           "neither;\n"
           "                            a run that checks play alone)\n"
           "  --pace SECONDS            a person's pace: the hand waits so long before each click at a new "
           "place;\n"
           "                            clicks again at one place come at most six a second (default 0)\n"
           "  --no-tips                 play with the tips switched off\n"
           "  --give-up MINUTES         the level clock at which a level counts as lost (default: twice its "
           "silver time)\n"
           "  --script FILE             write the events played as an input script for wrenfold --input\n"
           "  --screenshot N:FILE.png   write frame N (one level; implies drawing)\n"
           "  --trace                   say on stderr what the player sees and does\n";
}
