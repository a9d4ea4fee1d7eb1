/*
 * Keeps one loaded font per file name and owns it; names are lowercased first, so names differing
 * only in case share one font.
 */
#include "engine/Gui/FontManager.h"

#include "engine/Gui/Font.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Util/ValueText.h"

#include <utility>

namespace Korrin
{

FontManager::FontManager() = default;

FontManager::~FontManager() = default;

FontManager* FontManager::GetInstance()
{
    return CheckedInstance("FontManager::mSingleton==NULL", kEngineModule, "Source\\Gui\\FontManager", 11);
}

Font* FontManager::GetFont(const std::string& fileName)
{
    const std::string name = ToLower(fileName);
    auto found = mFonts.find(name);
    if (found == mFonts.end())
    {
        // A first request loads the font; a bad file still stores a font that draws nothing, so
        // later requests reuse it.
        found = mFonts.emplace(name, std::make_unique<Font>(name)).first;
    }
    return found->second.get();
}

} // namespace Korrin
