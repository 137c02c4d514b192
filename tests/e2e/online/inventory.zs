# The inventory against the real backend. Every printed line is compared with what the
# backend's own getcards answer says (the runner knows it): the pages of a collection of 23
# stored cards, then the ultra view, then collections with no card.
load inv
# Seven collections and five mythical ones; no button for the "test" records or the news.
get CollectionRow size
get collection 005/checker text
get collection 00905/checker text
press collection 005
settle 10
get responder text
get card (0) picture
get card (1) picture
get card (2) picture
get card (3) picture
get card (4) picture
get card (5) picture
get card (6) picture
get card (7) picture
get card (8) picture
get card (9) picture
get card (0)/down/multip text
get card (1)/down/multip text
get card (2)/down/multip text
get card (3)/down/multip text
get card (4)/down/multip text
get card (5)/down/multip text
get card (6)/down/multip text
get card (7)/down/multip text
get card (8)/down/multip text
get card (9)/down/multip text
press NextPage
settle 10
get card (0) picture
get card (1) picture
get card (2) picture
get card (3) picture
get card (4) picture
get card (5) picture
get card (6) picture
get card (7) picture
get card (8) picture
get card (9) picture
get card (0)/down/multip text
get card (1)/down/multip text
get card (2)/down/multip text
get card (3)/down/multip text
get card (4)/down/multip text
get card (5)/down/multip text
get card (6)/down/multip text
get card (7)/down/multip text
get card (8)/down/multip text
get card (9)/down/multip text
press NextPage
settle 10
get card (0) picture
get card (1) picture
get card (2) picture
get card (3) picture
get card (4) picture
get card (5) picture
get card (6) picture
get card (7) picture
get card (8) picture
get card (9) picture
get card (0)/down/multip text
get card (1)/down/multip text
get card (2)/down/multip text
get card (3)/down/multip text
get card (4)/down/multip text
get card (5)/down/multip text
get card (6)/down/multip text
get card (7)/down/multip text
get card (8)/down/multip text
get card (9)/down/multip text
# Past the last page nothing changes.
press NextPage
settle 10
get card (0) picture
get card (1) picture
get card (2) picture
get card (3) picture
get card (4) picture
get card (5) picture
get card (6) picture
get card (7) picture
get card (8) picture
get card (9) picture
get card (0)/down/multip text
get card (1)/down/multip text
get card (2)/down/multip text
get card (3)/down/multip text
get card (4)/down/multip text
get card (5)/down/multip text
get card (6)/down/multip text
get card (7)/down/multip text
get card (8)/down/multip text
get card (9)/down/multip text
# Back to the first page; there is none before it.
press PrevPage
press PrevPage
press PrevPage
settle 10
get card (0) picture
get card (1) picture
get card (2) picture
get card (3) picture
get card (4) picture
get card (5) picture
get card (6) picture
get card (7) picture
get card (8) picture
get card (9) picture
get card (0)/down/multip text
get card (1)/down/multip text
get card (2)/down/multip text
get card (3)/down/multip text
get card (4)/down/multip text
get card (5)/down/multip text
get card (6)/down/multip text
get card (7)/down/multip text
get card (8)/down/multip text
get card (9)/down/multip text
press UltraButton
settle 10
get responder text
get card (0) picture
get card (1) picture
get card (2) picture
get card (3) picture
get card (4) picture
get card (5) picture
get card (6) picture
get card (7) picture
get card (8) picture
get card (9) picture
get card (0)/down/multip text
get card (1)/down/multip text
get card (2)/down/multip text
get card (3)/down/multip text
get card (4)/down/multip text
get card (5)/down/multip text
get card (6)/down/multip text
get card (7)/down/multip text
get card (8)/down/multip text
get card (9)/down/multip text
# The ultra view has one page.
press NextPage
settle 10
get card (0) picture
press collection 001
settle 10
get responder text
press collection 00901
settle 10
get responder text
