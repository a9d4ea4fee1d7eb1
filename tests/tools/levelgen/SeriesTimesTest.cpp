#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// The level generator refuses a series whose times a player cannot read as records to beat: a clock
// outside 0.6 to 0.95 times the level's default best time, a gold time outside 1.0 to 1.6 times the
// clock, a silver time that is not 1.5 times the gold time, more than 20 000 to start with, or a level
// with a map of its own whose series line says other times than its map. Each case runs the generator
// on a copy of the sample levels with one line changed.

namespace
{

std::string SeriesFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fault planted in a copy of the levels: what the pattern finds in the file is replaced, and the tool must
// then fail with the message.
struct PlantedFault
{
    const char* file;
    const char* pattern;
    const char* replacement;
    const char* message;
};

class SeriesTimes : public testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = std::filesystem::current_path() / "series-times";
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(Media());
        const std::filesystem::path source = std::filesystem::path(WF_SOURCE_DIR) / "media";
        std::filesystem::copy(source / "levels", Media() / "levels",
                              std::filesystem::copy_options::recursive);
        for (const char* file :
             {"MapSettings.lua", "Panel.gui", "bk03_animal.lua", "shop.lua", "GuiBuilding.lua"})
        {
            std::filesystem::copy_file(source / file, Media() / file);
        }
    }

    std::filesystem::path Media() const { return mFolder / "media"; }

    // Replaces what the pattern finds in a file of the copied levels; a test failure when it finds nothing.
    void Change(const std::string& file, const std::string& pattern, const std::string& replacement) const
    {
        const std::filesystem::path path = Media() / "levels" / file;
        const std::string text = SeriesFileText(path);
        const std::string changed = std::regex_replace(text, std::regex(pattern), replacement);
        ASSERT_NE(changed, text) << pattern << " in " << file;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << changed;
    }

public:
    // The generator's exit status and its error output.
    int Generate(std::string& errors) const
    {
        return Run((Media() / "levels").string() + " " + (mFolder / "out").string(), errors);
    }

    // The layout check over the copied levels: its exit status and its error output.
    int CheckLayout(std::string& errors) const
    {
        return Run("--check-layout " + (Media() / "levels").string(), errors);
    }

protected:
    int Run(const std::string& arguments, std::string& errors) const
    {
        const std::filesystem::path err = mFolder / "err.txt";
        const std::string command =
            std::string(WF_LEVELGEN_BINARY) + " " + arguments + " 2>" + err.string() + " >/dev/null";
        const int status = std::system(command.c_str());
        errors = SeriesFileText(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Each fault planted alone in a fresh copy: the run ends with 1 and says the fault's message.
    void ExpectEachRefused(const std::vector<PlantedFault>& faults,
                           int (SeriesTimes::*run)(std::string&) const)
    {
        for (const PlantedFault& fault : faults)
        {
            SetUp();
            Change(fault.file, fault.pattern, fault.replacement);
            std::string errors;
            EXPECT_EQ((this->*run)(errors), 1) << fault.replacement;
            EXPECT_NE(errors.find(fault.message), std::string::npos) << fault.replacement << ":\n" << errors;
        }
    }

    std::filesystem::path mFolder;
};

} // namespace

TEST_F(SeriesTimes, TheSampleSeriesIsAccepted)
{
    std::string errors;
    EXPECT_EQ(Generate(errors), 0) << errors;
}

