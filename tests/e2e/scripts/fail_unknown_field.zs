# status: 2
load test_counter
get Counter colour_
