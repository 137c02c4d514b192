load test_counter
press Add Five
cred set TOKEN kept-token
