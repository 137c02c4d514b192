-- getleaderboard: the top hundred and the player's own rank, by money for every other sample
-- account and by level for the rest. The sample accounts are spread over the whole load (with
-- at least 10,000 money, about the top 6 %), so nearly all are past the first thousand in both
-- orders and are answered rank 0.
package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local bench = require("bench_accounts")

local next_request

function setup(thread)
  bench.number(thread)
end

function init(args)
  next_request = bench.rotation(bench.read(args[1]), function(account, index)
    local mode = index % 2 == 0 and "money" or "level"
    local params = account.token .. "||" .. mode
    return wrk.format("GET", "/center2gen?call=getleaderboard&params=" .. params)
  end)
end

function request()
  return next_request()
end
