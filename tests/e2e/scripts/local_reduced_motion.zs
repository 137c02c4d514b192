# Reduced motion, a setting of both modes: the pack's shake, the turning rays and the falling
# confetti are still, while every state change shows as ever (the tear, the cards, the ultra's
# rays and banner, the earnings). Without it they move.
load Lmenu
pref set COLL text 003
pref set cardspacket text 9994|2|3|4|5|6|7|8|9|10|
pref set REMAINS int 10
load Lbooster
advance 0.7
expect get booster (2) rotation == 0 0 4

pref set SE:REDUCEDMOTION int 1
load Lbooster
advance 0.7
expect get booster (2) rotation == 0 0 0
advance 1.4
# The tear is done all the same: the pack has gone and the first tap reveals.
expect get booster (2) position == 0 -1500 0
key space
expect get DownerText text == 9
expect get LightRaysULTRA scale == 822 2356 822
expect get ultratexts anim == app&slide&close
advance 1
expect get LightRaysULTRA rotation == 0 0 0
press RevealAll
advance 1
expect get EarnsMenu anim == showearns
expect get confetti active == true
advance 2
expect get confetti-a position == 0 0 0

# Switched off in the settings panel, motion comes back on the next screen and frame.
load Lmenu
press SettingsButton
expect get reducedmotiontext text == Reduced motion ON
press ReducedMotion
expect pref get SE:REDUCEDMOTION == 0
expect get reducedmotiontext text == Reduced motion OFF
pref set REMAINS int 10
load Lbooster
advance 0.7
expect get booster (2) rotation == 0 0 4
