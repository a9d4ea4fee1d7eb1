#pragma once

#include <functional>
#include <lua.hpp>
#include <string>

namespace Korrin
{
struct Colour;
struct Rect;
struct Vector2;
} // namespace Korrin

// A reference to one value on a script's interpreter stack; it owns nothing. Readers that push values
// (GetField) leave them for the caller, who restores the top (Korrin::LuaStackGuard); the list readers
// and the walks restore it themselves. Every reader is safe on any value: nil and wrong types read as
// "not there". A value that is there but of another kind than its reader takes (Expect, the To and Get
// readers, the walks) is a fault of the data file: one log line names the file being read (the report
// scope's), the key the value was read under and the value, and the reader keeps its default.
class LuaValue
{
public:
    // The kinds a reader may expect.
    enum class Kind
    {
        Number,
        String,
        Table,
    };

    // A negative index counts from the top and is kept as the absolute position it names now. The key is
    // what the value was read under, for the log ("Body.Image", "MeshList", "List2[3]").
    LuaValue(lua_State* state, int index, std::string key = {});

    bool IsNil() const;
    bool IsTable() const;
    // A number, or a string that converts to one.
    bool IsNumber() const;
    // A string, or a number (which reads as its text).
    bool IsString() const;
    bool IsBoolean() const;
    // True when the value is of that kind (as IsNumber, IsString, IsTable); false for nil, and false with
    // the log line for a value of another kind.
    bool Expect(Kind kind) const;
    // As Expect, for a key its reader cannot do without: a missing value is logged too.
    bool Require(Kind kind) const;

    // The number, 0 when the value is not one (logged unless nil).
    float ToFloat() const;
    // A copy of the text (numbers in their text form), empty when the value is neither (logged unless
    // nil) or is not valid UTF-8 (logged).
    std::string ToString() const;
    // The number kept within low..high: one outside (NaN as low) takes the nearest bound, with a log line
    // naming the file, the key, the value and the bound used; low when the value is not a number (logged
    // unless nil).
    double ToNumberIn(double low, double high) const;
    // The number as it stands; one outside the picture's edges low..high (NaN too) is logged as ToNumberIn
    // logs it, and used as it stands all the same; 0 when the value is not a number (logged unless nil).
    double ToPictureEdge(double low, double high) const;
    // Lua's truth: false only for nil and false.
    bool ToBoolean() const;

    // Pushes the value stored under key in this table, read raw, and refers to it; nil when this is not a
    // table or the key is missing.
    LuaValue GetField(const char* key) const;
    LuaValue GetField(const std::string& key) const { return GetField(key.c_str()); }

    // Elements 1..N of this table as floats: all written and true when each is a number, otherwise
    // nothing written and false (logged unless nil). The stack top is restored.
    bool GetFloat2(float& a, float& b) const;
    bool GetFloat3(float& a, float& b, float& c) const;
    bool GetFloat4(float& a, float& b, float& c, float& d) const;
    bool GetFloat5(float& a, float& b, float& c, float& d, float& e) const;
    bool GetFloat6(float& a, float& b, float& c, float& d, float& e, float& f) const;
    bool GetFloat9(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h,
                   float& i) const;

    // The same pattern for the engine's value types: a point ("Pos"), a rectangle ("SrcRect") and a
    // colour ("Colour"), written whole or not at all. A colour's channels are kept within 0..1 as
    // ToNumberIn keeps them.
    bool GetVector2(Korrin::Vector2& vector) const;
    bool GetRect(Korrin::Rect& rect) const;
    bool GetColour(Korrin::Colour& colour) const;
    // A part of a picture of width x height ("SrcRect", a button's "Normal"): as GetRect, the edges used as
    // they stand (what lies outside the picture, the sampler wraps or clamps), one log line for each edge
    // outside it (left and right 0..width, top and bottom 0..height). A picture of no size (none loaded)
    // has no edges to lie outside.
    bool GetPictureRect(Korrin::Rect& rect, float width, float height) const;

    // Visits every key and value of this table (in the interpreter's order); the stack top is put back
    // after each visit, so a long table does not grow the stack. Nothing when this is not a table (logged
    // unless nil). The
    // visit must not add keys to the table (the interpreter cannot go on walking it then).
    void ForEachEntry(const std::function<void(const LuaValue& key, const LuaValue& value)>& visit) const;
    // Visits elements 1, 2, ... up to the first nil, with the same stack care.
    void ForEachElement(const std::function<void(int position, const LuaValue& value)>& visit) const;

    lua_State* GetState() const { return mState; }
    int GetIndex() const { return mIndex; }
    const std::string& GetKey() const { return mKey; }

private:
    int Type() const;
    bool GetFloats(float* const* outputs, int count) const;
    // Elements 1..count (all numbers) read again through ToNumberIn within 0..highs[i], into outputs.
    void KeepElementsIn(float* const* outputs, const double* highs, int count) const;
    // The log line of a value that is there but not of the kind wanted (nothing for nil).
    void LogWrongKind(const char* wanted) const;
    // The value in words for that line: the number, the text in quotes (cut short), or its kind.
    std::string Describe() const;
    std::string KeyBelow(const std::string& key) const;

    lua_State* mState;
    // Absolute stack position; 0 refers to nothing.
    int mIndex;
    std::string mKey;
};
