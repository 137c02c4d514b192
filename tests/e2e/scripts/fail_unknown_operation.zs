# status: 2
load test_counter
call TestCounter.multiply 2
