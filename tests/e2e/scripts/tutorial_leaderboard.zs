# The leaderboard's tutorial (sequence 4): three slides, the fourth press stores TUTO:4. A
# visit left half-way stores nothing and starts again from the first slide.
load test_tutorial_leaderboard
expect get TutoText text == Here is the <color=#faff>leaderboard</color>
press Next
expect get TutoText text == you can see the <color=green>top 100 richest</color> in the game
load test_tutorial_leaderboard
expect pref get TUTO:4 ==
expect get TutoText text == Here is the <color=#faff>leaderboard</color>
press Next
press Next
expect get TutoText text == select a category among the proposed ones
press Next
expect pref get TUTO:4 == done
expect get TutoPanel anim == out
