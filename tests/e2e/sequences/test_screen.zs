# The game alone knows no test screen: they come with the test-screens program only.
load test_counter
