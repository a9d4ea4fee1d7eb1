/*
 * Tests that `SdlWindowSystem` shows software frames on its window. Frames are given with a row
 * pitch wider than their width. A frame the size of the window's surface must appear pixel for
 * pixel, and a frame of half that size must appear scaled up. The fixture makes the window, or
 * skips the test when SDL has no display. Pixels are read back from the window surface and
 * compared in 0xAARRGGBB form.
 */
#include "platform/Window/SdlWindowSystem.h"

#include <SDL.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The window is requested at 64 x 48. The test then uses the surface's own size.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A frame with a wider row pitch than its width, as the device's buffers may have.
struct Frame
{
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<std::uint32_t> pixels;

    // Five pixels past each row are unused padding. The colour encodes the position as red x × 4,
    // green y × 5 and blue (x + y) & 0xFF, so (2, 3) is 0xFF080F05.
    Frame(int w, int h) : width(w), height(h), pitch(w + 5), pixels(static_cast<std::size_t>(pitch) * h)
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 4) << 16 |
                           static_cast<std::uint32_t>(y * 5) << 8 |
                           static_cast<std::uint32_t>((x + y) & 0xFF);
            }
        }
    }

    // Rows are `pitch` pixels apart, not `width`.
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
};

std::uint32_t ShownPixel(SDL_Surface* surface, int x, int y)
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    const auto* row =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    SDL_GetRGB(value, surface->format, &red, &green, &blue);
    // Alpha is forced to 0xFF so the result matches the opaque pixels of `Frame`.
    return 0xFF000000u | static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
           blue;
}

class SdlWindowSystemFrames : public testing::Test
{
protected:
    void SetUp() override
    {
        try
        {
            mWindows = std::make_unique<Platform::SdlWindowSystem>();
        }
        catch (const Platform::SdlWindowSystem::NoDisplay& error)
        {
            // `GTEST_SKIP` ends `SetUp`, so the window is never made and the test body does not
            // run.
            GTEST_SKIP() << "no display (" << error.what() << "); SDL_VIDEODRIVER=offscreen gives one";
        }
        // The window procedure hands every message to the default handling.
        mWindows->CreateAppWindow("frames", 0, {0, 0, kWidth, kHeight},
                                  [this](Platform::WindowHandle window, std::uint32_t code,
                                         std::uintptr_t first, std::intptr_t second)
                                  { return mWindows->DefaultProcedure(window, code, first, second); });
        ASSERT_NE(mWindows->NativeWindow(), nullptr);
    }

    std::unique_ptr<Platform::SdlWindowSystem> mWindows;
};

TEST_F(SdlWindowSystemFrames, AFrameReachesTheWindowWholeAndStretchedWhenItsSizeDiffers)
{
    // The window's own surface is the window system's to make first: a one-pixel frame sets it up.
    const std::uint32_t black = 0xFF000000u;
    // A one-pixel frame with pitch 1 makes the window system create the surface, which is then
    // read back.
    mWindows->PresentPixels(&black, 1, 1, 1);
    SDL_Surface* surface = SDL_GetWindowSurface(mWindows->NativeWindow());
    ASSERT_NE(surface, nullptr);
    // The surface's size is used because it need not equal `kWidth` x `kHeight`.
    const int width = surface->w;
    const int height = surface->h;

    Frame whole(width, height);
    mWindows->PresentPixels(whole.pixels.data(), whole.width, whole.height, whole.pitch);
    surface = SDL_GetWindowSurface(mWindows->NativeWindow());
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            ASSERT_EQ(ShownPixel(surface, x, y), whole.At(x, y)) << "at " << x << ", " << y;
        }
    }

    // Half the size: every frame pixel covers two by two of the window's.
    Frame half(width / 2, height / 2);
    // Each window pixel (x, y) should show frame pixel (x / 2, y / 2): window (5, 3) shows (2, 1).
    // When a size is odd, its last row or column is not checked.
    mWindows->PresentPixels(half.pixels.data(), half.width, half.height, half.pitch);
    surface = SDL_GetWindowSurface(mWindows->NativeWindow());
    for (int y = 0; y < half.height * 2; ++y)
    {
        for (int x = 0; x < half.width * 2; ++x)
        {
            ASSERT_EQ(ShownPixel(surface, x, y), half.At(x / 2, y / 2)) << "at " << x << ", " << y;
        }
    }

    // A window that shows software frames gives no OpenGL context: it would take the window's pixels.
    std::string error;
    // The null context comes with an explanation in `error`.
    EXPECT_EQ(mWindows->OpenGlContext(error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
