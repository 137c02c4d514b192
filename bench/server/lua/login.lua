-- login: name and password of the sample accounts in turn; every answer is a new token, written
-- to the store. The password check is argon2id at the players' cost.
package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local bench = require("bench_accounts")

local next_request

function setup(thread)
  bench.number(thread)
end

function init(args)
  local headers = { ["Content-Type"] = "application/json" }
  next_request = bench.rotation(bench.read(args[1]), function(account)
    local body = string.format('{"username":"%s","password":"%s"}', account.name, account.password)
    return wrk.format("POST", "/center2gen?call=login", headers, body)
  end)
end

function request()
  return next_request()
end
