// The best times of every level, shared by all players.
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Util/SafeVector.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Game/Tables/TimeScoreItem.h"
#include "game/Profile/Profile.h"
#include "game/Profile/ProfileFiles.h"
#include "game/Util/Levels.h"
#include "game/Util/SaveFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The smallest record, one with an empty name: its length word, minutes and seconds, four bytes
// each.
constexpr std::size_t kBestTimeRecordMinBytes = 12;

} // namespace

// Writes the version, then one record per entry of gBestTimes in table order, with no count;
// LoadBestTimes reads them back in that same order, so the two layouts must change together.
bool Profile::SaveBestTimes()
{
    Korrin::BinaryWriter out;
    out.WriteU32(SaveFormat::kVersion);
    for (const TimeScoreItem& item : gBestTimes)
    {
        out.WriteU32(static_cast<std::uint32_t>(item.name.size()));
        out.WriteUtf16(item.name);
        out.WriteU32(item.minutes);
        out.WriteU32(item.seconds);
    }
    return ProfileFiles::Write(GetBestTimesFileName(), out);
}

void Profile::LoadBestTimes()
{
    const std::string path = GetBestTimesFileName();
    std::vector<std::uint8_t> bytes;
    if (!ProfileFiles::Read(path, bytes))
    {
        return;
    }
    Korrin::BinaryReader in(bytes);
    if (!SaveFormat::ReadVersion(in, path, ProfileFiles::kWrongVersion))
    {
        return;
    }
    std::vector<TimeScoreItem> items;
    // The record count comes from the table's own size, not from the file, so a file holding more
    // or fewer records is refused below.
    const auto count = static_cast<std::uint32_t>(gBestTimes.size());
    if (in.CheckCount(count, kBestTimeRecordMinBytes, Levels::kCount))
    {
        for (std::uint32_t level = 0; level < count && in.Ok(); ++level)
        {
            TimeScoreItem item;
            item.name = in.ReadUtf16(in.ReadU32(), kMaxNameUnits);
            item.minutes = in.ReadU32();
            item.seconds = in.ReadU32();
            items.push_back(std::move(item));
        }
    }
    // Records are gathered aside and moved in only once the whole file has parsed and ended
    // exactly, so a refused file leaves every best time as it was.
    if (!in.Ok() || !in.AtEnd())
    {
        SaveFormat::Refused(path, "best times");
        return;
    }
    std::move(items.begin(), items.end(), gBestTimes.begin());
}
