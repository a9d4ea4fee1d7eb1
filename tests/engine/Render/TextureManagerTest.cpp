/*
 * Tests TextureManager loading through a FileSysManager rooted in a temporary folder. The fixture
 * writes small JPEG and PNG files into media, and the tests ask for them by bare name. Covered:
 * counted sharing by case-blind name; alpha taken from a same-size _a JPEG; missing, broken and
 * truncated files; holding textures across unloads; background decoding between StartDecoding and
 * FinishDecoding; and a device that takes pictures by size alone. Each test builds its own folder
 * and files, so results depend only on what that test writes.
 */
#include "engine/File/FileSysManager.h"
#include "platform/Image/JpegWriter.h"
#include "platform/Image/PngCodec.h"
#include "platform/Raster/SoftwareDevice.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/ReportRecorder.h"

#include <gtest/gtest.h>

using Korrin::Texture;
using Korrin::TextureManager;
using TestSupport::ReportRecorder;

namespace
{

// Gives an image of one ARGB colour; the pixel count is width times height, so 8 by 4 gives 32
// equal pixels.
Platform::Image Flat(int width, int height, std::uint32_t argb)
{
    Platform::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width * height), argb);
    return image;
}

class TextureManagerTest : public testing::Test
{
protected:
    TextureManagerTest()
    {
        ReportRecorder::Clear();
        // Bare names such as glass.png are found under media through this directory.
        mFiles.AddDirectory("media");
        // The image writers are given full paths inside media, so the empty file is written first
        // through mFolder to put the folder in place.
        mFolder.Write("media/.keep", "");
        const std::string media = mFolder.Path() + "/media/";
        // Tree.jpg is written with a capital letter but requested as tree.jpg, so finding it does
        // not depend on the name's case. Its partner Tree_a.jpg is grey 0x80, the alpha later
        // expected at every texel.
        Platform::JpegWriter::WriteFile(Flat(8, 4, 0xFF2080F0u), 100, false, media + "Tree.jpg");
        Platform::JpegWriter::WriteFile(Flat(8, 4, 0xFF808080u), 100, true, media + "Tree_a.jpg");
        Platform::JpegWriter::WriteFile(Flat(8, 4, 0xFF2080F0u), 100, false, media + "rock.jpg");
        // rock_a.jpg is 4 by 4 while rock.jpg is 8 by 4, so the alpha picture does not match in
        // size; bare.jpg has no partner at all.
        Platform::JpegWriter::WriteFile(Flat(4, 4, 0xFF808080u), 100, true, media + "rock_a.jpg");
        Platform::JpegWriter::WriteFile(Flat(8, 4, 0xFF2080F0u), 100, false, media + "bare.jpg");
        Platform::PngCodec::Write(Flat(5, 3, 0x40FF0000u), media + "glass.png");
    }

    // Reads one texel of the device copy as 0xAARRGGBB; tests shift by 24 for alpha and by 16 for
    // red.
    static std::uint32_t Texel(Texture* texture, int x, int y)
    {
        return texture->GetDeviceTexture()->At(x, y);
    }

    // Members are built in declaration order, so the folder must come before mFiles, which is
    // rooted at its path.
    TestSupport::TempFolder mFolder{"textures"};
    Korrin::FileSysManager mFiles{mFolder.Path()};
    TestSupport::RenderFixture mFixture;
    TextureManager& mTextures = *TextureManager::GetInstance();
};

} // namespace

TEST_F(TextureManagerTest, NamesDifferingInCaseShareOneCountedTexture)
{
    Texture* first = mTextures.GetTexture("Glass.PNG");
    ASSERT_NE(first, nullptr);
    Texture* second = mTextures.GetTexture("glass.png");
    EXPECT_EQ(first, second);
    // The count starts at 0 for the first taker, so two gets give 1; the first unload brings it
    // back to 0 and keeps the texture, and the second removes it.
    EXPECT_EQ(first->GetReferenceCount(), 1);
    mTextures.UnloadTexture(first);
    EXPECT_EQ(mTextures.GetTextureCount(), 1u);
    mTextures.UnloadTexture(second);
    EXPECT_EQ(mTextures.GetTextureCount(), 0u);
    EXPECT_NE(mFixture.Log().Text().find("Unload Texture: glass.png"), std::string::npos);
}

