# Every field get prints, in its format.
load test_counter
expect get Panel scale == 0 1 1
expect get Counter position == 540 1600 0
expect get Counter size == 600 120
expect get Off Add active == false
expect get Counter active == true
expect get Panel colour == 0.2 0.3 0.9 1
expect get Panel fill == 1
expect get Panel picture ==
expect get Panel material:_Glow == 0.69
expect get Panel material:_Unset == 0
expect get Panel anim ==
