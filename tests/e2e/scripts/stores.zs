# The preference store keeps three types; the credential store is read back as set.
load test_counter
pref set LOCAL:LEVEL int 12
pref set LOCAL:MONEY float 1.127273
pref set COLL text 003 and more
expect pref get LOCAL:LEVEL == 12
expect pref get LOCAL:MONEY == 1.127273
expect pref get COLL == 003 and more
pref delete COLL
expect pref get COLL ==
cred set TOKEN abc123
expect cred get TOKEN == abc123
cred delete TOKEN
expect cred get TOKEN ==
