/*
 * Fills GlFunctions from the current context through SDL. Each listed entry point is looked up by
 * its gl name and then by that name with EXT, and the first one found under neither name ends the
 * load and is reported by name. BlitFramebuffer is looked up last, and only when the version
 * string or an extension says it works; otherwise it stays null.
 */
#include "platform/GlApi/GlFunctions.h"

#include <SDL.h>

namespace Platform
{

namespace
{

void* Lookup(const char* name)
{
    if (void* address = SDL_GL_GetProcAddress(name))
    {
        return address;
    }
    // A 2.1 context may offer framebuffer objects only as the older extension.
    return SDL_GL_GetProcAddress((std::string(name) + "EXT").c_str());
}

} // namespace

bool GlFunctions::Load(std::string& missing)
{
// Each expansion assigns one member and returns at once on null, so the members after the missing
// one are left as they were.
#define WF_GL_LOAD(name, type)                                                                               \
    name = reinterpret_cast<type>(Lookup("gl" #name));                                                       \
    if (name == nullptr)                                                                                     \
    {                                                                                                        \
        missing = "gl" #name;                                                                                \
        return false;                                                                                        \
    }
    WF_GL_FUNCTIONS(WF_GL_LOAD)
#undef WF_GL_LOAD
    // Any name finds an address on some systems: the version or the extensions tell whether it works.
    const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    // A version such as 4.6 passes on its first two characters; a 2.1 context passes only through
    // one of the two extensions. GetString is usable here because the list above loaded it.
    const bool blits = (version != nullptr && version[0] >= '3' && version[0] <= '9' && version[1] == '.') ||
                       SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object") == SDL_TRUE ||
                       SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit") == SDL_TRUE;
    BlitFramebuffer =
        blits ? reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(Lookup("glBlitFramebuffer")) : nullptr;
    return true;
}

} // namespace Platform
