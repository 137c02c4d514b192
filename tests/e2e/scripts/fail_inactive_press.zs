# status: 2
load test_counter
press Off Add
