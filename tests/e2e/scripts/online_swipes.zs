# The swipes between profile, menu and inv: a swipe to the left moves to the screen on the
# right and back; one drag changes the screen once; a vertical drag or a held detector changes
# nothing.
pref set TUTO:21 text done
pref set TUTO:3 text done
load menu
touch begin 700 960
advance 0.017
touch move 400 960
advance 0.017
touch move 150 960
advance 0.2
expect screen == inv
touch end 150 960
advance 0.017
# Nothing lies to the right of the inventory.
touch begin 700 960
advance 0.017
touch move 300 960
advance 0.2
expect screen == inv
touch end 300 960
advance 0.017
touch begin 300 960
advance 0.017
touch move 700 960
advance 0.2
expect screen == menu
touch end 700 960
advance 0.017
touch begin 300 960
advance 0.017
touch move 700 960
advance 0.017
expect get ScrollingMenu anim == swipe-right-left
advance 0.2
expect screen == profile
touch end 700 960
advance 0.017
# Nothing lies to the left of the profile; a vertical drag only scrolls.
touch begin 300 960
advance 0.017
touch move 700 960
advance 0.2
expect screen == profile
touch end 700 960
advance 0.017
touch begin 540 600
advance 0.017
touch move 540 1200
advance 0.2
expect screen == profile
touch end 540 1200
advance 0.017
# A held detector lets no swipe through until the finger lifts.
call swapdetection.StoptheSwipe
touch move 100 1200
advance 0.2
expect screen == profile
touch end 100 1200
advance 0.017
touch begin 700 960
advance 0.017
touch move 300 960
advance 0.2
expect screen == menu
