# Vertical drags beyond the swipe range never change the screen, and they hold the detector
# until the finger lifts: a sideways move in the same touch does nothing either.
load test_swipe
touch begin 540 900
advance 0.017
touch move 540 1200
advance 0.017
touch move 900 1200
advance 0.017
expect get ScrollingMenu anim ==
advance 0.5
expect screen == test_swipe
touch end 900 1200
advance 0.017
touch begin 540 900
advance 0.017
touch move 560 500
advance 0.5
expect get ScrollingMenu anim ==
expect screen == test_swipe
