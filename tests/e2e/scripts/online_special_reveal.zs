# A special pack: its entries name their collections, COLL follows the card shown while
# realcoll keeps the bought id, mythical cards pop under their own rays, the open-again
# control offers the rest of the wave, and no doubling is offered when AD:Random is not 0.
pref set COLL text 903
pref set CURRENTWAVE int 3
pref set cardspacket text 903*2|3*57|1*9993|2*10020|5*1500|4*12|1*40|3*10001|2*7|903*4|
pref set REMAINS int 10
pref set AD:Random int 3
load oldbooster
expect get reopen scale == 0 1 1
expect get reopen-Text text == Open again (2)
press BoosterPack
press TapToReveal
expect pref get COLL == 00903
expect pref get realcoll == 903
expect get ci-text text == from the collection <color=#ffaf>MYTHICALS</color>
expect get card anim == mythicalpops
expect get LightRaysM scale == 822 2356 822
press TapToReveal
expect pref get COLL == 003
expect get ci-text text == from the collection <color=#ffaf>Dravel Crown</color>
expect get LightRaysM scale == 0 1 1
press TapToReveal
press TapToReveal
press TapToReveal
press TapToReveal
press TapToReveal
press TapToReveal
press TapToReveal
# The last card is mythical too: its rays, but no pop under the last card's own animation.
press TapToReveal
expect get LightRaysM scale == 822 2356 822
expect get Reveal anim == nextlast
advance 0.85
expect pref get COLL == 00903
press TapToReveal
expect get EarnsMenu anim == showearns
expect get regainwithad scale == 0 1 1
