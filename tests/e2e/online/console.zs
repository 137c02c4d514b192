# The backend console against the server: sign-up, login, the player's data and pack 003, with
# only FS:tokenId kept and no token shown.
# log: cloud client ready: default database obtained
# log: console sign-up: user created
# log: console login: connected
# log: User info received: 
# Pack 003 unlocks above level 1: a new account's opening is refused and Results stays.
# log: console openpack failed: HTTP 403
# count 1: console login failed: HTTP 401
load setup
press ConsoleButton
advance 1
expect screen == cloudconsole
settle
type gettext = consoleuser
type getpass = secret12
press CreateUserButton
settle
expect get Results text == Token: ************
press LoginUserButton
settle
expect get Results text == Connected as: ************
type getpass = wrong-password
press LoginUserButton
settle
expect get Results text == Error: LOGIN_ERROR
press GetUserInfoButton
settle
expect get Results text == User info received: 300|1|0|consoleuser|0/0/0/0/0/0/0_100/120/150/200/300/2500/500|3|0/0/0/0/0
press PostOpenPackButton
settle
expect get Results text == User info received: 300|1|0|consoleuser|0/0/0/0/0/0/0_100/120/150/200/300/2500/500|3|0/0/0/0/0
# The console keeps its token apart from the player's.
expect cred get TOKEN == 
log
