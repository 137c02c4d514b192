# The console's listener subscribes to the game's topic at the backend in use.
# log: push: subscribing to /topics/zelvanevrell at http://127.0.0.1:
# count 1: Token Received
# no log: lost
load cloudconsole
settle
log
