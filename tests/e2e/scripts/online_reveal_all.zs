# The online reveal takes the keys and "reveal all" as the local one does: Space reveals a card,
# "reveal all" shows the rest with a moment for the ultra (second card left), then the earnings
# count up; Escape goes back to the main page. Under reduced motion the shake is still.
pref set SE:SFX int 1
pref set SE:MUSIC int 1
pref set SE:REDUCEDMOTION int 1
pref set COLL text 003
pref set cardspacket text 12|5|9991|40|1003|7|8|10002|9|11|
pref set REMAINS int 10
pref set EARNS int 350
pref set level int 4
pref set XP int 50
pref set AFTERXP int 58
load oldbooster
press BoosterPack
advance 0.7
expect get booster (2) rotation == 0 0 0
advance 1.4
key space
expect get DownerText text == 9
key enter
expect get DownerText text == 8
press RevealAll
expect get DownerText text == 7
expect get LightRaysU scale == 822 2356 822
key space
expect get DownerText text == 7
advance 0.65
expect get DownerText text == 0
expect pref get REMAINS == 0
expect get EarnsMenu anim == showearns
expect get RevealAll scale == 0 1 1
advance 1.1
expect get earn_text text == 350 $
key escape
expect screen == menu1.1
