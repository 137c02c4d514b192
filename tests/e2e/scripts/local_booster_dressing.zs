# The booster screen dresses each pack: its two built-in pictures, their scale, the card back
# of "007", and the flame look of an online flame opening.
load Lmenu
pref set COLL text 903
load Lbooster
expect get booster (1) picture == boosters/903-0
expect get booster (2) picture == boosters/903-1
expect get booster (1) scale == 0.9 1.1 1
expect get booster (2) scale == 0.9 1.1 1
expect get reopeninflame scale == 0 1 1

pref set COLL text 007
load Lbooster
expect get booster (2) scale == 0.65 1 1
expect get card picture == 007dos

pref set COLL text 001
load Lbooster
expect get booster (1) scale == 1.21 1 1

pref set COLL text 003
pref set TEMP:IsFlame int 1
pref set TEMP:Price text 100 $
load Lbooster
expect get booster (1) scale == 1 1 1
expect get card picture == Empty
expect pref get TEMP:IsFlame == 0
expect get booster (1) material:_Glow == 1.2
expect get booster (2) material:_Glow == 1.2
expect get reopeninflame scale == 1 1 1
expect get roiftext text == Open Again in Flame (100 $)
# The flame is spent: the next booster screen is a plain one.
load Lbooster
expect get reopeninflame scale == 0 1 1
