# Copies of a template carry their controllers; a pressed copy removes itself.
load test_counter
call TestCounter.spawn
call TestCounter.spawn
expect get TokenLabel text == token 1
expect get TokenLabel@2 text == token 2
press Token
advance 0.02
expect get TokenLabel text == token 2
