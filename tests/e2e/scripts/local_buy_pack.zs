# Buying "003" with the fixed seed: 10 $ are debited and the earnings of the draw paid, the
# booster screen shows the pack, ten taps reveal the cards with the counter going 9 down to 0,
# the tenth card turns over 0.8 s after its tap, and the next tap shows the earnings.
load Lmenu
press buy 003
expect screen == Lbooster
expect pref get COLL == 003
expect pref get realcoll == 003
expect pref get cardspacket == 16|17|54|3|42|108|56|9|1048|10013|
expect pref get EARNS == 14
# 600 - 10 + 14
expect pref get LOCAL:MONEY == 604
expect pref get REMAINS == 10
expect pref get LOCAL:003 == |10013|
expect get booster (1) picture == boosters/003-0
expect get booster (2) picture == boosters/003-1
expect get specialreopen scale == 0 1 1
expect get DownerText text == 10
# The pack tears open and the pictures are preloaded (there is no card-image host here, so
# every card shows the error picture and the reveal goes on).
advance 2.1
settle 5
expect get cardsloader scale == 0 1 1
expect get darkquid fill == 1

press TapToReveal
expect get DownerText text == 9
expect get Reveal anim == next
advance 0.1
expect get card picture == error
press TapToReveal
expect get DownerText text == 8
advance 0.05
press TapToReveal
expect get DownerText text == 7
advance 0.05
press TapToReveal
expect get DownerText text == 6
advance 0.05
press TapToReveal
expect get DownerText text == 5
advance 0.05
press TapToReveal
expect get DownerText text == 4
advance 0.05
press TapToReveal
expect get DownerText text == 3
advance 0.05
press TapToReveal
expect get DownerText text == 2
advance 0.05
press TapToReveal
expect get DownerText text == 1
expect pref get REMAINS == 1
advance 0.1

# The last card waits face down under its own animation, then turns over.
press TapToReveal
expect get DownerText text == 0
expect pref get REMAINS == 0
expect get Reveal anim == nextlast
expect get card picture == Empty
advance 0.75
expect get card picture == Empty
advance 0.1
settle 5
expect get card picture == error
expect get EarnsMenu anim ==

# The tap after the last card opens the earnings.
press TapToReveal
expect get Reveal anim == hidecard
expect get EarnsMenu anim == showearns
expect get earn_text text == 14 $
expect get confetti active == true
# AD:Random came out 1 with this seed: no doubling offer.
expect pref get AD:Random == 1
expect get regainwithad scale == 0 1 1
# The level notice slides in after 1 s, then the bar runs from 0 to 6 of 30.
advance 1.6
expect get LevelNotif anim == leveldown
expect get level_text text == Level 1
expect get liquid fill == 0.2

press MenuButton
expect screen == Lmenu
expect get MoneyText text == 604 $
