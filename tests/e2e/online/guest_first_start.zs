# A guest signs up from the start screen; the boot that follows stores the pack list and every
# pack picture.
# log: guest account created; token received
# log: is now safe in the storage!
# no log: is already in storage
# The backend paints each pack picture on its first request: on a busy machine that takes
# longer than settle's default.
load welcome
settle
press GuestButton
settle 60
advance 0.1
settle 60
advance 1.2
expect screen == menu1.1
expect pref get PLAYINGON == ONLINE
log
