-- getdata: a player's state by token, one read of the account.
package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local bench = require("bench_accounts")

local next_request

function setup(thread)
  bench.number(thread)
end

function init(args)
  next_request = bench.rotation(bench.read(args[1]), function(account)
    return wrk.format("GET", "/center2gen?call=getdata&params=" .. account.token)
  end)
end

function request()
  return next_request()
end
