# Not enough money for a pack: the message box says so, nothing is drawn and the menu stays.
load Lmenu
pref set LOCAL:MONEY float 9
press buy 003
expect screen == Lmenu
expect get message_title_text text == MONEY ERROR
expect get content_text text == You do not have enough money to buy that.
expect get MessageBox anim == mess_come
expect pref get LOCAL:MONEY == 9
expect pref get cardspacket ==
advance 0.4
expect get MessageBox scale == 1 1 1
# Closing the box belongs to the screen.
press MessageOk
expect get MessageBox anim == mess_go
advance 0.4
expect get MessageBox scale == 0 1 1

# Exactly the price is enough.
pref set LOCAL:MONEY float 10
press buy 003
expect screen == Lbooster
