# The loading line gains a dot a second and wraps after three.
load welcome
expect get loadingText text == Zelvane is loading..
advance 1
expect get loadingText text == Zelvane is loading...
advance 1
expect get loadingText text == Zelvane is loading
advance 1
expect get loadingText text == Zelvane is loading.
advance 1
expect get loadingText text == Zelvane is loading..
