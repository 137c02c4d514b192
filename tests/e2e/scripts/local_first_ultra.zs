# A packet that holds an ultra (9994) as its third card: the first ultra ever unlocks the
# achievement once; every ultra shows the rays and the banner, for its own card only.
load Lmenu
pref set COLL text 003
pref set cardspacket text 5|6|9994|8|9|10|11|12|1003|10004|
pref set REMAINS int 10
pref set EARNS int 320
pref set level int 1
pref set XP int 0
pref set AFTERXP int 20
load Lbooster
advance 2.1
press TapToReveal
advance 0.05
press TapToReveal
expect pref get ACHIEVE:firstultra ==
expect get LightRaysULTRA scale == 0 1 1
expect get AchieveNotif scale == 0 1 1

advance 0.05
press TapToReveal
expect pref get ACHIEVE:firstultra == 1
expect get LightRaysULTRA scale == 822 2356 822
expect get ultratexts anim == app&slide&close
expect get AchieveNotif scale == 1 1 1
expect get AchieveNotif anim == newachieve
expect get LightRaysMYTHICAL scale == 0 1 1

advance 0.05
press TapToReveal
expect get LightRaysULTRA scale == 0 1 1

# A later ultra shows the rays and the banner, but the achievement is not told again.
pref set cardspacket text 9990|6|7|8|9|10|11|12|1003|10004|
pref set REMAINS int 10
load Lbooster
advance 2.1
press TapToReveal
expect get LightRaysULTRA scale == 822 2356 822
expect get ultratexts anim == app&slide&close
expect get AchieveNotif scale == 0 1 1
expect get AchieveNotif anim ==
expect pref get ACHIEVE:firstultra == 1
