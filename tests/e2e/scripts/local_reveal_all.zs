# "Reveal all" shows the rest of a local special pack at once: the ultra (third card) and the
# mythical (seventh) still get a moment of their effect, the last card gets its face, then the
# earnings open, with everything stored as the taps would have left it. It is taken when a tap
# would be: not while the pack tears open, nor twice.
load Lmenu
pref set LOCAL:LEVEL int 20
press buy 901
pref set cardspacket text 3*57|1*40|1*9993|2*100|5*1500|4*12|902*3|3*120|2*7|4*31|
pref set REMAINS int 10
pref set EARNS int 320
load Lbooster
press RevealAll
expect get DownerText text == 10
advance 2.1

# Two cards by taps, then the rest at once.
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
expect get DownerText text == 8
press RevealAll
# The ultra holds the screen for its moment, with its rays and banner; taps wait meanwhile.
expect get DownerText text == 7
expect get LightRaysULTRA scale == 822 2356 822
expect get ultratexts anim == app&slide&close
expect pref get ACHIEVE:firstultra == 1
press TapToReveal
press RevealAll
expect get DownerText text == 7
advance 0.65
# Past the ultra, the normal cards go at once up to the mythical, which has its moment too.
expect get DownerText text == 3
expect pref get COLL == 00902
expect get LightRaysMYTHICAL scale == 822 2356 822
expect get LightRaysULTRA scale == 0 1 1
expect get card anim == mythicalpops
expect get EarnsMenu anim ==
advance 0.65
# The last card and the earnings, as the taps would leave them.
expect get DownerText text == 0
expect pref get REMAINS == 0
expect pref get COLL == 004
expect get EarnsMenu anim == showearns
expect get earn_text text == 320 $
expect get RevealAll scale == 0 1 1
