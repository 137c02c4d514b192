# Paths with blanks, paths from any element, and the k-th match.
load test_counter
expect get Label text == +1
expect get Label@2 text == +5
expect get Add Five/Label text == +5
expect get Rows/Row/Label@2 text == second row
expect get Row/Label text == first row
expect get Canvas/Counter text == 0
