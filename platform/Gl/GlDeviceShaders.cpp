// The GL device's shader programs: one vertex shader, and a fragment shader built in four variants (with
// or without the alpha test, with or without the bias of point sampling), each linked once at start-up.
#include "platform/Gl/GlDevice.h"
#include "platform/GlApi/GlContext.h"

#include <string>

namespace Platform
{

namespace
{

// The pixel offset is multiplied by w so that, once GL divides by w, it moves the corner by
// exactly uPixelOffset in clip units. A w of 0 is taken as 1, and the output's w is that same
// value.
const char* const kVertexShader = R"(#version 120
attribute vec3 aPosition;
attribute vec4 aColour;
attribute vec2 aTexCoord;
uniform mat4 uTransform;
uniform vec2 uPixelOffset;
varying vec4 vColour;
varying vec2 vTexCoord;
void main()
{
    vec4 p = uTransform * vec4(aPosition, 1.0);
    float w = p.w == 0.0 ? 1.0 : p.w;
    // Rows are drawn top row first in memory, so y turns over; z plays no part.
    gl_Position = vec4(p.x + w * uPixelOffset.x, w * uPixelOffset.y - p.y, 0.0, w);
    vColour = aColour.zyxw; // the bytes of 0xAARRGGBB lie in memory as B, G, R, A
    vTexCoord = aTexCoord;
}
)";

// Built with ALPHA_TEST and TEXEL_BIAS defined or not: a fragment that may be discarded, and a texel
// bias, cost on every pixel, so draws that need neither go without.
const char* const kFragmentShader = R"(
uniform sampler2D uTexture;
varying vec4 vColour;
varying vec2 vTexCoord;
#ifdef ALPHA_TEST
uniform float uAlphaReference;
#endif
#ifdef TEXEL_BIAS
uniform vec2 uTexelBias;
#endif
void main()
{
#ifdef TEXEL_BIAS
    vec4 colour = texture2D(uTexture, vTexCoord + uTexelBias) * vColour;
#else
    vec4 colour = texture2D(uTexture, vTexCoord) * vColour;
#endif
#ifdef ALPHA_TEST
    if (floor(colour.a * 255.0 + 0.5) < uAlphaReference)
    {
        discard;
    }
#endif
    gl_FragColor = colour;
}
)";

// Returns the compiled shader, which the caller then owns, or 0 with the compiler's log in error.
// A shader that fails is deleted here, so a 0 leaves nothing to clean up.
GLuint CompileShader(const GlFunctions& gl, GLenum kind, const std::string& source, std::string& error)
{
    const GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        // Zeroed so the text is terminated even when the driver writes no log; a longer log is cut
        // to 511 characters.
        char log[512] = {};
        gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("a shader does not compile: ") + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// GL names belong to the current context, so nothing is deleted unless this one can be made
// current. Each name is set to 0, so a second call deletes nothing.
void GlDevice::DeletePrograms()
{
    if (!mContext->MakeCurrent())
    {
        return;
    }
    for (Program& program : mPrograms)
    {
        if (program.name != 0)
        {
            mContext->Gl().DeleteProgram(program.name);
            program.name = 0;
        }
    }
}

bool GlDevice::MakeProgram(Program& program, int variant, std::string& error)
{
    const GlFunctions& gl = mContext->Gl();
    // GLSL needs #version before anything else, so the defines go after it and before the shared
    // body. A variant with both bits set gets both defines, and so both the test and the bias.
    const std::string fragmentSource =
        std::string("#version 120\n") + ((variant & kAlphaTestVariant) != 0 ? "#define ALPHA_TEST\n" : "") +
        ((variant & kTexelBiasVariant) != 0 ? "#define TEXEL_BIAS\n" : "") + kFragmentShader;
    const GLuint vertex = CompileShader(gl, GL_VERTEX_SHADER, kVertexShader, error);
    // The fragment shader is compiled only after the vertex shader succeeds, so error holds the
    // first failure.
    const GLuint fragment = vertex != 0 ? CompileShader(gl, GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (fragment == 0)
    {
        if (vertex != 0)
        {
            gl.DeleteShader(vertex);
        }
        return false;
    }
    program.name = gl.CreateProgram();
    gl.AttachShader(program.name, vertex);
    gl.AttachShader(program.name, fragment);
    // Attribute slots take effect only when bound before linking, and they must be the slots the
    // device enables and points its vertex arrays at.
    gl.BindAttribLocation(program.name, kPositionSlot, "aPosition");
    gl.BindAttribLocation(program.name, kColourSlot, "aColour");
    gl.BindAttribLocation(program.name, kTexCoordSlot, "aTexCoord");
    gl.LinkProgram(program.name);
    // A shader attached to a program is only flagged by the delete and goes with the program.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program.name, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        char log[512] = {};
        gl.GetProgramInfoLog(program.name, sizeof(log), nullptr, log);
        error = std::string("the shaders do not link: ") + log;
        return false;
    }
    // Uniform calls act on the program in use, so it is made current first; mUsedProgram records
    // it so that switching to it later is not repeated.
    gl.UseProgram(program.name);
    mUsedProgram = program.name;
    gl.Uniform1i(gl.GetUniformLocation(program.name, "uTexture"), 0);
    program.transform = gl.GetUniformLocation(program.name, "uTransform");
    program.pixelOffset = gl.GetUniformLocation(program.name, "uPixelOffset");
    // A uniform compiled out of this variant has no location, so GL gives -1 here, and callers
    // test for that before setting it.
    program.alphaReference = gl.GetUniformLocation(program.name, "uAlphaReference");
    program.texelBias = gl.GetUniformLocation(program.name, "uTexelBias");
    return true;
}

} // namespace Platform
