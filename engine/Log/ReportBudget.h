#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Korrin
{

class LogManager;

// The boxes that damaged data files ask, under one log (one run): the first report of each of the first
// few files asks; the first report of each file met after them goes to the log only and is counted, and
// one box then says how many more files are damaged, so that a broken data folder does not hold the
// player in a row of boxes.
class ReportBudget
{
public:
    static constexpr std::size_t kMostFileBoxes = 5;

    // True when the first report of this file may ask; otherwise it is logged (naming the file) and the
    // file counted among the files not asked about.
    static bool Admit(LogManager& log, const std::string& file, const std::string& description);

    // How many files were counted since the last call, and forgets them: the box that says so is asked
    // once for them.
    static std::size_t TakeUnasked(const LogManager& log);
};

} // namespace Korrin