TEST_F(SeriesTimes, ALevelWhoseTimesDoNotFitItsRecordIsRefused)
{
    // Level 10's default best time is 4:50: its clock may lie from 2:54 to 4:35.
    ExpectEachRefused(
        {
            {"series.txt", R"((level 10 \|.*)clock [0-9:]+)", "$1clock 2:50",
             "level 10: its clock 2:50 lies outside"},
            {"series.txt", R"((level 10 \|.*)clock [0-9:]+)", "$1clock 4:40",
             "level 10: its clock 4:40 lies outside"},
            {"series.txt", R"((level 10 \|.*)gold [0-9:]+ \| silver [0-9:]+)", "$1gold 9:00 | silver 13:30",
             "level 10: its gold time 9:00 is not 1.0 to 1.6 times"},
            {"series.txt", R"((level 10 \|.*)silver [0-9:]+)", "$1silver 9:59",
             "level 10: its silver time 9:59 is not 1.5 times"},
            {"series.txt", R"((level 12 \| field [0-9]+ \| )money [0-9]+)", "$1money 20001",
             "level 12: its starting money 20001 is above 20000"},
            {"lev02.map", R"(\ngold [0-9:]+)", "\ngold 2:29", "level 2: series.txt ("},
        },
        &SeriesTimes::Generate);
}

// The map shop's money comes only from the levels' prizes, and a player who wins every level in bronze
// banks the prize alone. A requirement such a player cannot pay when it falls due is refused, even where
// silver cups would pay it: the juicer wanted again at level 4 (100), when levels 1 to 3 bring 65 in bronze
// and 180 with silver cups; and the shop boxes' steps brought forward from 56 to 40. A building is refused
// before the map shop offers it (the packing house, on offer from level 11, at level 9).
TEST_F(SeriesTimes, ARequirementABronzePlayerCannotPayOrABuildingBeforeTheShopOffersItIsRefused)
{
    ExpectEachRefused(
        {
            {"../MapSettings.lua", R"(\[13\] = \{ \{ id = 30,)", "[4] = { { id = 30,",
             "level 4: a player who won every earlier level in bronze cannot pay its map-shop requirements "
             "(short by 35)"},
            {"../MapSettings.lua", R"(\[56\] = )",
             "[40] = ", "level 40: a player who won every earlier level in bronze cannot pay"},
            {"series.txt", R"(places A=34h B=30 x=6h)", "places A=34h B=62 x=6h",
             "level 9: building Packing before the map shop offers it"},
        },
        &SeriesTimes::Generate);
}

TEST_F(SeriesTimes, AThiefWrittenAtSecond59IsRefusedForItWouldNeverCome)
{
    ExpectEachRefused({{"series.txt", R"((level 11 \|.*thieves 2):30)", "$1:59",
                        "level 11: its thief at 2:59 never comes"}},
                      &SeriesTimes::Generate);
}

// The layout check fails on a field whose things the screen's edge cuts or that hang in the air, each
// planted in a copy of a field that reads today.
TEST_F(SeriesTimes, AFieldCutByTheEdgeOrHangingInTheAirFailsTheLayoutCheck)
{
    std::string errors;
    ASSERT_EQ(CheckLayout(errors), 0) << errors;
    ExpectEachRefused(
        {
            // The shop back at the far end of the long barn: its right cabinet leaves the screen.
            {"fields/field05.map", R"(>\.\.PP12345xx\.W\.<)", ">..xx.W.12345PP<",
             "level 8 (field 5): the shop's right cabinet at column 13, row 22 runs off the play area"},
            // The bed moved to the edge, past the exit signpost: its fence leaves the screen.
            {"fields/field09.map", R"(>\.xx\.\.\.\.PP12345<)", "xx>.....PP12345<",
             "level 10 (field 9): the garden bed at column 1, row 22 runs off the play area"},
        },
        &SeriesTimes::CheckLayout);
}

