-- wrong_login: a guesser's flood, a fresh name with a wrong password per request. Each try is
-- counted as a failed login of its name before the password is checked, so every request
-- writes a failure record; the password checks queue behind the hash workers (or are answered
-- 503 BUSY when 256 wait).
local headers = { ["Content-Type"] = "application/json" }
local made = 0

function setup(thread)
  thread:set("thread_number", math.random(1000000))
end

function request()
  made = made + 1
  local name = string.format("w%d%07d", thread_number, made)
  local body = string.format('{"username":"%s","password":"wrong"}', name)
  return wrk.format("POST", "/center2gen?call=login", headers, body)
end
