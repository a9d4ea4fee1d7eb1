#pragma once

#include <cstddef>
#include <gtest/gtest.h>

namespace TestSupport
{

// A save written again after it was read holds the same bytes, but that every character's figure starts
// its animation again: where a figure's time was saved (four bytes), the bytes that differ read back as 0.
template <typename Bytes>
testing::AssertionResult SameButFiguresRestarted(const Bytes& again, const Bytes& saved)
{
    if (again.size() != saved.size())
    {
        return testing::AssertionFailure() << again.size() << " bytes written again for " << saved.size();
    }
    for (std::size_t i = 0; i < again.size();)
    {
        if (again[i] == saved[i])
        {
            ++i;
            continue;
        }
        std::size_t end = i;
        for (; end < again.size() && again[end] != saved[end]; ++end)
        {
            if (again[end] != 0)
            {
                return testing::AssertionFailure() << "byte " << end << " differs and is not 0";
            }
        }
        if (end - i > 4)
        {
            return testing::AssertionFailure() << "bytes " << i << " to " << end - 1 << " differ";
        }
        i = end;
    }
    return testing::AssertionSuccess();
}

} // namespace TestSupport
