# The connection screen saves only an address where a backend answers the probe, and the
# built-in backend takes the addresses out again.
load setup
expect get backendinuse text == In use: @SERVER@/
type addressfield = ftp://nowhere
press CheckButton
expect get setupstate text == Type an address such as http://192.168.1.20:8080
type addressfield = http://127.0.0.1:1
press CheckButton
settle
expect get setupstate text == No backend answers at http://127.0.0.1:1/. Nothing was saved.
type addressfield =  @SERVER@ 
press CheckButton
settle
expect get setupstate text == Saved. The game uses @SERVER@/ from its next start.
press BuiltInButton
expect get setupstate text == Saved. The game uses its built-in backend from its next start.
log