TEST_F(TextureManagerTest, AJpegTakesItsAlphaFromTheAlphaJpegOfTheSameSize)
{
    Texture* tree = mTextures.GetTexture("tree.jpg");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetWidth(), 8.0f);
    EXPECT_EQ(tree->GetHeight(), 4.0f);
    const std::uint32_t texel = Texel(tree, 3, 2);
    // JPEG is lossy, so alpha and colour are compared within 2 or 3 of the written values.
    EXPECT_NEAR(static_cast<int>(texel >> 24), 0x80, 2);
    EXPECT_NEAR(static_cast<int>((texel >> 16) & 0xFF), 0x20, 3);
    EXPECT_NEAR(static_cast<int>(texel & 0xFF), 0xF0, 3);
    EXPECT_NE(mFixture.Log().Text().find("_Create Texture: tree.jpg"), std::string::npos);

    // An alpha picture of another size, or none, leaves the picture opaque.
    for (const char* name : {"rock.jpg", "bare.jpg"})
    {
        Texture* opaque = mTextures.GetTexture(name);
        ASSERT_NE(opaque, nullptr) << name;
        EXPECT_EQ(Texel(opaque, 3, 2) >> 24, 0xFFu) << name;
        EXPECT_EQ(opaque->GetWidth(), 8.0f) << name;
    }
}

TEST_F(TextureManagerTest, APngKeepsItsAlphaAndSize)
{
    Texture* glass = mTextures.GetTexture("glass.png");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->GetWidth(), 5.0f);
    EXPECT_EQ(glass->GetHeight(), 3.0f);
    EXPECT_EQ(Texel(glass, 4, 2), 0x40FF0000u);
}

