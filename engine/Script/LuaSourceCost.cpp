#include "engine/Script/LuaSourceCost.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Korrin
{

namespace
{

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNamePart(char c)
{
    return IsNameStart(c) || IsDigit(c);
}

// The names and string constants of a text as its compiler meets them, each decoded as the compiler
// keeps it. Comments and numbers are passed over; a text that does not compile is read as far as it goes.
class Constants
{
public:
    explicit Constants(std::string_view text) : mText(text) {}

    // The next name or string constant into `constant`; false at the text's end.
    bool Next(std::string& constant)
    {
        while (mAt < mText.size())
        {
            const char c = mText[mAt];
            if (c == '-' && Peek(1) == '-')
            {
                mAt += 2;
                SkipComment();
            }
            else if (c == '[' && LongBracketLevel() >= 0)
            {
                ReadLong(constant);
                return true;
            }
            else if (c == '"' || c == '\'')
            {
                ReadQuoted(constant);
                return true;
            }
            else if (IsNameStart(c))
            {
                const std::size_t start = mAt;
                while (mAt < mText.size() && IsNamePart(mText[mAt]))
                {
                    ++mAt;
                }
                constant.assign(mText.substr(start, mAt - start));
                return true;
            }
            else if (IsDigit(c) || (c == '.' && IsDigit(Peek(1))))
            {
                SkipNumber();
            }
            else
            {
                ++mAt;
            }
        }
        return false;
    }

private:
    char Peek(std::size_t ahead) const { return mAt + ahead < mText.size() ? mText[mAt + ahead] : '\0'; }

    // At "[": the count of "=" of a long bracket that opens here, or -1 when none does.
    int LongBracketLevel() const
    {
        std::size_t at = mAt + 1;
        while (at < mText.size() && mText[at] == '=')
        {
            ++at;
        }
        return at < mText.size() && mText[at] == '[' ? static_cast<int>(at - mAt - 1) : -1;
    }

    void SkipComment()
    {
        if (Peek(0) == '[' && LongBracketLevel() >= 0)
        {
            std::string ignored;
            ReadLong(ignored);
            return;
        }
        while (mAt < mText.size() && mText[mAt] != '\n')
        {
            ++mAt;
        }
    }

    void SkipNumber()
    {
        while (mAt < mText.size())
        {
            const char c = mText[mAt];
            const bool exponentSign =
                (c == '+' || c == '-') && mAt > 0 && (mText[mAt - 1] == 'e' || mText[mAt - 1] == 'E');
            if (!IsNamePart(c) && c != '.' && !exponentSign)
            {
                return;
            }
            ++mAt;
        }
    }

    // At "[": the text up to its closing bracket, a first line break left out.
    void ReadLong(std::string& constant)
    {
        const auto level = static_cast<std::size_t>(LongBracketLevel());
        mAt += level + 2;
        if (Peek(0) == '\r' || Peek(0) == '\n')
        {
            ++mAt;
        }
        const std::string close = "]" + std::string(level, '=') + "]";
        const std::size_t end = mText.find(close, mAt);
        const std::size_t stop = end == std::string_view::npos ? mText.size() : end;
        constant.assign(mText.substr(mAt, stop - mAt));
        mAt = end == std::string_view::npos ? mText.size() : end + close.size();
    }

    void ReadQuoted(std::string& constant)
    {
        const char quote = mText[mAt++];
        constant.clear();
        while (mAt < mText.size() && mText[mAt] != quote && mText[mAt] != '\n')
        {
            if (mText[mAt] != '\\')
            {
                constant += mText[mAt++];
                continue;
            }
            ++mAt;
            constant += Escaped();
        }
        ++mAt;
    }

    // After "\": the byte the escape stands for.
    char Escaped()
    {
        if (mAt >= mText.size())
        {
            return '\\';
        }
        const char c = mText[mAt];
        if (IsDigit(c))
        {
            int value = 0;
            for (int digits = 0; digits < 3 && mAt < mText.size() && IsDigit(mText[mAt]); ++digits)
            {
                value = value * 10 + (mText[mAt++] - '0');
            }
            return static_cast<char>(value);
        }
        ++mAt;
        switch (c)
        {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            return c;
        }
    }

    std::string_view mText;
    std::size_t mAt = 0;
};

} // namespace

std::uint32_t LuaSourceCost::Hash(std::string_view string)
{
    auto hash = static_cast<std::uint32_t>(string.size());
    const std::size_t step = (string.size() >> 5) + 1;
    for (std::size_t left = string.size(); left >= step; left -= step)
    {
        hash ^= (hash << 5) + (hash >> 2) + static_cast<unsigned char>(string[left - 1]);
    }
    return hash;
}

std::uint64_t LuaSourceCost::BytesToCompile(std::string_view text)
{
    std::uint64_t bytes = text.size();
    std::unordered_set<std::string> met;
    // The count of strings met so far, by their hash.
    std::unordered_map<std::uint32_t, std::uint64_t> sharing;
    Constants constants(text);
    std::string constant;
    while (constants.Next(constant))
    {
        std::uint64_t& alike = sharing[Hash(constant)];
        const bool first = met.insert(constant).second;
        // A string met before is compared with the others of its hash until the table finds it.
        bytes += (first ? alike : alike - 1) * (constant.size() + kChainStepBytes);
        alike += first ? 1u : 0u;
    }
    return bytes;
}

} // namespace Korrin
