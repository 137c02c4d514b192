# The return controls store the menu page and play the leaving animation towards the menu;
# the way to the profile plays its own. Both screens are left a moment later.
load test_swipe
press Back To Page 3
expect pref get WF == 3
expect get ScrollingMenu anim == swipe-RC
expect screen == test_swipe
load test_swipe
press To Local Profile
expect get ScrollingMenu anim == swipe-right-left
advance 0.05
expect screen == test_swipe
