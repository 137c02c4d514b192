# The online reveal of a regular pack from the keys an opening stores: the pack opens on a tap,
# ten taps show the packet's cards with the cards still hidden counting down, the tenth after
# its pause, and the next tap shows the earnings counting up, the experience bar and the offer.
pref set SE:SFX int 1
pref set SE:MUSIC int 1
pref set COLL text 003
pref set cardspacket text 12|9991|5|40|1003|7|8|10002|9|11|
pref set REMAINS int 10
pref set EARNS int 350
pref set level int 4
pref set XP int 50
pref set AFTERXP int 58
pref set AD:Random int 0
load oldbooster
expect pref get realcoll == 003
expect get card active == false
expect get specialreopen scale == 0 1 1
press BoosterPack
expect get BoosterPack anim == shakeopen1
expect get card active == true
expect get card anim == cardpops
advance 2.1
expect get BoosterPack scale == 0 1 1

press TapToReveal
expect get DownerText text == 9
expect get Reveal anim == next
press TapToReveal
expect get DownerText text == 8
expect get LightRaysU scale == 822 2356 822
expect get ultratexts anim == app&slide&close
expect pref get ACHIEVE:firstultra == 1
press TapToReveal
expect get LightRaysU scale == 0 1 1
press TapToReveal
press TapToReveal
press TapToReveal
press TapToReveal
press TapToReveal
press TapToReveal
expect get DownerText text == 1
expect pref get REMAINS == 1
press TapToReveal
expect get DownerText text == 0
expect get Reveal anim == nextlast
expect get Editor anim == LE_1
expect get card picture == Empty
advance 0.9
# Offline the card picture cannot be had: the error picture, and the reveal goes on.
expect get card picture == error

press TapToReveal
expect get EarnsMenu anim == showearns
expect get regainwithad scale == 1 1 1
expect get confetti active == true
advance 0.5
expect get earn_text text == 175 $
advance 0.6
expect get earn_text text == 350 $
advance 1.5
expect get level_text text == Level 4
expect pref get G:LEVEL == 4
expect get liquid fill == 0.96666664
