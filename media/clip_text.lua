-- The story clips' captions: a band across the top of the screen, in the sky of every scene and clear of
-- its characters, centred, in warm white; the font's dark rim lets them read over light skies and roads
-- as well as over the black at a scene's end.
Text = {
    Font = "font05.fnt",
    TextArea = {112, 22, 912, 122},
    HAlign = "center",
    VAlign = "center",
    Colour = {1, 0.97, 0.88, 1},
}
