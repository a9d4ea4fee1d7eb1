/*
 * Reads one interpreter stack slot at a time. Every reader starts from Type(), which reads a null
 * state, index 0 or a slot above the current top as LUA_TNONE, so a reference whose slot is gone
 * reads as nil. Kind checks go through Expect, which logs through ReportFileScope::LogFault using
 * the value's dotted key and its Describe() wording. GetField pushes one slot and leaves it for
 * the caller. The list readers and the walks pin the top with LuaStackGuard and settle back to it
 * after each element.
 */
#include "engine/Script/LuaValue.h"

#include "engine/Log/ReportFileScope.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <cstdio>
#include <string>
#include <utf8cpp/utf8.h>
#include <utility>

namespace
{

// The longest list GetFloats reads (GetFloat9). It sizes both the wording table and the values
// buffer, so count must stay within 1..kMostFloats.
constexpr int kMostFloats = 9;
// A text longer than this is cut in the log line.
constexpr std::size_t kMostTextShown = 40;

// Indexed by the count of numbers wanted; the GetFloatN callers pass 2 to 9, so entry 0 is not
// chosen by them.
const char* const kFloatsWanted[kMostFloats + 1] = {
    "",
    "a list of 1 number",
    "a list of 2 numbers",
    "a list of 3 numbers",
    "a list of 4 numbers",
    "a list of 5 numbers",
    "a list of 6 numbers",
    "a list of 7 numbers",
    "a list of 8 numbers",
    "a list of 9 numbers",
};

// The words Expect and Require put after "not" in their log line; the empty return is reached only
// for a value outside the three kinds.
const char* NameOf(LuaValue::Kind kind)
{
    switch (kind)
    {
    case LuaValue::Kind::Number:
        return "a number";
    case LuaValue::Kind::String:
        return "a text";
    case LuaValue::Kind::Table:
        return "a table";
    }
    return "";
}

// Turns a relative index (-1 is the top) into its position from the bottom, so the reference keeps
// naming the same slot after later pushes. Pseudo-indices (LUA_REGISTRYINDEX and below) pass
// unchanged. Example: with top 5, index -1 gives 5 - 1 + 1 = 5, while index -7 gives -1, which is
// clamped to 0 and so reads as nothing.
int AbsoluteIndex(lua_State* state, int index)
{
    if (state == nullptr)
    {
        return 0;
    }
    if (index < 0 && index > LUA_REGISTRYINDEX)
    {
        const int absolute = lua_gettop(state) + index + 1;
        return absolute > 0 ? absolute : 0;
    }
    return index;
}

} // namespace

LuaValue::LuaValue(lua_State* state, int index, std::string key)
    : mState(state), mIndex(AbsoluteIndex(state, index)), mKey(std::move(key))
{
}

// "Body" and "Image" give "Body.Image"; at the root (empty key) the result is just "Image".
std::string LuaValue::KeyBelow(const std::string& key) const
{
    return mKey.empty() ? key : mKey + "." + key;
}

// Numbers use %.17g so the logged value gives back the exact double. Texts are cut at
// kMostTextShown bytes, and bytes below 0x20 become '?', so a line break in the data cannot split
// the log line.
std::string LuaValue::Describe() const
{
    switch (Type())
    {
    case LUA_TNUMBER:
    {
        char text[48];
        std::snprintf(text, sizeof(text), "the number %.17g", lua_tonumber(mState, mIndex));
        return text;
    }
    case LUA_TSTRING:
    {
        std::size_t length = 0;
        const char* text = lua_tolstring(mState, mIndex, &length);
        std::string shown(text, length < kMostTextShown ? length : kMostTextShown);
        for (char& c : shown)
        {
            c = static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        }
        return "the text \"" + shown + (length > kMostTextShown ? "...\"" : "\"");
    }
    case LUA_TBOOLEAN:
        return lua_toboolean(mState, mIndex) != 0 ? "true" : "false";
    case LUA_TTABLE:
        return "a table";
    default:
        return std::string("a ") + lua_typename(mState, Type());
    }
}

// Nil and absent values stay silent, so an optional key left out of the data costs no log line;
// absence is logged only through Require.
void LuaValue::LogWrongKind(const char* wanted) const
{
    if (IsNil())
    {
        return;
    }
    Korrin::ReportFileScope::LogFault("%s is %s, not %s: its default stays",
                                      mKey.empty() ? "a value" : mKey.c_str(), Describe().c_str(), wanted);
}

