# The inventory's tutorial (sequence 3, six slides): the first slide comes in with the screen,
# each press shows the next, the seventh press closes it and stores TUTO:3, and the next visit
# shows no panel.
load inv
expect get TutoPanel anim == arrive
expect get TutoPanel scale == 1 1 1
expect get Blockpanel scale == 1 1 1
expect get TutoText text == Welcome to your inventory ! 
press TutoNext
expect get TutoText text == All of your cards are stocked here,
press TutoNext
expect get TutoText text == be aware that only <color=#faff>rare cards are stored</color>
press TutoNext
expect get TutoText text == Let's have a look at your collection :)
press TutoNext
expect get TutoText text == <color=#faff>click on a collection</color> to see all the cards you have in that collection
press TutoNext
expect get TutoText text == If you want, you can sort by ultras
expect pref get TUTO:3 ==
press TutoNext
expect pref get TUTO:3 == done
expect get TutoPanel anim == out
expect get Blockpanel scale == 1 0 1
expect get TutoText text ==
load inv
expect get TutoPanel anim ==
expect get TutoPanel scale == 0 1 1
expect get Blockpanel scale == 0 1 1
