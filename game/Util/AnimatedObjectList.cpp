/*
 * Reads decorations from a global Lua table whose entries are tables, and creates and owns one
 * AnimatedObject per entry. Load first turns every entry into a Description with defaults and
 * closes the script, and only then loads the sprites and initialises the objects. The first three
 * objects can be shown or hidden together, and any one can be hidden by index. Clear and the
 * destructor delete every object.
 */
#include "game/Util/AnimatedObjectList.h"

#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "game/Util/AnimatedObject.h"

#include <cmath>
#include <lua.hpp>
#include <vector>

namespace
{

// The values an object gets for any slot the script leaves out or gives the wrong type.
struct Description
{
    float x = 0.0f;
    float y = 0.0f;
    std::string sprite = "empty";
    float period = 3.0f;
    float scale = 1.0f;
    bool enabled = true;
    float alpha = 1.0f;
};

// Reads the positional slots 1 to 7 of one entry. x and y are taken only as a pair: a table with a
// number x but a string y keeps both at 0.
Description Describe(const LuaValue& table)
{
    Description description;
    lua_State* state = table.GetState();
    // Each call pushes one slot without metamethods; the guard declared next pops them all when
    // Describe returns.
    auto element = [&](int position)
    {
        lua_rawgeti(state, table.GetIndex(), position);
        return LuaValue(state, -1);
    };
    Korrin::LuaStackGuard guard(state);
    const LuaValue x = element(1);
    const LuaValue y = element(2);
    if (x.IsNumber() && y.IsNumber())
    {
        description.x = x.ToFloat();
        description.y = y.ToFloat();
    }
    if (const LuaValue sprite = element(3); sprite.IsString())
    {
        description.sprite = sprite.ToString();
    }
    if (const LuaValue period = element(4); period.IsNumber())
    {
        // The period is rounded to a whole number here (2.6 becomes 3), because Init turns it into
        // an integer.
        description.period = std::round(period.ToFloat());
    }
    if (const LuaValue scale = element(5); scale.IsNumber())
    {
        description.scale = scale.ToFloat();
    }
    if (const LuaValue enabled = element(6); enabled.IsNumber())
    {
        // enabled is a number rounded first, so 0.4 becomes 0 and disables the object while 0.6
        // keeps it on.
        description.enabled =
            Korrin::CheckedInteger<int>(std::round(enabled.ToFloat()), description.enabled) != 0;
    }
    if (const LuaValue alpha = element(7); alpha.IsNumber())
    {
        description.alpha = alpha.ToFloat();
    }
    return description;
}

} // namespace

AnimatedObjectList::~AnimatedObjectList()
{
    Clear();
}

void AnimatedObjectList::Load(const std::string& scriptFile, const std::string& tableName)
{
    mName = tableName;
    std::vector<Description> descriptions;
    {
        Korrin::LuaScript script;
        script.LoadFile(scriptFile, Korrin::LuaScript::IfMissing::Report);
        Korrin::LuaStackGuard guard(script.GetState());
        const LuaValue list = script.GetGlobal(tableName.c_str());
        if (!list.Expect(LuaValue::Kind::Table))
        {
            // The missing table is reported and Load goes on; the header states that such a global
            // adds no objects.
            script.ReportMissingTable(tableName, "nothing of it is shown");
        }
        list.ForEachEntry(
            [&descriptions](const LuaValue& /*key*/, const LuaValue& value)
            {
                // Entries that are not tables are skipped and keys are ignored, so objects follow
                // the order in which ForEachEntry visits them.
                if (value.IsTable())
                {
                    descriptions.push_back(Describe(value));
                }
            });
    }
    // Without a sprite manager, objects are still created with a null sprite; Update then logs and
    // returns false, and Draw does nothing.
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    for (const Description& description : descriptions)
    {
        auto* object = new AnimatedObject();
        object->Init(description.x, description.y,
                     sprites != nullptr ? sprites->LoadAnimatedSprite(description.sprite, scriptFile)
                                        : nullptr,
                     description.period, description.scale, description.enabled, description.alpha);
        // Load appends and does not clear earlier objects, so a second call adds to the list while
        // mName is replaced.
        mObjects.push_back(object);
    }
}

// Only disabled objects are rewound, so an enabled one keeps its current play or wait.
bool AnimatedObjectList::ShowFirstThree()
{
    if (mObjects.size() < 3)
    {
        return false;
    }
    for (std::size_t index = 0; index < 3; ++index)
    {
        AnimatedObject* object = mObjects.Elements()[index];
        if (!object->IsEnabled())
        {
            // Rewind leaves mNextStart at 0, so a one-shot object's first Update after it finds
            // mNextStart <= mTime and starts a play at once.
            object->Rewind(true);
        }
    }
    return true;
}

bool AnimatedObjectList::HideFirstThree()
{
    if (mObjects.size() < 3)
    {
        return false;
    }
    for (std::size_t index = 0; index < 3; ++index)
    {
        AnimatedObject* object = mObjects.Elements()[index];
        if (object->IsEnabled())
        {
            object->Rewind(false);
        }
    }
    return true;
}

// An index past the end returns false; an object that is already disabled still counts as hidden
// and returns true.
bool AnimatedObjectList::Hide(std::size_t index)
{
    if (index >= mObjects.size())
    {
        return false;
    }
    AnimatedObject* object = mObjects.Elements()[index];
    if (object->IsEnabled())
    {
        object->Rewind(false);
    }
    return true;
}

// Every object is deleted and the name is cleared, leaving the list as freshly built.
void AnimatedObjectList::Clear()
{
    for (AnimatedObject* object : mObjects)
    {
        delete object;
    }
    mObjects.clear();
    mName.clear();
}
