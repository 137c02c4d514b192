# A fresh install without a token: the defaults are written, nothing is downloaded and the
# screen stays for the account controls.
# log: not login
# no log: is now safe in the storage!
load welcome
settle
expect pref get SE:SFX == 1
expect pref get SE:MUSIC == 1
expect pref get PLAYINGON == ONLINE
expect pref get stockcache ==
expect get loadingPanel active == false
expect get thinglass active == true
expect screen == welcome
log
