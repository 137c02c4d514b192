# status: 2
# This build makes no pictures, and says so.
load test_counter
shot frame.png
