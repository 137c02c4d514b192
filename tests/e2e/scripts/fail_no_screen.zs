# status: 2
# Nothing is loaded until the script loads a screen.
get Counter text
