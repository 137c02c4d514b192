# status: 2
# A float the store file could not hold is refused at the store's door.
pref set LOCAL:MONEY float inf