TEST_F(TextureManagerTest, MissingOrBrokenFilesGiveNullAndAreLogged)
{
    mFolder.Write("media/broken.png", "\x89PNG\r\n\x1a\nnot really");
    EXPECT_EQ(mTextures.GetTexture("nothere.png"), nullptr);
    EXPECT_EQ(mTextures.GetTexture("broken.png"), nullptr);
    EXPECT_EQ(mTextures.GetTextureCount(), 0u);
    const std::string log = mFixture.Log().Text();
    EXPECT_NE(log.find("File not load: nothere.png"), std::string::npos);
    EXPECT_NE(log.find("NULL nothere.png"), std::string::npos);
    EXPECT_NE(log.find("Create Texture Failed: broken.png"), std::string::npos);
    // A texture made outside the manager is not in its list, so unloading it only logs, and no
    // report box is raised.
    Texture stranger(nullptr);
    mTextures.UnloadTexture(&stranger);
    EXPECT_NE(mFixture.Log().Text().find("Texture not find"), std::string::npos);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(TextureManagerTest, APictureCutShortIsUsedAndLogged)
{
    Platform::Image noise = Flat(64, 64, 0);
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
    {
        // Each pixel gets a different value so the JPEG holds real detail; cutting such a file in
        // half leaves rows unwritten.
        noise.pixels[i] = 0xFF000000u | ((static_cast<std::uint32_t>(i) * 2654435761u) >> 8);
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Platform::JpegWriter::Encode(noise, 90, false, bytes));
    // Keeps the first half of the encoded bytes; the cast matches the iterator's signed offset.
    const std::string half(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    mFolder.Write("media/cut.jpg", half);
    mFolder.Write("media/cutcolour.jpg", half);
    // A white 64 by 64 partner, matching in size, makes cutcolour.jpg take the paired path, while
    // cut.jpg has no partner.
    Platform::JpegWriter::WriteFile(Flat(64, 64, 0xFFFFFFFFu), 100, true,
                                    mFolder.Path() + "/media/cutcolour_a.jpg");

    for (const char* name : {"cut.jpg", "cutcolour.jpg"})
    {
        Texture* texture = mTextures.GetTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->GetWidth(), 64.0f);
        EXPECT_NE(
            mFixture.Log().Text().find(std::string("Texture ") + name + ": the file ends part-way: rows "),
            std::string::npos)
            << mFixture.Log().Text();
    }
    // The part-way note is given only to the cut files, not to a whole JPEG.
    EXPECT_EQ(mFixture.Log().Text().find("Texture rock.jpg: "), std::string::npos);
}

TEST_F(TextureManagerTest, HeldTexturesOutliveTheirOwnersUntilReleasedAndAreNotLoadedAgain)
{
    Texture* kept = mTextures.GetTexture("glass.png");
    Texture* dropped = mTextures.GetTexture("rock.jpg");
    Texture* target = mTextures.CreateRenderTexture("target");
    mTextures.HoldAll();
    mTextures.HoldAll(); // a second hold replaces the first rather than adding to it
    mTextures.UnloadTexture(kept);
    mTextures.UnloadTexture(dropped);
    // glass.png, rock.jpg and the render target stay listed because the hold keeps the two
    // pictures after their unload.
    EXPECT_EQ(mTextures.GetTextureCount(), 3u) << "both pictures are held";
    EXPECT_EQ(mTextures.GetTexture("GLASS.png"), kept) << "a held picture is taken again, not reloaded";

    mTextures.ReleaseHeld();
    // ReleaseHeld unloads rock.jpg, which no one asked for again; glass.png was taken again, so it
    // stays with a count of 0 and one holder.
    EXPECT_EQ(mTextures.GetTextureCount(), 2u) << "the picture nobody took again is unloaded";
    EXPECT_EQ(kept->GetReferenceCount(), 0);
    mTextures.UnloadTexture(kept);
    EXPECT_EQ(mTextures.GetTextureCount(), 1u);
    EXPECT_EQ(mTextures.GetRenderTextures(), std::vector<Texture*>{target})
        << "render textures are never held";
    mTextures.ReleaseHeld(); // nothing held: nothing happens
    EXPECT_EQ(mTextures.GetTextureCount(), 1u);
}

// Pictures decoded by the workers must be those decoded here, known in size at once; a file broken
// in its header still fails at once, one broken past it fails when its texture is made and from then
// on is what a picture that failed at once is: nothing drawn, null when asked for again.
TEST_F(TextureManagerTest, PicturesDecodedAlongsideAreThoseDecodedHere)
{
    Platform::Image noise = Flat(37, 19, 0);
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
    {
        // The multiply gives each of the 37 by 19 pixels a different value, alpha included, so any
        // wrong texel after decoding shows.
        noise.pixels[i] = static_cast<std::uint32_t>(i) * 2654435761u;
    }
    const std::string media = mFolder.Path() + "/media/";
    ASSERT_TRUE(Platform::PngCodec::Write(noise, media + "noise.png"));
    const std::string whole = mFolder.Read("media/noise.png");
    mFolder.Write("media/cut.png", whole.substr(0, whole.size() * 2 / 3));
    mFolder.Write("media/broken.png", "\x89PNG\r\n\x1a\nnot really");
    ASSERT_TRUE(Platform::PngCodec::Write(Flat(2, 2, 0xFF00FF00u), media + "after.png"));
    const auto pixels = [](Texture* texture)
    {
        Platform::Image image;
        Platform::GraphicsDevice::ReadTexture(*texture->GetDeviceTexture(), image);
        return image.pixels;
    };
    Texture* here = mTextures.GetTexture("noise.png");
    ASSERT_NE(here, nullptr);
    const std::vector<std::uint32_t> expected = pixels(here);
    // The texels read from the direct load are the reference that the background decode must match
    // exactly.
    mTextures.UnloadTexture(here);

    mTextures.StartDecoding();
    Texture* decoded = mTextures.GetTexture("noise.png");
    Texture* other = mTextures.GetTexture("glass.png");
    Texture* paired = mTextures.GetTexture("tree.jpg");
    Texture* jpeg = mTextures.GetTexture("bare.jpg");
    Texture* cut = mTextures.GetTexture("cut.png");
    // broken.png fails its header, so even while decoding it gives null at once; cut.png passes
    // the header and is returned.
    EXPECT_EQ(mTextures.GetTexture("broken.png"), nullptr);
    ASSERT_TRUE(decoded != nullptr && other != nullptr && paired != nullptr && jpeg != nullptr &&
                cut != nullptr);
    // The size is read from the header, before decoding has finished.
    EXPECT_EQ(decoded->GetWidth(), 37.0f);
    EXPECT_EQ(decoded->GetHeight(), 19.0f);
    EXPECT_TRUE(decoded->IsDecoding());
    EXPECT_FALSE(paired->IsDecoding()) << "a picture with its alpha beside it is put together here";
    EXPECT_TRUE(jpeg->IsDecoding());
    EXPECT_EQ(jpeg->GetWidth(), 8.0f);
    // Reading the texels waits for this picture's decode, so IsDecoding is false right after.
    EXPECT_EQ(pixels(decoded), expected) << "the first use waits for its picture";
    EXPECT_FALSE(decoded->IsDecoding());

    // FinishDecoding completes every pending picture; cut.png fails here, loses its device texture
    // and is marked broken.
    mTextures.FinishDecoding();
    EXPECT_FALSE(other->IsDecoding());
    EXPECT_EQ(Texel(other, 4, 2), 0x40FF0000u);
    EXPECT_EQ(Texel(jpeg, 0, 0) >> 24, 0xFFu);
    EXPECT_EQ(cut->GetWidth(), 37.0f);
    EXPECT_EQ(cut->GetDeviceTexture(), nullptr);
    EXPECT_TRUE(cut->IsBroken());
    EXPECT_FALSE(other->IsBroken());
    EXPECT_NE(mFixture.Log().Text().find("Create Texture Failed: cut.png (broken past its header)"),
              std::string::npos);
    EXPECT_NE(mFixture.Log().Text().find("NULL cut.png"), std::string::npos);
    // Once broken, it is null when asked for again, as a file that fails at once would be.
    EXPECT_EQ(mTextures.GetTexture("CUT.png"), nullptr) << "asked for again, it is null as on the other path";

    // Held by a drawable already, it draws untextured, in the drawable's colour (white here), as a picture
    // that failed at once would.
    TestSupport::QuadBlock quad(10.0f, 10.0f, 37.0f, 19.0f, cut);
    mFixture.Render().SetClearColour(Korrin::Colour{0.0f, 0.0f, 0.0f, 1.0f});
    mFixture.Render().BeginFrame();
    mFixture.Render().BeginScene(nullptr);
    mFixture.Render().AddRenderData(&quad.data);
    mFixture.Render().EndScene();
    const Platform::Image frame = mFixture.BackBuffer();
    // (20, 20) lies inside the quad, which spans 10 to 47 across and 10 to 29 down; with no
    // texture the quad shows the white colour of its vertices.
    EXPECT_EQ(frame.pixels[static_cast<std::size_t>(20 * frame.width + 20)] & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_NE(mFixture.Log().Text().find("Create Texture Failed: broken.png"), std::string::npos);

    Texture* later = mTextures.GetTexture("after.png");
    ASSERT_NE(later, nullptr);
    // Decoding in the background stops at FinishDecoding, so later loads are decoded at once.
    EXPECT_FALSE(later->IsDecoding()) << "after the finish, pictures are decoded here again";
}

// On a device that fills no pixels (a run that checks play alone) a picture, or a JPEG with its alpha
// picture, gives its size from its header and is not decoded: its texels stay cleared. A header the decoder
// refuses still fails and is told, as on any device.
TEST_F(TextureManagerTest, ADeviceThatFillsNoPixelsTakesPicturesBySizeAlone)
{
    mFolder.Write("media/broken.png", "\x89PNG\r\n\x1a\nnot really");
    Platform::SoftwareDevice device(nullptr, 1, Platform::PresentParameters{64, 64, true});
    // With no pixel filling and pictures taken by size, a load reads only the header and leaves
    // the texels at 0.
    device.SetFillsPixels(false);
    device.SetPicturesBySize(true);
    Texture glass(&device);
    ASSERT_TRUE(glass.Load("glass.png"));
    EXPECT_EQ(glass.GetWidth(), 5.0f);
    EXPECT_EQ(glass.GetHeight(), 3.0f);
    ASSERT_NE(glass.GetDeviceTexture(), nullptr);
    EXPECT_EQ(glass.GetDeviceTexture()->Width(), 5);
    EXPECT_EQ(Texel(&glass, 4, 2), 0u) << "not decoded";
    EXPECT_NE(mFixture.Log().Text().find("Create Texture: glass.png"), std::string::npos);

    // A JPEG with its alpha picture, and one whose alpha picture has another size.
    Texture tree(&device);
    ASSERT_TRUE(tree.Load("tree.jpg"));
    EXPECT_EQ(tree.GetWidth(), 8.0f);
    EXPECT_EQ(Texel(&tree, 3, 2), 0u) << "not decoded";
    EXPECT_NE(mFixture.Log().Text().find("_Create Texture: tree.jpg"), std::string::npos);
    Texture rock(&device);
    ASSERT_TRUE(rock.Load("rock.jpg"));
    EXPECT_EQ(rock.GetHeight(), 4.0f);
    EXPECT_EQ(Texel(&rock, 3, 2), 0u);

    Texture broken(&device);
    EXPECT_FALSE(broken.Load("broken.png"));
    EXPECT_NE(mFixture.Log().Text().find("Create Texture Failed: broken.png"), std::string::npos);

    // Skipping some frames' pixels, as a test that reads only some frames does, decodes as always.
    device.SetPicturesBySize(false);
    Texture decoded(&device);
    ASSERT_TRUE(decoded.Load("glass.png"));
    EXPECT_EQ(Texel(&decoded, 4, 2), 0x40FF0000u);
}
