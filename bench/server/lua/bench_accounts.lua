-- Shared by the load scripts: the sample accounts that zelvane-bench-loader wrote, one
-- "name password token" line each, and a request rotation per wrk thread. The accounts file is
-- the script's first argument: wrk -s SCRIPT URL -- ACCOUNTS_FILE.
local bench = {}

local next_thread = 0

-- Numbers wrk's threads from 0, so that each starts its rotation at its own place.
function bench.number(thread)
  thread:set("thread_number", next_thread)
  next_thread = next_thread + 1
end

function bench.read(path)
  local accounts = {}
  local file = assert(io.open(path, "r"), "cannot read the accounts file " .. tostring(path))
  for line in file:lines() do
    local name, password, token = line:match("^(%S+) (%S+) (%S+)$")
    if name then
      accounts[#accounts + 1] = { name = name, password = password, token = token }
    end
  end
  file:close()
  assert(#accounts > 0, "no accounts in " .. path)
  return accounts
end

-- Builds one request per account once, so that a request costs wrk no string work, and returns
-- the function that hands them out in turn, from this thread's share of the list on.
function bench.rotation(accounts, build)
  local requests = {}
  for i, account in ipairs(accounts) do
    requests[i] = build(account, i)
  end
  -- With up to four threads over a thousand accounts the starts are a quarter apart.
  local position = ((thread_number or 0) * 251) % #requests
  return function()
    position = position % #requests + 1
    return requests[position]
  end
end

return bench
