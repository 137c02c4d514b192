# The local menu points at special packs that are ready.
load Lmenu
pref set LOCAL:LEVEL int 5
load Lmenu
# At level 5 one "901" is ready.
expect get RemindNotif scale == 1 1 1

# At level 10 with two "901" and one "902" opened, nothing is left: 2 - 2 + 1 - 1 = 0.
pref set LOCAL:LEVEL int 10
pref set LOCAL:OPENED00901 int 2
pref set LOCAL:OPENED00902 int 1
load Lmenu
expect get RemindNotif scale == 0 1 1

# The menu comes in from the page it was left to (WF); another value leaves it in place.
pref set WF int 1
load Lmenu
expect get ScrollingMenu anim == swipe-CL
pref set WF int 3
load Lmenu
expect get ScrollingMenu anim == Swipe-CL2
pref set WF int 2
load Lmenu
expect get ScrollingMenu anim ==
expect get ScrollingMenu position == 0 280 0
