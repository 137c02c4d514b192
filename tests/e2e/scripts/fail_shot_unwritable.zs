# status: 2
# A picture that cannot be written stops the script with an error.
load test_counter
shot /proc/zelvane-no-such-folder/frame.png
