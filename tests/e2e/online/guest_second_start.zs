# The next start with the same token finds every pack picture in storage and fetches none.
# log: is already in storage. No need to download.
# no log: is now safe in the storage!
# no log: not login
load welcome
expect get loadingPanel active == true
expect get thinglass active == false
settle
advance 1.2
expect screen == menu1.1
log
