load test_counter
expect get Counter text == 5
expect pref get TEST:COUNTER == 5
expect cred get TOKEN == kept-token
