# A button leaves the screen a tenth of a second after it is pressed.
load test_swipe
press To Counter
expect screen == test_swipe
advance 0.05
expect screen == test_swipe
advance 0.067
expect screen == test_counter
