# Loading the screen again ends the waiting task: its text never arrives on the new screen.
load test_counter
press Announce
load test_counter
advance 3
expect get Message text ==
