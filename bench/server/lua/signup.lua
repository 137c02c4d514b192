-- Registered sign-up: a fresh name and a password, hashed with argon2id at the players' cost
-- before the account and its token are written.
package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local bench = require("bench_accounts")

local headers = { ["Content-Type"] = "application/json" }
local made = 0

function setup(thread)
  bench.number(thread)
end

function request()
  made = made + 1
  local name = string.format("signup%d%07d", thread_number, made)
  local body = string.format('{"username":"%s","password":"bench password","fromguest":""}', name)
  return wrk.format("POST", "/center2gen?call=signup", headers, body)
end
