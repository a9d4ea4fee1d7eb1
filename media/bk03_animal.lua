-- The grazing animals of backdrop 3 (the sheep's animation loops); each entry of AllObjects would be
-- { x, y, sprite table, period, scale, enabled, alpha }.
Sheep = {
    Image = "animals.png",
    SrcRect = { 0, 0, 64, 48 },
    Animation = {
        Loop = 1,
        FramesList = { { 0, 0, 64, 48 }, { 64, 0, 128, 48 }, { 128, 0, 192, 48 }, { 192, 0, 256, 48 } },
    },
}
-- None stand in the backdrop: its fields' floors differ, and a sheep set here stood between floors or on a
-- roof on one field or another.
AllObjects = {
}
