# The profile of a guest at level 3 with 25 experience: the level, "25/50", the name, the
# bar filled to 25/50 after its count-up, the way to sign up, and the news line of the pack
# list (its picture file is missing, so the layout's picture stays).
pref set GUEST:username text Guest123456789
pref set G:USERNAME text Guest123456789
pref set G:LEVEL int 3
pref set G:XP int 25
pref set stockcache text 001\Velmora Rise\p\$8\1|news-1\news\p\Three daily packs wait for you.\1|
load profile
expect get level_text text == Level 3
expect get liquidtext text == 25/50
expect get UsernameNew text == Guest123456789
expect get transferdatabtn scale == 1 1 1
expect get line_text text == Three daily packs wait for you.
expect get promotionimg picture == boosters/905-1
advance 0.5
expect get liquid fill == 0.5
