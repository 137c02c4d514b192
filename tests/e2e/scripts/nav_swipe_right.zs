# A drag to the right beyond the swipe range on the menu-like test screen starts the leaving
# animation towards the profile at once and loads nothing before the delay.
load test_swipe
touch begin 300 960
advance 0.017
touch move 450 960
advance 0.017
expect get ScrollingMenu anim ==
touch move 520 960
advance 0.017
expect get ScrollingMenu anim == swipe-right-left
advance 0.05
expect screen == test_swipe
