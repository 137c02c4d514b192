# The panel's clip scales it in, fades its text and calls the controller at its end.
load test_counter
call TestCounter.show_panel
expect get Panel anim == pop
advance 0.25
expect get Panel scale == 0.5 1 1
advance 0.25
expect get Panel scale == 1 1 1
expect get PanelText colour == 1 1 1 1
log
