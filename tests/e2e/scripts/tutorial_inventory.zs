# The inventory's tutorial (sequence 3, six slides) on the test screen that stands in for the
# inventory: the first slide comes in with the screen, each press shows the next, the seventh
# press closes it and stores TUTO:3, and the next visit shows no panel.
load test_tutorial
expect get TutoPanel anim == arrive
expect get TutoPanel scale == 1 1 1
expect get Blockpanel scale == 1 1 1
expect get TutoText text == Welcome to your inventory ! 
press Next
expect get TutoText text == All of your cards are stocked here,
press Next
expect get TutoText text == be aware that only <color=#faff>rare cards are stored</color>
press Next
expect get TutoText text == Let's have a look at your collection :)
press Next
expect get TutoText text == <color=#faff>click on a collection</color> to see all the cards you have in that collection
press Next
expect get TutoText text == If you want, you can sort by ultras
expect pref get TUTO:3 ==
press Next
expect pref get TUTO:3 == done
expect get TutoPanel anim == out
expect get Blockpanel scale == 1 0 1
expect get TutoText text ==
load test_tutorial
expect get TutoPanel anim ==
expect get TutoPanel scale == 0 1 1
expect get Blockpanel scale == 0 1 1
