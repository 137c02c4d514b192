# status: 1
# A mismatch stops the script with both values.
load test_counter
expect get Counter text == 1
press Add One
