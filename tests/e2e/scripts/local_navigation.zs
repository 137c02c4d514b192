# The local screens lead to one another with buttons: welcome to the menu, the menu to the
# profile and the inventory and back, the reveal back to the menu.
load welcome
press PlayLocal
expect screen == Lmenu
press ProfileButton
expect get ScrollingMenu anim == swipe-right-left
advance 0.15
expect screen == Lprofile
advance 0.5
expect get level_text text == Level 1 <size=30>(0/30)</size>
press BackButton
advance 0.15
expect screen == Lmenu
expect pref get WF == 1
expect get ScrollingMenu anim == swipe-CL
press InventoryButton
advance 0.15
expect screen == Linv
press BackButton
advance 0.15
expect screen == Lmenu
expect get ScrollingMenu anim == Swipe-CL2
# Features of the server say so and stay.
press LeaderboardButton
expect get message_title_text text == Server Only
expect get content_text text == The ranking compares players on the server. Play online to join it.
expect screen == Lmenu
advance 0.4
press MessageOk
press OnlineButton
expect screen == welcome
