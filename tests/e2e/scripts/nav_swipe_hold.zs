# A held detector ignores swipes until it is relaunched; the end of a touch releases it too.
load test_swipe
press Hold Swipes
touch begin 300 960
advance 0.017
touch move 600 960
advance 0.017
expect get ScrollingMenu anim ==
press Release Swipes
touch move 610 960
advance 0.017
expect get ScrollingMenu anim == swipe-right-left
load test_swipe
press Hold Swipes
touch begin 300 960
advance 0.017
touch move 600 960
advance 0.017
touch end 600 960
advance 0.017
expect get ScrollingMenu anim ==
touch begin 300 960
advance 0.017
touch move 600 960
advance 0.017
expect get ScrollingMenu anim == swipe-right-left
