# A task shows its text after two seconds of game time; the markup stays as written.
load test_counter
press Announce
expect get Message text == waiting
advance 1.9
expect get Message text == waiting
advance 0.1
expect get Message text == <color=#faff>done</color>