// The backdrop's features against the field: the water wheel is seen standing in its stream, no fence
// post, flower or bush stands in the backdrop's water, and none off the floors in its sky. Each planted in
// a copy of a field that reads.
TEST_F(SeriesTimes, ABackdropFeatureBetweenTheFloorsOrInTheWaterFailsTheLayoutCheck)
{
    std::string errors;
    ASSERT_EQ(CheckLayout(errors), 0) << errors;
    ExpectEachRefused(
        {
            // A floor run across the wheel, above its stream.
            {"fields/field07.map", R"((\.{8}H\.{7}\n\.{8}H\.{7}\n\.{8}H\.{7}\n)\.{8}H\.{7}\n)",
             "$1...===..H.......\n",
             "level 9 (field 7): the floor at column 4, row 12 runs across the backdrop's water wheel"},
            // A floor in front of the wheel's foot, hiding its stream: the row above the middle floor, where
            // the wheel dips into its pond.
            {"fields/field07.map", R"(\.{8}H\.{7}\n(\.{8}H\.{7}\n\.{6}=))", "...===..H.......\n$1",
             "level 9 (field 7): the backdrop's water wheel stands with its foot and its water "
             "behind a floor"},
            // The river backdrop behind the stone stair: its shop would stand in front of the wheel.
            {"fields/field11.map", R"(\nbackground 3\n)", "\nbackground 2\n",
             "level 15 (field 11): the shop's stall at column 5, row 15 stands in front of the "
             "backdrop's water wheel"},
            // A bush off the floors, above the plain hills' line.
            {"fields/field03.map", R"(\n\.{12}u\.{3}\n)", "\n...u........u...\n",
             "level 6 (field 3): the bush at column 3, row 7 stands in the backdrop's sky"},
            // Flowers under the water wheel, where the middle floor stops short of its pond.
            {"fields/field07.map", R"(\nu\.{15}\n)", "\nu...a...........\n",
             "level 9 (field 7): the flowers at column 4, row 14 grow in the backdrop's water"},
            // The bed moved off the middle floor's end to the wheel: it stands in the pond.
            {"fields/field07.map", R"(\.{6}xx\.W\.{4}r\.)", "...xx....W....r.",
             "level 9 (field 7): the garden bed at column 4, row 15 stands in the backdrop's water"},
        },
        &SeriesTimes::CheckLayout);
}

// The layout check fails where one piece stands in another or under the top bar, each planted in a copy of
// a field that reads today: a bed's fence behind a signpost or the well, a house at the screen's side, a
// roof under the upper floor's order places, a work gauge under the walkers of the floor above, the
// storehouse's flag or a work gauge under the top bar (measured from the panel's layout, so a taller bar
// moves the limit), and level 3's old faults.
TEST_F(SeriesTimes, APieceStandingInAnotherOrUnderTheTopBarFailsTheLayoutCheck)
{
    ExpectEachRefused(
        {
            // The bed beside the exit: its fence stands behind the signpost.
            {"fields/field09.map", R"(>\.xx\.\.\.\.PP12345<)", ">xx.....PP12345<",
             "level 10 (field 9): the buyers' exit signpost at column 0, row 22 and the garden bed at column "
             "2, "
             "row 22 stand in each other"},
            // The well moved beside the ground's first bed: the bed's tools stand in it.
            {"fields/field13.map", R"(<W321PP45yy\.xx\.>)", "<.321PP45yyWxx.>",
             "level 67 (field 13): the garden bed at column 10, row 22 and the well at column 11, row 22 "
             "stand "
             "in each other"},
            // The top floor a row higher, with a storehouse on it: its pole and flag reach under the bar.
            {"fields/field13.map",
             R"(\.{16}\n(\.======T=======\.\n)([\s\S]*objects\n(?:\.{16}\n){6})\.{16}\n)",
             "$1.......H........\n$2........S.......\n",
             "level 67 (field 13): the storehouse's flag at column 8, row 6 reaches under the top bar"},
            // The same field under a taller top bar: the top lots' work gauges are under it.
            {"../Panel.gui", R"(SrcRect = \{0, 0, 1024, 36\})", "SrcRect = {0, 0, 1024, 80}",
             "level 67 (field 13): the bakery's work gauge at column 4, row 7 reaches under the top bar (its "
             "top at y 66, the bar's foot at y 80)"},
            // The middle lot turned with its wall to the screen's side, its gauge under the top floor.
            {"fields/field03.map", R"(BBBB\n\.{16})", "BBBB\n...............s",
             "level 37 (field 3): the dough house at column 15, row 14 stands against the screen's side"},
            {"fields/field03.map", R"(BBBB\n\.{16})", "BBBB\n...............s",
             "level 37 (field 3): whoever walks on the floor at column 12, row 7 is drawn over the dough "
             "house's work gauge at column 15, row 14"},
            // The top lot one column further right: the mill's sails below reach into the bakery's order
            // places.
            {"fields/field03.map", R"(\.{8}rAAAA\.{3}\n)", "........r.AAAA..\n",
             "level 47 (field 3): the mill at column 15, row 14 reaches into the bakery's order places at "
             "column 13, row 7"},
            // Field 12's middle floor a row higher: its bed's rose arch reaches up among the top floor's
            // walkers and order places.
            {"fields/field12.map",
             R"(\.{15}H\n(\.{5}======T====\n)(\.{11}H\.{4}\n)([\s\S]*objects\n[\s\S]*)\.{16}\n(\.{6}yy\.W\.{6}\n))",
             "$1$2$2$3$4................\n",
             "level 17 (field 12): the garden bed at column 7, row 14 reaches into the packing house's order "
             "places at column 8, row 8"},
            // Level 3's shop where it stood, and its storehouse at the foot of the ladder.
            {"lev03.map", R"(>\.\.S\.\.\.PP12345\.<)", ">.PP..12345..S.<",
             "level 3: the buyers' exit signpost at column 0, row 22 and the shop's left cabinet at column "
             "2, row "
             "22 stand in each other"},
            {"lev03.map", R"(>\.\.S\.\.\.PP12345\.<)", ">S....PP12345..<",
             "level 3: the ladder at column 1, row 16 runs through the storehouse at column 1, row 22"},
        },
        &SeriesTimes::CheckLayout);
}