bool LuaValue::Expect(Kind kind) const
{
    bool holds = false;
    switch (kind)
    {
    case Kind::Number:
        holds = IsNumber();
        break;
    case Kind::String:
        holds = IsString();
        break;
    case Kind::Table:
        holds = IsTable();
        break;
    }
    if (!holds)
    {
        LogWrongKind(NameOf(kind));
    }
    return holds;
}

// An absent key is logged as missing and false is returned; anything present goes to Expect, which
// logs a wrong kind instead.
bool LuaValue::Require(Kind kind) const
{
    if (!IsNil())
    {
        return Expect(kind);
    }
    Korrin::ReportFileScope::LogFault("%s is missing, not %s: its default stays",
                                      mKey.empty() ? "a value" : mKey.c_str(), NameOf(kind));
    return false;
}

// Index 0 and positions above the current top give LUA_TNONE. Negative pseudo-indices go to
// lua_type without this check.
int LuaValue::Type() const
{
    if (mState == nullptr || mIndex == 0 || (mIndex > 0 && mIndex > lua_gettop(mState)))
    {
        return LUA_TNONE;
    }
    return lua_type(mState, mIndex);
}

bool LuaValue::IsNil() const
{
    // LUA_TNONE is -1 and LUA_TNIL is 0, so an absent slot and a real nil both count as nil here.
    return Type() <= LUA_TNIL;
}

bool LuaValue::IsTable() const
{
    return Type() == LUA_TTABLE;
}

bool LuaValue::IsNumber() const
{
    // lua_isnumber also accepts a string that converts, so "12" counts as a number. The LUA_TNONE
    // test keeps a dead slot away from the interpreter.
    return Type() != LUA_TNONE && lua_isnumber(mState, mIndex) != 0;
}

bool LuaValue::IsString() const
{
    // Numbers count as text because lua_tolstring converts them; ToString does so on a copy.
    const int type = Type();
    return type == LUA_TSTRING || type == LUA_TNUMBER;
}

bool LuaValue::IsBoolean() const
{
    return Type() == LUA_TBOOLEAN;
}

float LuaValue::ToFloat() const
{
    return Expect(Kind::Number) ? static_cast<float>(lua_tonumber(mState, mIndex)) : 0.0f;
}

// Example: with range 0..1, a value of 1.5 returns 1 and logs the line. NaN fails both comparisons
// and also fails value > high, so low is used.
double LuaValue::ToNumberIn(double low, double high) const
{
    if (!Expect(Kind::Number))
    {
        return low;
    }
    const double value = lua_tonumber(mState, mIndex);
    if (value >= low && value <= high)
    {
        return value;
    }
    const double used = value > high ? high : low;
    Korrin::ReportFileScope::LogFault("%s is %s, out of range %.17g to %.17g: %.17g used",
                                      mKey.empty() ? "a value" : mKey.c_str(), Describe().c_str(), low, high,
                                      used);
    return used;
}

// The negated range test also catches NaN, which is logged and then returned as it stands.
double LuaValue::ToPictureEdge(double low, double high) const
{
    if (!Expect(Kind::Number))
    {
        return 0.0;
    }
    const double value = lua_tonumber(mState, mIndex);
    if (!(value >= low && value <= high))
    {
        Korrin::ReportFileScope::LogFault(
            "%s is %s, out of its picture's range %.17g to %.17g: used as it stands",
            mKey.empty() ? "a value" : mKey.c_str(), Describe().c_str(), low, high);
    }
    return value;
}

std::string LuaValue::ToString() const
{
    // One free slot is needed for the copy pushed below.
    if (!Expect(Kind::String) || !lua_checkstack(mState, 1))
    {
        return {};
    }
    // Converting a number changes the stack slot in place, which would break a walk over that key: the
    // conversion is made on a copy.
    lua_pushvalue(mState, mIndex);
    std::size_t length = 0;
    const char* text = lua_tolstring(mState, -1, &length);
    std::string copy(text, length);
    lua_pop(mState, 1);
    if (!utf8::is_valid(copy.begin(), copy.end()))
    {
        // Every text of the data is a name, a file name or words shown: bytes that are not UTF-8 are a
        // garbled value, which must not reach a lookup or the screen.
        Korrin::ReportFileScope::LogFault("%s is a text that is not valid UTF-8: its default stays",
                                          mKey.empty() ? "a value" : mKey.c_str());
        return {};
    }
    return copy;
}

