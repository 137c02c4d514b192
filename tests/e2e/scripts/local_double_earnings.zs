# The doubling offer comes when AD:Random is 0: the pack pays its earnings once more, shown in
# gold, before the advertisement runs; it doubles once however often it is asked for, and the
# watched advertisement takes the offer away.
load Lmenu
press buy 003
advance 2.1
expect pref get LOCAL:MONEY == 604
pref set AD:Random int 0
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 0.05
press TapToReveal
advance 1
press TapToReveal
expect get regainwithad scale == 1 1 1
press regainwithad
expect pref get AD:forwhat == 1
expect pref get LOCAL:MONEY == 618
expect get earn_text text == 28 $
expect get earn_text colour == 0.9562264 0.8324433 0 1
call LocalBasicFuncs.ShowRewardedADS 1
call LocalNextCard.DoubleTheEarn_call
expect pref get LOCAL:MONEY == 618
advance 6
expect get regainwithad active == false

# With AD:Random 3 the offer stays hidden.
load Lmenu
press buy 003
advance 2.1
pref set AD:Random int 3
pref set REMAINS int 0
press TapToReveal
expect get EarnsMenu anim == showearns
expect get regainwithad scale == 0 1 1
