load test_counter
expect get Counter text == 0
press Add One
expect pref get TEST:COUNTER == 1
log
