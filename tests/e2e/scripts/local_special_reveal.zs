# A special pack: every entry names its card's collection, COLL follows the card shown, the
# collection indicator names it, mythical cards pop with their own rays, and "open again"
# opens the same special pack, whose id the reveal kept.
load Lmenu
pref set LOCAL:LEVEL int 20
press buy 901
expect screen == Lbooster
expect pref get LOCAL:OPENED00901 == 1
expect get reopen-Text text == Open again (3)
pref set cardspacket text 902*3|3*57|1*9993|2*10020|5*1500|4*12|1*40|3*10001|2*7|3*9990|
pref set REMAINS int 10
load Lbooster
advance 2.1
expect pref get realcoll == 901

press TapToReveal
expect pref get COLL == 00902
expect get ci-text text == from the collection <color=#ffaf>MYTHICALS</color>
expect get coll-indice anim == all
expect get card anim == mythicalpops
expect get LightRaysMYTHICAL scale == 822 2356 822

advance 0.05
press TapToReveal
expect pref get COLL == 003
expect get ci-text text == from the collection <color=#ffaf>Dravel Crown</color>
expect get Reveal anim == next
expect get LightRaysMYTHICAL scale == 0 1 1

advance 0.05
press TapToReveal
expect pref get COLL == 001
expect get LightRaysULTRA scale == 822 2356 822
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
advance 0.1
# The last card (3*9990): its collection is named when it turns over, 0.8 s later.
press TapToReveal
expect pref get COLL == 003
expect get ci-text text == from the collection <color=#ffaf>Quorin Flux</color>
advance 0.85
expect get ci-text text == from the collection <color=#ffaf>Dravel Crown</color>

press TapToReveal
expect get EarnsMenu anim == showearns
# Open again: the special pack the reveal kept, not the collection of the last card.
press specialreopen
expect screen == Lbooster
expect pref get COLL == 901
expect pref get LOCAL:OPENED00901 == 2
expect get reopen-Text text == Open again (2)