// The characters are drawn after every entity but the storehouse: the layout check fails where the shop,
// placed and drawn as its pictures are, reaches up to the boots of whoever walks on the floor above, or
// under the storehouse's flag pole on that floor; where a shop cabinet stands over the top of a ladder
// beside it; and where a building's work gauge, as wide as its picture, stands over its own house. Each
// planted in a copy of fields that read today: the stall set back up where it stood, the right cabinet
// moved out, the gauge's picture widened.
TEST_F(SeriesTimes, AShopUnderTheFloorAboveOrOverALadderAndAGaugeOverItsHouseFailTheLayoutCheck)
{
    std::string errors;
    ASSERT_EQ(CheckLayout(errors), 0) << errors;
    const char* stallUp = "ShopOffset1 = { -18, -184 }";
    const char* widerGauge = "Progressbar = { Image = \"building_bar.png\", SrcRect = { 0, 0, 60, 156 } }";
    ExpectEachRefused(
        {
            {"../shop.lua", R"(ShopOffset1 = \{[-0-9, ]*\})", stallUp,
             "level 2: whoever walks on the floor at column 6, row 15 is drawn over the shop's stall at "
             "column 7, "
             "row 22 (its top at y 384, their boots down to y 432)"},
            {"../shop.lua", R"(ShopOffset1 = \{[-0-9, ]*\})", stallUp,
             "level 3: whoever walks on the floor at column 6, row 15 is drawn over the shop's stall"},
            {"../shop.lua", R"(ShopOffset1 = \{[-0-9, ]*\})", stallUp,
             "level 4 (field 1): whoever walks on the floor at column 5, row 15 is drawn over the shop's "
             "stall"},
            {"../shop.lua", R"(ShopOffset1 = \{[-0-9, ]*\})", stallUp,
             "level 61 (field 5): the storehouse at column 5, row 15 and the shop's stall at column 3, row "
             "22 "
             "stand in each other"},
            {"../shop.lua", R"(ShopOffset1 = \{[-0-9, ]*\})", stallUp,
             "level 65 (field 9): the storehouse's flag pole at column 10, row 14 and the shop's stall at "
             "column "
             "8, row 22 stand in each other"},
            {"../shop.lua", R"(MainBoxOffsetR = \{[-0-9, ]*\})", "MainBoxOffsetR = { 120, -127 }",
             "level 58 (field 8): the shop's right cabinet at column 11, row 15 covers the top of the ladder "
             "at "
             "column 14, row 15"},
            {"../GuiBuilding.lua", R"(Progressbar = \{.*\})", widerGauge,
             "level 6 (field 3): the sauce house's work gauge at column 15, row 14 covers its walls (x 954 "
             "to "
             "1014, the house x 775 to 965)"},
            {"../GuiBuilding.lua", R"(Progressbar = \{.*\})", widerGauge,
             "level 13 (field 6): the juicer's work gauge at column 3, row 8 covers its walls"},
            {"../GuiBuilding.lua", R"(Progressbar = \{.*\})", widerGauge,
             "level 10 (field 9): the juicer's work gauge at column 3, row 14 covers its walls"},
            {"../GuiBuilding.lua", R"(Progressbar = \{.*\})", widerGauge,
             "level 17 (field 12): the kitchen's work gauge at column 4, row 8 covers its walls"},
        },
        &SeriesTimes::CheckLayout);

    // Field 4's houses stand mirrored, their gauges on their right: the sauce house turned by a marker
    // under its door, and the gauge widened, stands its gauge over its left wall.
    SetUp();
    Change("fields/field04.map", R"(\.r\.yy\.AAAABBBB\.\.\n\.r\.{14}\n)",
           ".r.yy.AAAABBBB..\n.r...........s..\n");
    ASSERT_EQ(CheckLayout(errors), 0) << errors;
    Change("../GuiBuilding.lua", R"(Progressbar = \{.*\})", widerGauge);
    EXPECT_EQ(CheckLayout(errors), 1);
    EXPECT_NE(
        errors.find("level 7 (field 4): the sauce house's work gauge at column 13, row 8 covers its walls"),
        std::string::npos)
        << errors;
}

