# The local inventory pages ten cards at a time (newest first), keeps the view while paging,
# shows the ultras of a collection and the mythical cards. There is no card-image host here, so
# a card shows the error picture and an unused slot the empty one.
load Lmenu
pref set LOCAL:003 text |9991|10005|9995|10020|10001|9990|10013|10002|9999|10040|10003|9992|
load Linv
expect get responder text == Choose a collection
expect get Content scale == 0 1 1

press coll 003
expect get ultraselector scale == 1 1 1
expect get backg scale == 1 1 1
expect get Content scale == 1 1 1
settle 5
expect get responder text ==
expect get card (0) picture == error
expect get card (9) picture == error
# Ten slots of 302 plus a gap of 10 each.
expect get Content size == 1000 3120

# The next page holds the two oldest cards.
press NextPage
settle 5
expect get card (0) picture == error
expect get card (1) picture == error
expect get card (2) picture == Empty
expect get Content size == 1000 624
# A page past the last says so.
press NextPage
expect get responder text == no card found.
# Back to the first page; there is none before it.
press PrevPage
press PrevPage
settle 5
expect get card (9) picture == error
press PrevPage
settle 5
expect get card (9) picture == error

# Ultras only: 9991, 9995, 9990, 9999 and 9992; paging keeps the view.
press UltraButton
settle 5
expect get card (4) picture == error
expect get card (5) picture == Empty
expect get Content size == 1000 1560
press NextPage
expect get responder text == no ultra found.
press AllButton
settle 5
expect get card (9) picture == error

# A collection with only high cards has no ultra; an empty one no card at all.
pref set LOCAL:005 text |10001|10002|
press coll 005
settle 5
expect get card (1) picture == error
press UltraButton
expect get responder text == no ultra found.
press coll 001
expect get responder text == no card found.

# The mythical view shows every mythical card, whichever special pack it came from.
press Mythicals
expect get responder text == no mythical found. You can only get them in <color=red>special packs</color>.
pref set LOCAL:00905 text |3|1|4|
press Mythicals
settle 5
expect get card (2) picture == error
expect get card (3) picture == Empty
expect get Content size == 1000 936
