#include "tools/StorePictures/StoreArt.h"
#include "tools/levelgen/FieldLayout.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

// The numbers the layout check reads from the game's media: the top bar's place, the shop's pictures'
// offsets and the work gauge's size.
namespace FieldLayout
{

namespace
{

// The numbers of a "Key = { a, b, ... }" on a line; empty when the line has none.
std::vector<float> Numbers(const std::string& line, const std::string& key)
{
    const std::regex pattern("\\b" + key + R"re(\s*=\s*\{([-0-9., ]*)\})re");
    std::smatch match;
    std::vector<float> numbers;
    if (std::regex_search(line, match, pattern))
    {
        std::istringstream list(std::regex_replace(match[1].str(), std::regex(","), " "));
        for (float value = 0.0f; list >> value;)
        {
            numbers.push_back(value);
        }
    }
    return numbers;
}

void Include(Box& box, const Box& more)
{
    box.left = std::min(box.left, more.left);
    box.top = std::min(box.top, more.top);
    box.right = std::max(box.right, more.right);
    box.bottom = std::max(box.bottom, more.bottom);
}

} // namespace

bool TopBar(const std::filesystem::path& media, Box& bar)
{
    // The block "TopInfo = { ... }": the bar's picture and place, then its children, each "{ Type = ...".
    std::ifstream in(media / "Panel.gui");
    std::string block;
    bool inside = false;
    for (std::string line; std::getline(in, line);)
    {
        if (!inside)
        {
            inside = line.rfind("TopInfo", 0) == 0;
        }
        else if (line.rfind("}", 0) == 0)
        {
            break;
        }
        else
        {
            block += line + "\n";
        }
    }
    const std::size_t firstChild = block.find("{ Type");
    const std::string head = block.substr(0, firstChild);
    const std::vector<float> size = Numbers(head, "SrcRect");
    const std::vector<float> place = Numbers(head, "Pos");
    if (size.size() != 4 || place.size() != 2)
    {
        return false;
    }
    const float x = place[0];
    const float y = place[1];
    bar = {x, y, x + size[2] - size[0], y + size[3] - size[1]};
    for (std::size_t at = firstChild; at != std::string::npos;)
    {
        const std::size_t next = block.find("{ Type", at + 1);
        const std::string child = block.substr(at, next == std::string::npos ? std::string::npos : next - at);
        at = next;
        // Placed relative to the bar: a button by its normal look, a picture by its size, a text by its area.
        const std::vector<float> pos = Numbers(child, "Pos");
        std::vector<float> picture = Numbers(child, "Normal");
        picture = picture.size() == 4 ? picture : Numbers(child, "SrcRect");
        const std::vector<float> text = Numbers(child, "TextArea");
        if (pos.size() == 2 && picture.size() == 4)
        {
            Include(bar, {x + pos[0], y + pos[1], x + pos[0] + picture[2] - picture[0],
                          y + pos[1] + picture[3] - picture[1]});
        }
        else if (text.size() == 4)
        {
            Include(bar, {x + text[0], y + text[1], x + text[2], y + text[3]});
        }
    }
    return bar.bottom > bar.top && bar.right > bar.left;
}

bool ReadPictures(const std::filesystem::path& media, EntityPictures& pictures)
{
    // The work gauge's size: the progress bar's picture in "GuiBuilding.lua".
    std::ifstream gui(media / "GuiBuilding.lua");
    std::vector<float> bar;
    for (std::string line; bar.size() != 4 && std::getline(gui, line);)
    {
        if (line.rfind("Progressbar =", 0) == 0)
        {
            bar = Numbers(line, "SrcRect");
        }
    }
    if (bar.size() != 4)
    {
        return false;
    }
    pictures.gaugeWidth = bar[2] - bar[0];
    pictures.gaugeHeight = bar[3] - bar[1];
    // The offsets "shop.lua" gives, each "Name = { x, y }" on a line of its own.
    std::ifstream in(media / "shop.lua");
    std::map<std::string, std::vector<float>> offsets;
    const std::regex entry(R"re(^(\w+Offset\w*)\s*=)re");
    for (std::string line; std::getline(in, line);)
    {
        std::smatch match;
        if (std::regex_search(line, match, entry))
        {
            offsets[match[1]] = Numbers(line, match[1]);
        }
    }
    const auto offset = [&](const std::string& name, Box& into) -> bool
    {
        const auto found = offsets.find(name);
        if (found == offsets.end() || found->second.size() != 2)
        {
            return false;
        }
        into = {found->second[0], found->second[1], found->second[0], found->second[1]};
        return true;
    };
    // A picture's drawn box at an offset from the shop's anchor.
    const auto place = [](const StoreArt::Extent& drawn, const Box& at) {
        return Box{at.left + drawn.left, at.top + drawn.top, at.left + drawn.right, at.top + drawn.bottom};
    };
    constexpr int kStallWidth = 150;
    constexpr int kBackWidth = 130;
    constexpr int kCabinetWidth = 124;
    const StoreArt::Extent stall = StoreArt::DrawnExtent(StoreArt::Stall(), kStallWidth);
    const StoreArt::Extent back = StoreArt::DrawnExtent(StoreArt::BackWall(), kBackWidth);
    const StoreArt::Extent cabinet = StoreArt::DrawnExtent(StoreArt::Cabinet(), kCabinetWidth);
    bool ok = true;
    Box at;
    for (int level = 1; level <= 5; ++level)
    {
        ok &= offset("ShopOffset" + std::to_string(level), at);
        const Box placed = place(stall, at);
        if (level == 1)
        {
            pictures.stall = placed;
        }
        Include(pictures.stall, placed);
        if (level >= 2)
        {
            ok &= offset("BackOffset" + std::to_string(level), at);
            Include(pictures.stall, place(back, at));
        }
    }
    ok &= offset("MainBoxOffsetL", at);
    pictures.leftCabinet = place(cabinet, at);
    ok &= offset("MainBoxOffsetR", at);
    pictures.rightCabinet = place(cabinet, at);
    return ok;
}

} // namespace FieldLayout
