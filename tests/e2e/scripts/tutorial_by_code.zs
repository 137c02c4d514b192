# Sequences 21, 22 and 23 follow the code they are started with; 3 and 4 follow the screen's
# own code. With the inventory's sequence done, its screen stands in for a page that starts
# the specials tab's tutorial (23, seven slides) by code.
pref set TUTO:3 text done
load test_tutorial
expect get TutoPanel scale == 0 1 1
call InitTutorial.StartTutorialByCode 4
expect get TutoText text == Welcome to your inventory ! 
load test_tutorial
call InitTutorial.StartTutorialByCode 23
expect get TutoPanel scale == 1 1 1
expect get TutoText text == Welcome to the <color=#faff>specials tab !</color>
call InitTutorial.StartTutorialByCode 23
call InitTutorial.StartTutorialByCode 23
call InitTutorial.StartTutorialByCode 23
expect get TutoText text == There are different packs to unlock, each offering better rewards as you progress.
call InitTutorial.StartTutorialByCode 23
expect get TutoText text == For exemple, every <color=#faff>5 levels</color>, you get a <color=#faff>Zibo Pack</color>.
call InitTutorial.StartTutorialByCode 23
call InitTutorial.StartTutorialByCode 23
expect get TutoText text == Remember, you can only get <color=#ff4538>Mythicals</color> from the specials packs..
expect pref get TUTO:23 ==
call InitTutorial.StartTutorialByCode 23
expect pref get TUTO:23 == done
expect get Blockpanel scale == 1 0 1
