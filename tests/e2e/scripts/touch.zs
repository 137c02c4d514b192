# Touch phases reach the frame hooks one frame each.
load test_counter
touch begin 100 200
advance 0.02
expect get Touch text == began 100 200
touch move 150.4 260
advance 0.02
expect get Touch text == moved 150 260
touch end 160 270
advance 0.02
expect get Touch text == ended 160 270
