// The SQLite store's schema, version by version: each step takes a store of the version before
// it to its own, and the store runs those it has not run yet.
#pragma once

// Index i takes a store from version i to version i + 1.
inline constexpr const char* kSqliteMigrations[] = {
    R"sql(
CREATE TABLE names (
  id INTEGER PRIMARY KEY,
  name_key TEXT NOT NULL UNIQUE,
  display TEXT NOT NULL,
  token_hash TEXT NOT NULL,
  created_ms INTEGER NOT NULL
);
CREATE TABLE runs (
  id INTEGER PRIMARY KEY,
  name_id INTEGER NOT NULL REFERENCES names(id),
  hash TEXT NOT NULL UNIQUE,
  address TEXT NOT NULL,
  submitted_ms INTEGER NOT NULL,
  state TEXT NOT NULL DEFAULT 'pending',
  reason TEXT NOT NULL DEFAULT '',
  rules INTEGER NOT NULL DEFAULT 0,
  seed INTEGER NOT NULL DEFAULT 0,
  frames INTEGER NOT NULL DEFAULT 0,
  start_frame INTEGER NOT NULL DEFAULT 0,
  loss_frame INTEGER NOT NULL DEFAULT 0,
  wave INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 0,
  ended TEXT NOT NULL DEFAULT '',
  verified_ms INTEGER NOT NULL DEFAULT 0,
  hidden INTEGER NOT NULL DEFAULT 0,
  hide_reason TEXT NOT NULL DEFAULT ''
);
CREATE INDEX runs_pending ON runs(id) WHERE state = 'pending';
CREATE INDEX runs_ranked ON runs(name_id, wave DESC, level DESC, submitted_ms, id)
  WHERE state = 'accepted' AND hidden = 0;
CREATE INDEX runs_by_name ON runs(name_id, id);
CREATE INDEX runs_on_seed ON runs(seed, submitted_ms) WHERE state = 'accepted' AND hidden = 0;
-- Apart from the runs, so that the boards' scans read narrow rows.
CREATE TABLE recordings (
  run_id INTEGER PRIMARY KEY REFERENCES runs(id),
  bytes BLOB NOT NULL
);
CREATE TABLE weeks (
  starts_ms INTEGER PRIMARY KEY,
  seed INTEGER NOT NULL,
  announced_ms INTEGER NOT NULL
);
)sql",
};
