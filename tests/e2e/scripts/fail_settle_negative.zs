# status: 2
# A wait into the past is refused, as advance refuses one.
load test_counter
settle -1
