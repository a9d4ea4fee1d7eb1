-- The credits window "AboutGui": a framed panel with the slider that scrolls the credits and OK.
-- Rectangles are {left, top, right, bottom}; positions are relative to the window.
AboutGui = {
    Image = "gui_widgets.png",
    SrcRect = {0, 0, 48, 48},
    WinEx = { WinSize = {600, 560}, AngleScrSize = {16, 16} },
    Pos = {212, 104},

    { Type = "text", Name = "AboutGuiTitle", Font = "font04.fnt", Caption = "ABOUT_TITLE",
      TextArea = {24, 16, 576, 56}, HAlign = "center", VAlign = "center", Colour = {0.3, 0.2, 0.1, 1} },
    -- Upright beside the credits it moves up and down: the credits' own scroll bar.
    { Type = "slider", Name = "ABOUT_SLIDER", Image = "achievements.png", Pos = {548, 58},
      Track = {760, 0, 784, 414}, Full = {790, 0, 814, 414}, Thumb = {820, 0, 844, 48}, Horizontal = 0 },

    { Type = "button", Name = "ABOUT_OK_BUTTON", Image = "gui_widgets.png", Pos = {240, 500},
      Normal = {48, 0, 168, 36}, Over = {48, 36, 168, 72}, Pressed = {48, 72, 168, 108},
      Disabled = {48, 108, 168, 144}, Caption = "BUTTON_OK",
      TextNormal = { Font = "font02.fnt", TextArea = {0, 0, 120, 36}, HAlign = "center", VAlign = "center" },
      TextOver = { Font = "font02.fnt", TextArea = {0, 0, 120, 36}, HAlign = "center", VAlign = "center",
                   Colour = {1, 1, 0.8, 1} },
      TextPressed = { Font = "font02.fnt", TextArea = {0, 2, 120, 38}, HAlign = "center", VAlign = "center" } },
}

-- What scrolls, in order: "Type" ("Sprite", "AnimatedSprite" or "Text"), "Pos" relative to the window
-- and "Data", the drawable's own table (a text's "TextArea" is relative to its place).
local ink = {0.3, 0.2, 0.1, 1}
local function Line(y, caption, font)
    return { Type = "Text", Pos = {24, y},
             Data = { Font = font or "font02.fnt", Caption = caption, TextArea = {0, 0, 512, 36},
                      HAlign = "center", VAlign = "center", Colour = ink } }
end
local function Heading(y, caption)
    return Line(y, caption, "font04.fnt")
end

AboutViewData = {
    { Type = "Sprite", Pos = {184, 70}, Data = { Image = "menu_title.png", SrcRect = {0, 0, 232, 104} } },
    { Type = "Sprite", Pos = {166, 176}, Data = { Image = "menu_title.png", SrcRect = {0, 112, 260, 156} } },
    Heading(232, "ABOUT_MADE_BY"),
    Line(272, "ABOUT_DESIGN"),
    Line(304, "ABOUT_CODE"),
    { Type = "AnimatedSprite", Pos = {268, 348},
      Data = { Image = "butterflies.png", SrcRect = {0, 0, 64, 64},
               Animation = { Speed = 8, Loop = 1, FramesList = { {0, 0, 64, 64}, {64, 0, 128, 64},
                             {128, 0, 192, 64}, {192, 0, 256, 64} } } } },
    -- Below the part shown at first: no line stands across the lower edge before the credits move.
    Heading(490, "ABOUT_ENGINE_HEADING"),
    Line(530, "ABOUT_ENGINE"),
    Line(562, "ABOUT_ENGINE_PARTS"),
    Heading(620, "ABOUT_ART_HEADING"),
    Line(660, "ABOUT_ART"),
    Line(692, "ABOUT_ART_HOW"),
    { Type = "Sprite", Pos = {240, 736}, Data = { Image = "menu_girl.png", SrcRect = {0, 0, 120, 136} } },
    Heading(894, "ABOUT_SOUND_HEADING"),
    Line(934, "ABOUT_SOUND"),
    Line(966, "ABOUT_FONTS"),
    Heading(1024, "ABOUT_TOOLS_HEADING"),
    Line(1064, "ABOUT_LIBRARIES"),
    Line(1096, "ABOUT_LIBRARIES_MORE"),
    Line(1128, "ABOUT_TESTS"),
    { Type = "Sprite", Pos = {200, 1176}, Data = { Image = "menu_mill.png", SrcRect = {28, 28, 228, 228} } },
    Heading(1400, "ABOUT_THANKS"),
}

-- On the screen: the credits show between the title and the OK button, left of the slider.
ViewClipArea = {236, 164, 756, 584}
-- The content's extent: the slider scrolls it by its height, so that at its bottom the last line stands
-- at the foot of the view.
ObjectsArea = {0, 0, 560, 1000}
