-- Guest sign-up as the game makes it: a fresh "Guest" and nine digits name that is also the
-- password, no guest to move from. A guest keeps no password hash, so this is one write
-- transaction (the account and its token) per request.
package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local bench = require("bench_accounts")

local headers = { ["Content-Type"] = "application/json" }
local made = 0

function setup(thread)
  bench.number(thread)
end

-- The loader's guests are numbered below 100000000; these start at 5, then the thread number.
function request()
  made = made + 1
  local name = string.format("Guest5%d%07d", thread_number, made)
  local body = string.format('{"username":"%s","password":"%s","fromguest":""}', name, name)
  return wrk.format("POST", "/center2gen?call=signup", headers, body)
end