// Every object takes every rule: the storehouse and the well's order places off a ladder's top and rungs,
// an object's base and the well's order places out of the backdrop's water, no rope hanging in front of
// the water wheel, no flag pole reaching into the order places of the floor above, and no thief's bag
// resting in front of the water. Each planted as the
// fields stood before they were mended.
TEST_F(SeriesTimes, AnObjectOrItsOrderPlacesOverALadderOrInTheWaterOrARopeBeforeTheWheelFailTheLayoutCheck)
{
    std::string errors;
    ASSERT_EQ(CheckLayout(errors), 0) << errors;
    ExpectEachRefused(
        {
            {"fields/field05.map", R"(\.\.\.\.\.S\.\.AAAABBBB)", "......S.AAAABBBB",
             "level 8 (field 5): the storehouse at column 6, row 15 covers the top of the ladder at column "
             "7, "
             "row 15"},
            {"fields/field04.map", R"(\.r\.\.\.\.xx\.W\.\.\.\.\.\.)", ".r....xx.....W..",
             "level 7 (field 4): the well's order places at column 13, row 15 cover the ladder at column 14, "
             "row 16"},
            {"fields/field09.map", "background 1", "background 0",
             "level 10 (field 9): the well at column 6, row 14 stands in the backdrop's water"},
            {"lev03.map", "background 3", "background 2",
             "level 3: the link at column 4, row 11 hangs in front of the backdrop's water wheel"},
            {"lev03.map", "background 3", "background 2",
             "level 3: a thief's bag resting at column 4, row 15 lies in the backdrop's water"},
            // Field 7's middle floor run on under the wheel, in front of its stream and pond.
            {"fields/field07.map", R"(\n\.{6}(=====T====\n))", "\n======$1",
             "level 9 (field 7): a thief's bag resting at column 4, row 15 lies in the backdrop's water"},
            {"fields/field03.map", R"(<\.\.xx\.yy\.\.W\.\.S\.>\n\.{16})",
             "<..xx.yy..W.S..>\n.............s..",
             "level 37 (field 3): the storehouse's flag pole at column 12, row 22 reaches into the dough "
             "house's order places at column 15, row 14"},
        },
        &SeriesTimes::CheckLayout);
}
