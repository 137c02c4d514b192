# The leaderboard of a player beyond the first thousand: the own rank says so in both modes.
# The rows scroll with a drag, from the first row down to the list's end and no further, and
# a switch of mode starts the new rows at the top.
load leaderboard
press MoneyMode
settle 10
get yourplayer/rank text
get ListView position
touch begin 540 300
advance 0.017
touch move 540 800
advance 0.017
touch end 540 800
advance 0.017
get ListView position
# Back down past the first row: the list stops at its top.
touch begin 540 1500
advance 0.017
touch move 540 300
advance 0.017
touch end 540 300
advance 0.017
get ListView position
touch begin 540 100
advance 0.017
touch move 540 1900
advance 0.017
touch end 540 1900
advance 0.017
touch begin 540 100
advance 0.017
touch move 540 1900
advance 0.017
touch end 540 1900
advance 0.017
touch begin 540 100
advance 0.017
touch move 540 1900
advance 0.017
touch end 540 1900
advance 0.017
touch begin 540 100
advance 0.017
touch move 540 1900
advance 0.017
touch end 540 1900
advance 0.017
touch begin 540 100
advance 0.017
touch move 540 1900
advance 0.017
touch end 540 1900
advance 0.017
touch begin 540 100
advance 0.017
touch move 540 1900
advance 0.017
touch end 540 1900
advance 0.017
get ListView position
press LevelMode
settle 10
get yourplayer/rank text
get ListView position
