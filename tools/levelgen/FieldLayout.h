#pragma once

#include "tools/levelgen/LevelMap.h"

#include <filesystem>
#include <string>
#include <vector>

// Where a level's field puts its pictures on the screen, and whether they read as one place: every
// object, floor, ladder and link on the screen above the panel and clear of the top bar (measured from the
// panel's layout); every object on a floor of its own, clear of the others and of the ladders and links;
// each house (as its meshes draw it when the level starts) away from the screen's sides and out of the
// order places of the floor above; every scenery item and backdrop animal standing on a floor or in the
// open backdrop above the floors, never hanging between floors nor on an object's roof; the water wheel
// seen in its stream, with no object nor rope in front of it, and no two sails sweeping over each other;
// no object, work gauge, order place, rope, fence post, flower or hanging part standing in the backdrop's
// water, nor a thief's bag resting in front of it where thieves come, and no flower or bush off the floors
// in its sky; no entity drawn before the characters reaching
// up to the boots of whoever walks on a floor above it; no object, gauge or order place over the top of a
// ladder or its rungs, nor over another floor's order places; and no building's work gauge over its own
// house. The extents are the boxes the game draws the pictures in (the entities' offsets and the
// pictures' sizes), so the check is as fine as those boxes, not pixel-exact.
namespace FieldLayout
{

struct Box
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// A picture the backdrop draws whatever the field: an animal must stand, a sail must turn free. The water
// wheel must be seen standing in its stream: no floor across it above the water and none hiding the water
// at its foot, and no object nor rope of the field in front of it (a ladder may stand there).
struct BackdropPiece
{
    std::string name;
    Box box;
    bool sail = false;
    bool wheel = false;
    // The wheel's: where the picture's water starts under its hub.
    float waterLine = 0.0f;
};

// The pieces each backdrop draws, read from the game's constants and the media folder's animal lists.
std::vector<BackdropPiece> BackdropPieces(const std::filesystem::path& media, int background);

// Whether the backdrop pictures fit the places the game draws over them, whatever the field: the mill
// river's clear pixels all on the water mesh and its first cell on the river, each sail's hub on
// its mill, the water wheel's foot in its stream with its hub above the water. The faults, each a short
// sentence; empty when they fit.
std::vector<std::string> CheckBackdropPictures();

// The top bar as the panel's layout ("Panel.gui") places it with its figures and its Menu button: nothing of
// the field may be drawn under it. False when the layout gives no bar.
bool TopBar(const std::filesystem::path& media, Box& bar);

// Where the shop's pictures draw, from its anchor (the left of its two cells), at any shop level: the
// stall with the wall behind its counter, and the two cabinets; and the size of a building's work gauge.
struct EntityPictures
{
    Box stall;
    Box leftCabinet;
    Box rightCabinet;
    float gaugeWidth = 0.0f;
    float gaugeHeight = 0.0f;
};

// The shop's pictures as "shop.lua" places them and the gauge's as "GuiBuilding.lua" sizes it; false when
// either lacks a number.
bool ReadPictures(const std::filesystem::path& media, EntityPictures& pictures);

// The faults of one level's map, each a short sentence naming the place; empty when it reads.
std::vector<std::string> Check(const LevelMap& map, const std::vector<BackdropPiece>& backdrop,
                               const Box& topBar, const EntityPictures& pictures);

} // namespace FieldLayout
