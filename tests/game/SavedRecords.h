#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace TestSupport
{

// The records of a level save, each followed by its u32 length, taken apart from the end of the bytes
// (the length follows its record) without the records' own readers. Empty when the lengths do not add up.
inline std::vector<std::vector<std::uint8_t>> SavedRecords(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::vector<std::uint8_t>> records;
    std::size_t end = bytes.size();
    while (end > 0)
    {
        std::uint32_t length = 0;
        if (end < sizeof(length))
        {
            return {};
        }
        std::memcpy(&length, bytes.data() + end - sizeof(length), sizeof(length));
        if (length > end - sizeof(length))
        {
            return {};
        }
        const std::size_t start = end - sizeof(length) - length;
        records.insert(records.begin(),
                       std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(start),
                                                 bytes.begin() + static_cast<long>(start + length)));
        end = start;
    }
    return records;
}

// A little-endian field at its offset in a record; a negative offset counts from the record's end.
template <typename T>
T RecordField(const std::vector<std::uint8_t>& record, long offset)
{
    T value{};
    const long at = offset < 0 ? static_cast<long>(record.size()) + offset : offset;
    if (at >= 0 && static_cast<std::size_t>(at) + sizeof(T) <= record.size())
    {
        std::memcpy(&value, record.data() + at, sizeof(T));
    }
    return value;
}

} // namespace TestSupport
