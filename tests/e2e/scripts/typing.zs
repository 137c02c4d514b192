# Typing runs the field's change handling; the field shows what was typed.
load test_counter
type NameField = Ada Lovelace
expect get NameField text == Ada Lovelace
expect get Greeting text == Hello, Ada Lovelace
type NameField =
expect get NameField text ==
