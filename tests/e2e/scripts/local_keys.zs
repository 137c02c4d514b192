# The keyboard as in the window: Space and Enter reveal the next card, Escape goes back from
# the earnings, the arrows page the inventory and Escape leaves it.
load Lmenu
pref set COLL text 003
pref set cardspacket text 1|2|3|4|5|6|7|8|9|10|
pref set REMAINS int 10
load Lbooster
advance 2.1
key space
advance 0.05
expect get DownerText text == 9
key enter
advance 0.05
expect get DownerText text == 8
# Nothing is bound to the arrows here.
key left
expect get DownerText text == 8
key space
advance 0.05
key space
advance 0.05
key space
advance 0.05
key space
advance 0.05
key space
advance 0.05
key space
advance 0.05
key space
advance 0.05
key space
advance 0.9
expect get DownerText text == 0
key enter
expect get EarnsMenu anim == showearns
# The tap area is gone with the card: Space has nothing more to reveal.
key space
expect get EarnsMenu anim == showearns
key escape
advance 0.1
expect screen == Lmenu
