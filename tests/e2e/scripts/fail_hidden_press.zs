# status: 2
# A hidden control cannot be pressed.
load test_counter
press Hidden Add
