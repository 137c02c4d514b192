# A tap every 0.05 s from the pack's arrival to the earnings. Taps while the pack tears open
# (2 s) are not taken; then each tap brings the next card, the ultra banner of the third card
# is gone when the fourth comes, taps during the last card's 0.8 s wait are not taken, and the
# earnings open only once the last card is shown.
load Lmenu
pref set COLL text 003
pref set cardspacket text 1|2|9994|4|5|6|7|8|9|10|
pref set REMAINS int 10
load Lbooster

# The pack arrives and tears open.
press TapToReveal
expect get DownerText text == 10
expect get card picture == Empty
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
expect get DownerText text == 10
expect get card picture == Empty
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
expect get DownerText text == 10
expect get card picture == Empty
advance 0.05
advance 0.05

# Open: one card a tap.
press TapToReveal
expect get DownerText text == 9
advance 0.05
expect get card picture == error
press TapToReveal
expect get DownerText text == 8
advance 0.05
expect get card picture == error
press TapToReveal
expect get DownerText text == 7
expect get ultratexts anim == app&slide&close
advance 0.05
expect get card picture == error
expect get LightRaysULTRA scale == 822 2356 822
press TapToReveal
expect get DownerText text == 6
advance 0.05
expect get card picture == error
expect get UltraBanner position == 1200 545 0
expect get LightRaysULTRA scale == 0 1 1
press TapToReveal
expect get DownerText text == 5
advance 0.05
expect get card picture == error
press TapToReveal
expect get DownerText text == 4
advance 0.05
expect get card picture == error
press TapToReveal
expect get DownerText text == 3
advance 0.05
expect get card picture == error
press TapToReveal
expect get DownerText text == 2
advance 0.05
expect get card picture == error
press TapToReveal
expect get DownerText text == 1
advance 0.05
expect get card picture == error

# The last card waits face down for 0.8 s; taps meanwhile are not taken.
press TapToReveal
expect get DownerText text == 0
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
expect get card picture == Empty
advance 0.05
press TapToReveal
expect get EarnsMenu anim ==
advance 0.05
expect get card picture == error
expect get TapHint text == Tap to see your earnings

# The next tap opens the earnings.
press TapToReveal
expect get EarnsMenu anim == showearns
expect pref get REMAINS == 0