bool LuaValue::ToBoolean() const
{
    // A dead slot (LUA_TNONE) reads as false.
    return Type() != LUA_TNONE && lua_toboolean(mState, mIndex) != 0;
}

// Pushes exactly one slot, either the field or nil, and refers to it with the dotted key. If the
// stack cannot grow, it pushes nothing and returns a reference to index 0, which reads as nil.
// lua_rawget skips metatables, so an __index on the data table is never consulted.
LuaValue LuaValue::GetField(const char* key) const
{
    if (mState == nullptr || !lua_checkstack(mState, 2))
    {
        return LuaValue(mState, 0);
    }
    if (IsTable())
    {
        lua_pushstring(mState, key);
        lua_rawget(mState, mIndex);
    }
    else
    {
        lua_pushnil(mState);
    }
    return LuaValue(mState, lua_gettop(mState), KeyBelow(key));
}

// Works in two passes. The first pushes elements 1..count and stops at the first that is not a
// number, so a bad list writes no output. Example: {1, "x"} read by GetFloat2 fails at element 2
// and logs "a list of 2 numbers". The second pass converts the pushed slots, and only then writes
// the outputs. The guard pops every pushed element on either return.
bool LuaValue::GetFloats(float* const* outputs, int count) const
{
    if (!IsTable())
    {
        LogWrongKind(kFloatsWanted[count]);
        return false;
    }
    // All count elements stay pushed together until the conversions, so room for count slots is
    // reserved first.
    if (!lua_checkstack(mState, count))
    {
        return false;
    }
    Korrin::LuaStackGuard guard(mState);
    for (int element = 1; element <= count; ++element)
    {
        lua_rawgeti(mState, mIndex, element);
        if (!lua_isnumber(mState, -1))
        {
            LogWrongKind(kFloatsWanted[count]);
            return false;
        }
    }
    float values[kMostFloats];
    for (int element = 0; element < count; ++element)
    {
        // The first element pushed sits just above the guard's top, so element i is at top + 1 +
        // i.
        values[element] = static_cast<float>(lua_tonumber(mState, guard.GetTop() + 1 + element));
    }
    for (int element = 0; element < count; ++element)
    {
        *outputs[element] = values[element];
    }
    return true;
}

bool LuaValue::GetFloat2(float& a, float& b) const
{
    float* const outputs[] = {&a, &b};
    return GetFloats(outputs, 2);
}

bool LuaValue::GetFloat3(float& a, float& b, float& c) const
{
    float* const outputs[] = {&a, &b, &c};
    return GetFloats(outputs, 3);
}

bool LuaValue::GetFloat4(float& a, float& b, float& c, float& d) const
{
    float* const outputs[] = {&a, &b, &c, &d};
    return GetFloats(outputs, 4);
}

bool LuaValue::GetFloat5(float& a, float& b, float& c, float& d, float& e) const
{
    float* const outputs[] = {&a, &b, &c, &d, &e};
    return GetFloats(outputs, 5);
}

bool LuaValue::GetFloat6(float& a, float& b, float& c, float& d, float& e, float& f) const
{
    float* const outputs[] = {&a, &b, &c, &d, &e, &f};
    return GetFloats(outputs, 6);
}

bool LuaValue::GetFloat9(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h,
                         float& i) const
{
    float* const outputs[] = {&a, &b, &c, &d, &e, &f, &g, &h, &i};
    return GetFloats(outputs, kMostFloats);
}

bool LuaValue::GetVector2(Korrin::Vector2& vector) const
{
    return GetFloat2(vector.x, vector.y);
}

// Elements 1..4 are left, top, right, bottom in that order.
bool LuaValue::GetRect(Korrin::Rect& rect) const
{
    return GetFloat4(rect.left, rect.top, rect.right, rect.bottom);
}

