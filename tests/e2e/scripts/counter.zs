# Presses add to the counter, which is shown, stored and logged.
load test_counter
expect screen == test_counter
expect get Counter text == 0
log
press Add One
press Add Five
expect get Counter text == 6
expect pref get TEST:COUNTER == 6
call TestCounter.add 10
call TestCounter@1.add -2
expect get Counter text == 14
log
