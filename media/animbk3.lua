-- Animated scenery of the levels: a waving flag in four frames; a grazing sheep, its feet 46 pixels below
-- its top.
Flag = {
    Image = "scenery_flag.png",
    SrcRect = { 0, 0, 64, 64 },
    Animation = {
        Loop = 1,
        Speed = 6,
        FramesList = { { 0, 0, 64, 64 }, { 64, 0, 128, 64 }, { 128, 0, 192, 64 }, { 192, 0, 256, 64 } },
    },
    DrawScale = { { 0, 0, 64, 64, 0 } },
}
Sheep = {
    Image = "animals.png",
    SrcRect = { 0, 0, 64, 48 },
    Animation = {
        Loop = 1,
        Speed = 2,
        FramesList = { { 0, 0, 64, 48 }, { 64, 0, 128, 48 }, { 128, 0, 192, 48 }, { 192, 0, 256, 48 } },
    },
    DrawScale = { { 0, 0, 64, 48, 0 } },
}
