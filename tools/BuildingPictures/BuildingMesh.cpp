/*
 * Turns building parts into the text of a mesh file and a sprite-sheet entry. WriteMesh lists
 * every part's name in the order given, names the lit and idle images, then has WriteMeshPart
 * write one block per part. Each block takes its source rectangle from the part's sx, sy, w and h
 * and its keyframes from its motion. Every block names the lit image, so the idle look can only
 * come from ImageList. Sheet writes the single-row frame strip for one part.
 */
#include "tools/BuildingPictures/BuildingMesh.h"

#include "tools/BuildingPictures/BuildingLayout.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

namespace BuildingArt::Parts
{

namespace
{

// Seconds a puff of smoke takes to swell and shrink back, and the house to rise inside its scaffolding.
constexpr float kSmokeTime = 1.2f;
constexpr float kRiseTime = 2.5f;

// Emits the four corners in the order top-left, top-right, bottom-left, bottom-right; for example
// x 10, y 20, w 5, h 4 gives "10, 20, 15, 20, 10, 24, 15, 24".
std::string Corners(float x, float y, float w, float h)
{
    std::ostringstream text;
    text << x << ", " << y << ", " << x + w << ", " << y << ", " << x << ", " << y + h << ", " << x + w
         << ", " << y + h;
    return text.str();
}

void WriteMeshPart(std::ostream& out, const Part& part, const std::string& image)
{
    const float x = part.x;
    const float y = part.y;
    const auto w = static_cast<float>(part.w);
    const auto h = static_cast<float>(part.h);
    out << part.name << " = {\n    Image = \"" << image << "\",\n    NumsCell = { 2, 2 },\n    MeshSize = { "
        << part.w << ", " << part.h << " },\n    SrcRect = { " << part.sx << ", " << part.sy << ", "
        << part.sx + part.w << ", " << part.sy + part.h << " },\n    Animation = { FramesList = {\n";
    switch (part.motion)
    {
    // Smoke swells from an inset box to an enlarged one at half time and shrinks back; for a 36 by
    // 40 puff the box goes from 28 by 26 to 40 by 44 and back.
    case Part::kSmoke:
        out << "        { 0, " << Corners(x + 4, y + 14, w - 8, h - 14) << " },\n";
        out << "        { " << kSmokeTime / 2 << ", " << Corners(x - 2, y - 6, w + 4, h + 4) << " },\n";
        out << "        { " << kSmokeTime << ", " << Corners(x + 4, y + 14, w - 8, h - 14) << " },\n";
        break;
    case Part::kRise:
        // The part starts as a strip two units tall just above kGround and grows to its full box
        // by kRiseTime.
        out << "        { 0, " << Corners(x, kGround - 2, w, 2) << " },\n";
        out << "        { " << kRiseTime << ", " << Corners(x, y, w, h) << " },\n";
        break;
    case Part::kSway:
        out << "        { 0, " << Corners(x, y, w, h) << " },\n";
        // Only the top edge moves, 3 to the right, so the part leans and its foot stays put.
        out << "        { 0.5, " << x + 3 << ", " << y << ", " << x + w + 3 << ", " << y << ", " << x << ", "
            << y + h << ", " << x + w << ", " << y + h << " },\n";
        out << "        { 1, " << Corners(x, y, w, h) << " },\n";
        break;
    case Part::kStill:
        out << "        { 0, " << Corners(x, y, w, h) << " },\n";
        break;
    }
    out << "    } },\n}\n";
}

} // namespace

bool WriteMesh(const std::string& path, const std::vector<Part*>& parts, const std::string& lit,
               const std::string& idle, const char* about)
{
    // An open failure leaves the stream failed, so the single check after flush also catches it.
    std::ofstream out(path);
    out << "-- " << about << "\nMeshList = {";
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        out << (i == 0 ? " " : ", ") << "\"" << parts[i]->name << "\"";
    }
    out << " }\nImageList = { \"" << lit << "\", \"" << idle << "\" }\n\n";
    for (const Part* part : parts)
    {
        WriteMeshPart(out, *part, lit);
    }
    out.flush();
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string Sheet(const std::string& image, const Part& part)
{
    std::ostringstream text;
    // The rectangle is frames times w wide, so the frames must lie side by side starting at sx,
    // sy.
    text << "{ Image = \"" << image << "\", SrcRect = { " << part.sx << ", " << part.sy << ", "
         << part.sx + part.w * part.frames << ", " << part.sy + part.h
         << " },\n    Animation = { FramesCols = " << part.frames
         << ", FramesRows = 1, NumFrames = " << part.frames << " } }\n";
    return text.str();
}

} // namespace BuildingArt::Parts
