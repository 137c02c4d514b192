# The specials tab of the main page counts the packs each level rule leaves to open: online
# from G:LEVEL and G:OPENED, whose negative entries are packs granted on top of the rule;
# local from LOCAL:LEVEL and the local counters.
pref set TUTO:21 text done
pref set TUTO:23 text done
pref set 0.0.5 text True
pref set stockcache text 901-\Zibo Pack\p\FREE\5\1\0.8\1.127273|902-\Lumo Pack\p\FREE\10\1\0.8\1.127273|903-\Kirro Pack\p\FREE\20\1\0.8\1.127273|904-\Vorn Pack\p\FREE\50\1\0.8\1.127273|905-\Tolmo Pack\p\FREE\100\1\0.8\1.127273|
pref set PLAYINGON text ONLINE
pref set G:LEVEL int 23
pref set G:OPENED text -2/1/0/-1/0
load menu1.1
press TabSpecials
expect get bao-text0 text == OPEN NOW (6)
expect get bao-text1 text == OPEN NOW (1)
expect get bao-text2 text == OPEN NOW (1)
expect get bao-text3 text == OPEN NOW (1)
expect get bao-text4 text == OPEN NOW (0)
expect get eachtext4 text == EVERY <color=#faff>100 LEVELS</color>
pref set PLAYINGON text LOCAL
pref set LOCAL:LEVEL int 40
pref set LOCAL:OPENED00901 int 3
pref set LOCAL:OPENED00903 int 2
press TabPacks
press TabSpecials
expect get bao-text0 text == OPEN NOW (5)
expect get bao-text1 text == OPEN NOW (4)
expect get bao-text2 text == OPEN NOW (0)
expect get bao-text3 text == OPEN NOW (0)
expect get bao-text4 text == OPEN NOW (0)
