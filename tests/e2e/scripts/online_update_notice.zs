# The update notice of the main page: a player past the page's first tutorial sees it once per
# installation; its buttons close it, one of them on the specials tab.
pref set TUTO:21 text done
pref set TUTO:23 text done
load menu1.1
advance 0.4
expect pref get 0.0.5 == True
expect get newupdate-panel anim == open-aa
expect get newupdate-panel scale == 1 1 1
press UpdateNoticeSpecials
advance 0.4
expect get newupdate-panel anim == close-aa
expect get newupdate-panel scale == 0 1 1
expect get v4 active == true
expect get v2 active == false
# The next visit finds the marker and keeps the notice closed.
load menu1.1
advance 0.4
expect get newupdate-panel anim ==
expect get newupdate-panel scale == 0 1 1
# A new player, still before the first tutorial, gets no notice of what changed.
pref delete 0.0.5
pref delete TUTO:21
load menu1.1
advance 0.4
expect get newupdate-panel scale == 0 1 1
expect pref get 0.0.5 ==
