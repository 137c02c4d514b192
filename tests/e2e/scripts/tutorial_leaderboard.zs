# The leaderboard's tutorial (sequence 4): three slides, the fourth press stores TUTO:4. A
# visit left half-way stores nothing and starts again from the first slide.
load leaderboard
expect get TutoText text == Here is the <color=#faff>leaderboard</color>
press TutoNext
expect get TutoText text == you can see the <color=green>top 100 richest</color> in the game
load leaderboard
expect pref get TUTO:4 ==
expect get TutoText text == Here is the <color=#faff>leaderboard</color>
press TutoNext
press TutoNext
expect get TutoText text == select a category among the proposed ones
press TutoNext
expect pref get TUTO:4 == done
expect get TutoPanel anim == out
