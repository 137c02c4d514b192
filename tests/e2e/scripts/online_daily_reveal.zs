# A daily pack: the earnings screen offers no open-again, a broken entry ends the reveal
# early on the earnings, and leaving marks the main page to open on the profile.
pref set COLL text 999
pref set cardspacket text 3*57|6*12|broken|1*2|
pref set REMAINS int 10
load booster
expect screen == booster
press BoosterPack
press TapToReveal
expect get ci-text text == from the collection <color=#ffaf>Dravel Crown</color>
press TapToReveal
expect pref get COLL == 006
expect get ci-text text == from the collection <color=#ffaf></color>
press TapToReveal
expect get EarnsMenu anim == showearns
expect get reopen active == false
expect pref get REMAINS == 8
