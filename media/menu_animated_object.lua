-- The windmill: its sails, which the screen turns about their centre, and its tower, drawn over the
-- landscape and the thief's lane (he runs behind the mill) and under the sails.
Mill = { Image = "menu_mill.png", Pos = {640, 300}, SrcRect = {28, 28, 228, 228} }
MillTower = { Image = "menu_mill.png", Pos = {606, 282}, SrcRect = {256, 0, 324, 188} }
