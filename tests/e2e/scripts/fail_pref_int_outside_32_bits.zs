# status: 2
pref set LOCAL:LEVEL int 12345678901
