# A registered account has no guest name: no sign-up button. Without a news record the news
# keeps what the layout shows.
pref set G:USERNAME text alice
pref set G:LEVEL int 1
pref set G:XP int 0
load profile
expect get transferdatabtn scale == 0 1 1
expect get UsernameNew text == alice
expect get liquidtext text == 0/30
expect get line_text text == Open packs, collect the rare cards and climb the leaderboard.
pref set GUEST:username text
load profile
expect get transferdatabtn scale == 0 1 1
