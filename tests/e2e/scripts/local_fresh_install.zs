# A fresh installation entering the local menu: the game is in local mode, the local player is
# created with 600 $ at level 1, and no special pack is ready, so there is no reminder.
load Lmenu
expect screen == Lmenu
expect pref get PLAYINGON == LOCAL
expect get MoneyText text == 600 $
expect get levelText text == Level 1
expect get RemindNotif scale == 0 1 1
expect pref get LOCAL:MONEY == 600
expect pref get LOCAL:XP == 0
expect pref get LOCAL:LEVEL == 1
expect pref get LOCAL:003 == |
expect pref get LOCAL:00905 == |
expect pref get LOCAL:OPENED00905 == 0
# The experience bar counts up to the stored experience: 0 of 30 is an empty bar.
advance 0.5
expect get fluid1 fill == 0

# The first-run values are written once: a player who has money keeps it, and a missing
# inventory string is not made again.
pref set LOCAL:MONEY float 1234
pref delete LOCAL:003
load Lmenu
expect get MoneyText text == 1 234 $
expect pref get LOCAL:003 ==
expect pref get LOCAL:LEVEL == 1
