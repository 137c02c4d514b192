# A local player at 5 $ and level 13, with the specials of levels 5 and 10 opened, can pay for
# no pack and has no special pack due: the daily packs keep them going. The first of the day is
# free; the second and third come once a rewarded advertisement was watched (a skipped one
# grants nothing); a fourth that day is refused.
load Lmenu
pref set LOCAL:MONEY float 5
pref set LOCAL:LEVEL int 13
pref set LOCAL:OPENED00901 int 2
pref set LOCAL:OPENED00902 int 1
load Lmenu
expect get RemindNotif scale == 0 1 1
expect get DailyLeft text == Free today
press buy 001
expect get message_title_text text == MONEY ERROR

press buy 999
expect screen == Lbooster
expect pref get COLL == 999
expect pref get LOCAL:DAILYOPENED == 1
expect pref get REMAINS == 10
expect get booster (1) picture == boosters/999-0
expect get reopen scale == 0 1 1
expect get specialreopen scale == 0 1 1
# Each card names its collection.
advance 2.1
press TapToReveal
expect get coll-indice anim == all

load Lmenu
expect get DailyLeft text == 2 left today, with an ad
press buy 999
expect screen == Lmenu
expect pref get AD:forwhat == 2
expect pref get LOCAL:DAILYOPENED == 1
press RewardedAd/Close
advance 1
expect screen == Lmenu
expect pref get LOCAL:DAILYOPENED == 1

press buy 999
advance 16
expect screen == Lbooster
expect pref get COLL == 999
expect pref get LOCAL:DAILYOPENED == 2

load Lmenu
press buy 999
advance 16
expect screen == Lbooster
expect pref get LOCAL:DAILYOPENED == 3

load Lmenu
expect get DailyLeft text == Come back tomorrow
press buy 999
expect screen == Lmenu
expect get message_title_text text == Come Back Toworrow..
expect get content_text text == You have opened the 3 DB.
expect pref get LOCAL:DAILYOPENED == 3
