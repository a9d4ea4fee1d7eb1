/*
 * Paints the images of the panel pages into a folder. WritePanel lays out four button states, a
 * trough, a border frame and a progress bar on one 512 by 512 image, then paints four icon sheets
 * through FrameSheet, whose lambdas pick a painter for each frame. Each painter draws into a
 * Canvas covering one cell, in that cell's own coordinates; the icon painters assume 32 by 32
 * cells. The results of the PNG writes are combined with &=, so every write is attempted and
 * WritePanel returns false if any one fails.
 */
#include "tools/Common/Painting.h"
#include "tools/GardenPictures/FrameSheet.h"
#include "tools/GardenPictures/GardenArt.h"
#include "tools/GardenPictures/GardenArtParts.h"

#include <cmath>
#include <string>

// The icons of the garden's and the well's panel pages: buttons, crops, actions, the dismissal's bar.

using Painting::Argb;
using Painting::Mix;

namespace
{

using GardenArt::Parts::kGardenLeaf;
using GardenArt::Parts::kGardenLeafDark;
using GardenArt::Parts::kWood;
using GardenArt::Parts::kWoodDark;

// The buttons' faces: four states side by side.
void ButtonFace(Canvas& c, int state)
{
    // Indexed by state, so callers must pass 0 to 3; WritePanel's loop does exactly that.
    const std::uint32_t faces[4] = {Argb(255, 214, 186, 130), Argb(255, 236, 212, 156),
                                    Argb(255, 190, 160, 104), Argb(255, 170, 160, 146)};
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    // The dark fill shows only as a 2-pixel rim, because the gradient is inset by 2 on every side.
    // The gradient runs from the face colour to that colour darkened 15% toward black.
    c.Rect(0, 0, w, h, Argb(255, 104, 66, 36));
    c.Gradient(2, 2, w - 2, h - 2, faces[state], Mix(faces[state], Argb(255, 0, 0, 0), 0.15f));
    // A highlight strip from y 2 to 4, mixed 40% toward white, along the top edge of the face.
    c.Rect(2, 2, w - 2, 4, Mix(faces[state], Argb(255, 255, 255, 255), 0.4f));
}

// A slot still locked: a brass padlock filling the icon, plain to see on the grey button.
void Padlock(Canvas& c)
{
    const std::uint32_t shackle = Argb(255, 96, 80, 52);
    // Two uprights and a bar across y 5 form the shackle, drawn first so that the body covers
    // their lower ends.
    c.Line(9, 15, 9, 7, 4.0f, shackle);
    c.Line(23, 15, 23, 7, 4.0f, shackle);
    c.Line(9, 5, 23, 5, 4.0f, shackle);
    // The dark body from (4, 13) to (28, 31), a brass face inset by 2 pixels, and a lighter band
    // across the face's top three rows.
    c.Rect(4, 13, 28, 31, Argb(255, 120, 84, 30));
    c.Rect(6, 15, 26, 29, Argb(255, 222, 176, 60));
    c.Rect(6, 15, 26, 18, Argb(255, 246, 214, 120));
    c.Circle(16, 21, 2.6f, Argb(255, 70, 48, 20));
    c.Line(16, 22, 16, 27, 2.0f, Argb(255, 70, 48, 20));
}

// The five crops as the seed buttons show them.
void CropIcon(Canvas& c, int crop)
{
    // Only 0 to 3 have their own case; any other value, negative ones included, falls to the
    // default, which is what frame 5 of the crop sheet paints for crop 4.
    switch (crop)
    {
    case 0:
        c.Polygon({{10, 12}, {22, 12}, {16, 30}}, Argb(255, 236, 120, 30));
        for (int k = -1; k <= 1; ++k)
        {
            c.Line(16, 12, 16.0f + static_cast<float>(k) * 5.0f, 2, 2.0f, kGardenLeaf);
        }
        break;
    case 1:
        c.Circle(16, 18, 10, Argb(255, 222, 40, 30));
        c.Circle(12, 14, 3, Argb(140, 255, 255, 255));
        c.Polygon({{10, 9}, {16, 11}, {22, 9}, {16, 6}}, kGardenLeafDark);
        break;
    case 2:
        c.Ellipse(12, 20, 8, 6, Argb(255, 196, 150, 90));
        c.Ellipse(21, 16, 8, 6, Argb(255, 210, 166, 100));
        c.Circle(19, 15, 1.0f, Argb(255, 120, 86, 50));
        break;
    case 3:
        for (int k = 0; k < 10; ++k)
        {
            // 0.628 is roughly a tenth of a full turn, so the ten petals ring the centre evenly at
            // radius 8. The dark disc drawn after them covers their inner ends.
            const float a = static_cast<float>(k) * 0.628f;
            c.Ellipse(16 + std::cos(a) * 8, 16 + std::sin(a) * 8, 4, 4, Argb(255, 250, 200, 30));
        }
        c.Circle(16, 16, 6, Argb(255, 110, 70, 30));
        break;
    default:
        for (int k = -1; k <= 1; ++k)
        {
            const float x = 16.0f + static_cast<float>(k) * 6.0f;
            c.Line(16, 30, x, 10, 1.5f, Argb(255, 200, 170, 80));
            for (int s = 0; s < 4; ++s)
            {
                c.Ellipse(x, 6.0f + static_cast<float>(s) * 3.0f, 2.2f, 2.0f, Argb(255, 236, 196, 80));
            }
        }
        break;
    }
}

void UpArrow(Canvas& c)
{
    c.Polygon({{16, 3}, {28, 16}, {21, 16}, {21, 29}, {11, 29}, {11, 16}, {4, 16}}, Argb(255, 80, 170, 70));
}

// The gardener's hat for the hire button, the hat with an arrow away for the dismissal, a red cross
// for cancelling it, a sprout for buying the garden.
void ActionIcon(Canvas& c, int icon)
{
    // Icon 3 is the sprout and icon 2 the cross, and each returns early. Every other value draws
    // the hat, and icon 1 adds the arrow over it.
    if (icon == 3)
    {
        c.Ellipse(16, 26, 12, 4, Argb(255, 110, 74, 44));
        c.Line(16, 25, 16, 10, 2.0f, Argb(255, 70, 128, 46));
        c.Ellipse(11, 12, 6, 3, kGardenLeaf);
        c.Ellipse(21, 8, 6, 3, kGardenLeafDark);
        return;
    }
    if (icon == 2)
    {
        c.Line(7, 7, 25, 25, 4.0f, Argb(255, 200, 40, 30));
        c.Line(25, 7, 7, 25, 4.0f, Argb(255, 200, 40, 30));
        return;
    }
    c.Ellipse(14, 22, 13, 4, Argb(255, 226, 196, 100));
    c.Ellipse(14, 16, 7, 6, Argb(255, 236, 206, 110));
    c.Rect(7, 17, 21, 20, Argb(255, 190, 60, 50));
    if (icon == 1)
    {
        c.Polygon({{22, 6}, {31, 12}, {22, 18}, {22, 14}, {18, 14}, {18, 10}, {22, 10}},
                  Argb(255, 200, 40, 30));
    }
}

// The dismissal's progress bar, its frame and its trough.
void Progress(Canvas& c)
{
    c.Gradient(0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height()), Argb(255, 120, 200, 80),
               Argb(255, 60, 140, 40));
}

