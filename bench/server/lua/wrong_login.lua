-- wrong_login: the sample accounts' names with a wrong password, in turn: a guesser's flood.
-- Each try is counted as a failed login; five lock a name, after which its tries are refused
-- without a hash.
package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local bench = require("bench_accounts")

local next_request

function setup(thread)
  bench.number(thread)
end

function init(args)
  local headers = { ["Content-Type"] = "application/json" }
  next_request = bench.rotation(bench.read(args[1]), function(account)
    local body = string.format('{"username":"%s","password":"not-%s"}', account.name,
      account.password)
    return wrk.format("POST", "/center2gen?call=login", headers, body)
  end)
end

function request()
  return next_request()
end
