# The completion of one collection and the opening history against the real backend; the
# runner compares each printed line with what the backend's own answers say.
load inv
press collection 005
settle 10
get CompletionText text
press MissingButton
get card (0) picture
get card (9) picture
get responder text
pref set PLAYINGON text ONLINE
load history
settle 10
get pack@1 text
get earned@1 text
get luck@1 text
get pack@2 text
get earned@2 text
get luck@2 text
get pack@3 text
get earned@3 text
get luck@3 text
get pack@4 text
get PageText text
# The main page's first tile is "001"; its figure is that of the inventory's last answer.
load inv
press collection 001
settle 10
load menu
settle 10
advance 0.1
get completion@1 text
