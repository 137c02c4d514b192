# status: 2
load nowhere
