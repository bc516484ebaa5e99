// Placeholder until the generated tables are committed.
