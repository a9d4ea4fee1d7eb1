-- The windmill's sails, which the screen turns about their centre over the landscape; the tower they
-- turn on is painted into the background, just behind the thief's lane, so he runs in front of the mill.
Mill = { Image = "menu_mill.png", Pos = {660, 222}, SrcRect = {28, 28, 172, 172} }