// Reads each element again and clamps it through ToNumberIn with low 0, logging under keys such as
// "Colour[2]". Each element is pushed and popped in turn, so one free slot is enough. The caller
// has already checked that every element is a number.
void LuaValue::KeepElementsIn(float* const* outputs, const double* highs, int count) const
{
    if (!lua_checkstack(mState, 1))
    {
        return;
    }
    Korrin::LuaStackGuard guard(mState);
    for (int element = 1; element <= count; ++element)
    {
        lua_rawgeti(mState, mIndex, element);
        const LuaValue value(mState, -1, mKey + "[" + std::to_string(element) + "]");
        *outputs[element - 1] = static_cast<float>(value.ToNumberIn(0.0, highs[element - 1]));
        lua_settop(mState, guard.GetTop());
    }
}

// GetRect writes the rectangle first; the edge checks after it only log and never change it.
// Example: with width 64, a right edge of 70 logs "out of its picture's range 0 to 64", and 70 is
// kept.
bool LuaValue::GetPictureRect(Korrin::Rect& rect, float width, float height) const
{
    if (!GetRect(rect))
    {
        return false;
    }
    if (width > 0.0f && height > 0.0f && lua_checkstack(mState, 1))
    {
        Korrin::LuaStackGuard guard(mState);
        const auto wide = static_cast<double>(width);
        const auto high = static_cast<double>(height);
        const double highs[] = {wide, high, wide, high};
        for (int element = 1; element <= 4; ++element)
        {
            lua_rawgeti(mState, mIndex, element);
            LuaValue(mState, -1, mKey + "[" + std::to_string(element) + "]")
                .ToPictureEdge(0.0, highs[element - 1]);
            lua_settop(mState, guard.GetTop());
        }
    }
    return true;
}

// Reads into a local, so colour is left untouched when the list is wrong. The channels are then
// clamped, so {1.2, 0.5, 0, 1} gives red 1 with one log line.
bool LuaValue::GetColour(Korrin::Colour& colour) const
{
    Korrin::Colour read;
    if (!GetFloat4(read.red, read.green, read.blue, read.alpha))
    {
        return false;
    }
    float* const channels[] = {&read.red, &read.green, &read.blue, &read.alpha};
    const double highs[] = {1.0, 1.0, 1.0, 1.0};
    KeepElementsIn(channels, highs, 4);
    colour = read;
    return true;
}

// Follows the lua_next protocol. A nil first key starts the walk; each step pops the key and
// pushes the next key at keyIndex and its value at keyIndex + 1. A number key is read only through
// lua_tonumber, never lua_tolstring, so the key slot is not converted in place and the walk goes
// on.
void LuaValue::ForEachEntry(
    const std::function<void(const LuaValue& key, const LuaValue& value)>& visit) const
{
    if (!Expect(Kind::Table) || !lua_checkstack(mState, 3))
    {
        return;
    }
    Korrin::LuaStackGuard guard(mState);
    lua_pushnil(mState);
    const int keyIndex = lua_gettop(mState);
    while (lua_next(mState, mIndex) != 0)
    {
        // A text key names the value below this table; a number its place; another kind no more.
        std::string key;
        if (lua_type(mState, keyIndex) == LUA_TSTRING)
        {
            std::size_t length = 0;
            const char* text = lua_tolstring(mState, keyIndex, &length);
            key = KeyBelow(std::string(text, length));
        }
        else if (lua_type(mState, keyIndex) == LUA_TNUMBER)
        {
            char place[48];
            // Key 3 of "List2" gives "List2[3]".
            std::snprintf(place, sizeof(place), "[%.17g]", lua_tonumber(mState, keyIndex));
            key = mKey + place;
        }
        else
        {
            key = mKey + "[]";
        }
        visit(LuaValue(mState, keyIndex), LuaValue(mState, keyIndex + 1, std::move(key)));
        // Only the key stays for the next step, whatever the visit pushed.
        lua_settop(mState, keyIndex);
    }
}

// Stops at the first nil, so {1, nil, 3} visits position 1 only. Reads are raw, and the guard
// restores the top on the return.
void LuaValue::ForEachElement(const std::function<void(int position, const LuaValue& value)>& visit) const
{
    if (!Expect(Kind::Table) || !lua_checkstack(mState, 2))
    {
        return;
    }
    Korrin::LuaStackGuard guard(mState);
    for (int position = 1;; ++position)
    {
        lua_rawgeti(mState, mIndex, position);
        if (lua_isnil(mState, -1))
        {
            return;
        }
        visit(position, LuaValue(mState, guard.GetTop() + 1, mKey + "[" + std::to_string(position) + "]"));
        lua_settop(mState, guard.GetTop());
    }
}