// With frameOnly false, the whole canvas is filled. With true, only four 4-pixel edges are drawn,
// so the inside keeps the image's cleared pixels.
void Trough(Canvas& c, bool frameOnly)
{
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    if (!frameOnly)
    {
        c.Rect(0, 0, w, h, Argb(255, 70, 50, 30));
        return;
    }
    c.Rect(0, 0, w, 4, kWoodDark);
    c.Rect(0, h - 4, w, h, kWoodDark);
    c.Rect(0, 0, 4, h, kWoodDark);
    c.Rect(w - 4, 0, w, h, kWoodDark);
}

} // namespace

namespace GardenArt
{

bool WritePanel(const std::string& folder)
{
    Platform::Image image;
    image.width = 512;
    image.height = 512;
    // Every pixel starts at zero, so whatever no canvas paints stays zero in the written PNG.
    image.pixels.assign(512u * 512u, 0u);
    for (int state = 0; state < 4; ++state)
    {
        // Small faces are 76 wide at y 0 (4 × 76 = 304 pixels) and large ones 120 wide at y 60
        // (480 pixels), so both rows fit inside the 512-pixel width.
        Canvas small(image, state * 76, 0, 76, 52);
        ButtonFace(small, state);
        Canvas big(image, state * 120, 60, 120, 48);
        ButtonFace(big, state);
    }
    {
        // Trough and border share one size, 305 by 46, at y 120 and y 170, so the frame matches
        // the trough it is meant to overlay.
        Canvas trough(image, 0, 120, 305, 46);
        Trough(trough, false);
        Canvas border(image, 0, 170, 305, 46);
        Trough(border, true);
        Canvas bar(image, 15, 465, 295, 39);
        Progress(bar);
    }
    bool ok = Painting::WritePng(image, folder + "panel_garden.png");
    // 32 by 32 cells, 6 columns, 6 frames: frame 0 is the padlock and frames 1 to 5 are crops 0 to
    // 4.
    const FrameSheet icons{32, 32, 6, 6};
    ok &= Painting::WritePng(icons.Paint(
                                 [](Canvas& c, int frame)
                                 {
                                     if (frame == 0)
                                     {
                                         Padlock(c);
                                     }
                                     else
                                     {
                                         CropIcon(c, frame - 1);
                                     }
                                 }),
                             folder + "panel_crops.png");
    const FrameSheet pails{32, 32, 4, 4};
    ok &= Painting::WritePng(pails.Paint(
                                 [](Canvas& c, int frame)
                                 {
                                     if (frame == 0)
                                     {
                                         Padlock(c);
                                         return;
                                     }
                                     // The pail widens by 5 per frame, giving 15, 20 and 25 pixels
                                     // for frames 1 to 3. Only frame 3 takes the grey-blue colour
                                     // instead of wood, and the blue ellipse at y 8 tops each
                                     // pail.
                                     const float width = 10.0f + static_cast<float>(frame) * 5.0f;
                                     c.Polygon({{16 - width / 2, 8},
                                                {16 + width / 2, 8},
                                                {16 + width / 2 - 3, 28},
                                                {16 - width / 2 + 3, 28}},
                                               frame == 3 ? Argb(255, 150, 170, 190) : kWood);
                                     c.Ellipse(16, 8, width / 2, 3, Argb(255, 70, 140, 210));
                                 }),
                             folder + "panel_pails.png");
    // Two frames: the arrow while an upgrade is open, then the padlock.
    const FrameSheet upgrade{32, 32, 2, 2};
    ok &= Painting::WritePng(upgrade.Paint(
                                 [](Canvas& c, int frame)
                                 {
                                     if (frame == 0)
                                     {
                                         UpArrow(c);
                                     }
                                     else
                                     {
                                         Padlock(c);
                                     }
                                 }),
                             folder + "panel_upgrade.png");
    const FrameSheet actions{32, 32, 4, 4};
    // The frame number passes straight through as the icon, so frames 0 to 3 are the plain hat,
    // the hat with arrow, the cross and the sprout.
    ok &= Painting::WritePng(actions.Paint([](Canvas& c, int frame) { ActionIcon(c, frame); }),
                             folder + "panel_actions.png");
    return ok;
}

} // namespace GardenArt
