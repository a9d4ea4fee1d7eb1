/*
 * Maps a look to its kind's animation list by repertoire, and to the figure-class name built from
 * its rig and gait.
 */
#include "tools/CharacterPictures/Motions.h"

#include "tools/CharacterPictures/MotionLists.h"

AnimationSet AnimationsOf(const Look& look)
{
    switch (look.repertoire)
    {
    case Repertoire::Buyer:
        return Motions::BuyerList(look);
    case Repertoire::Monster:
        return Motions::MonsterList(look);
    case Repertoire::Boy:
        return Motions::BoyList(look);
    case Repertoire::Fairy:
        return Motions::FairyList(look);
    case Repertoire::Gardener:
        return Motions::GardenerList(look);
    case Repertoire::Thief:
        return Motions::ThiefList(look);
    case Repertoire::Companion:
        return Motions::CompanionList(look);
    }
    // A repertoire value outside the listed cases yields an empty set.
    return {};
}

std::string FigureClass(const Look& look)
{
    static const char* const kRigs[] = {"adult", "child", "fairy", "slight"};
    static const char* const kGaits[] = {"plain", "old", "stout", "sneaky", "flying"};
    // The enum values index the two tables directly, so the tables must follow the enums' order;
    // the second rig with the first gait gives "child_plain".
    std::string name =
        std::string(kRigs[static_cast<int>(look.rig)]) + "_" + kGaits[static_cast<int>(look.gait)];
    if (look.repertoire == Repertoire::Gardener)
    {
        // A gardener is always "gardener", whatever its rig and gait.
        name = "gardener";
    }
    return name;
}
