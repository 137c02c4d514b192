# A packet entry that is no card ends the reveal: the earnings come instead of a broken card.
load Lmenu
pref set COLL text 003
pref set cardspacket text 5|not a card|7|8|9|10|11|12|13|14|
pref set REMAINS int 10
pref set EARNS int 12
load Lbooster
advance 2.1
press TapToReveal
expect get DownerText text == 9
advance 0.05
press TapToReveal
expect get DownerText text == 9
expect pref get REMAINS == 9
expect get EarnsMenu anim == showearns
expect get earn_text text == 12 $

# So does a special entry without its collection.
pref set COLL text 901
pref set cardspacket text 3*5|57|1*7|1*8|1*9|1*10|1*11|1*12|1*13|1*14|
pref set REMAINS int 10
load Lbooster
advance 2.1
press TapToReveal
expect pref get COLL == 003
advance 0.05
press TapToReveal
expect get EarnsMenu anim == showearns
expect pref get COLL == 003
