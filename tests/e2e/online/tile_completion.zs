# The pack tiles' completion against the real backend, with no visit of the inventory: the
# first visit asks for the unlocked collections; a pack bought from the first tile makes the
# next visit ask for that collection again. The runner compares each figure with the
# backend's own cards answers.
load menu
settle 10
advance 0.1
get booster_number@1 text
get completion@1 text
get booster_number@2 text
get completion@2 text
get booster_number@3 text
get completion@3 text
press Button
settle 10
screen
load menu
settle 10
advance 0.1
get completion@1 text
get completion@2 text
