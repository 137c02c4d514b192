# A special pack at level 4: "901" comes every 5 levels, so it is refused with the levels still
# to go; at level 5 it opens, counts as opened and offers to open the special again.
load Lmenu
pref set LOCAL:LEVEL int 4
press buy 901
expect screen == Lmenu
expect get message_title_text text == LEVEL ERROR
expect get content_text text == You can't open this pack! Come back in 1 level(s).
expect pref get LOCAL:OPENED00901 == 0
expect pref get COLL == 901

pref set LOCAL:LEVEL int 5
press buy 901
expect screen == Lbooster
expect pref get LOCAL:OPENED00901 == 1
expect get booster (1) picture == boosters/901-0
expect get booster (1) scale == 0.9 1.1 1
# The special's own open-again control replaces the regular one; none is left.
expect get reopen scale == 0 1 1
expect get specialreopen scale == 1 1 1
expect get reopen-Text text == Open again (0)
