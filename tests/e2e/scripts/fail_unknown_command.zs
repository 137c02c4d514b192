# status: 2
load test_counter
jump Counter
