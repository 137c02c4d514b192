-- openpack: one regular pack "001" (8 money, open from level 1) per request, round the sample
-- accounts: a write transaction each (money, level, experience, stored cards).
package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local bench = require("bench_accounts")

local next_request

function setup(thread)
  bench.number(thread)
end

function init(args)
  next_request = bench.rotation(bench.read(args[1]), function(account)
    return wrk.format("GET", "/center2gen?call=openpack&params=001||" .. account.token .. "||0")
  end)
end

function request()
  return next_request()
end
