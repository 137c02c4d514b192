# A guest signs up from the start screen; the boot that follows stores the pack list and every
# pack picture.
# log: guest account created; token received
# log: is now safe in the storage!
# no log: is already in storage
load welcome
settle
press GuestButton
settle
expect cred has TOKEN == true
expect cred has FS:tokenId == true
expect pref get PLAYINGON == ONLINE
log
