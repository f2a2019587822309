// The PostgreSQL store's schema, version by version: each step takes a database of the version
// before it to its own. The versions a database has are rows of board_migrations; a store that
// opens it runs the steps it has not had yet, one transaction each, under an advisory lock so
// that servers started together never run one twice.
#pragma once

// Index i takes a database from version i to version i + 1.
inline constexpr const char* kPostgresMigrations[] = {
    R"sql(
CREATE TABLE names (
  id BIGSERIAL PRIMARY KEY,
  name_key TEXT NOT NULL UNIQUE,
  display TEXT NOT NULL,
  token_hash TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE TABLE runs (
  id BIGSERIAL PRIMARY KEY,
  name_id BIGINT NOT NULL REFERENCES names(id),
  hash TEXT NOT NULL UNIQUE,
  recording BYTEA NOT NULL,
  address TEXT NOT NULL,
  submitted_ms BIGINT NOT NULL,
  -- The rules' version the recording names: a verifier claims only the versions it knows.
  claim_rules INTEGER NOT NULL DEFAULT 1,
  state TEXT NOT NULL DEFAULT 'pending' CHECK (state IN ('pending', 'accepted', 'rejected')),
  -- Waiting for a verifier: every new run, and every run reverify hands back.
  queued BOOLEAN NOT NULL DEFAULT true,
  -- The claim a verifier holds: its lease, whose it is, until when, and how many there were.
  lease_id BIGINT,
  lease_owner TEXT,
  lease_until TIMESTAMPTZ,
  claims INTEGER NOT NULL DEFAULT 0,
  verified_by TEXT NOT NULL DEFAULT '',
  verified_at TIMESTAMPTZ,
  reason TEXT NOT NULL DEFAULT '',
  rules INTEGER NOT NULL DEFAULT 0,
  seed BIGINT NOT NULL DEFAULT 0,
  frames BIGINT NOT NULL DEFAULT 0,
  start_frame BIGINT NOT NULL DEFAULT 0,
  loss_frame BIGINT NOT NULL DEFAULT 0,
  wave INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 0,
  ended TEXT NOT NULL DEFAULT '',
  hidden BOOLEAN NOT NULL DEFAULT false,
  hide_reason TEXT NOT NULL DEFAULT ''
);
CREATE SEQUENCE run_leases;
-- The verifiers' queue: small, whatever the number of runs.
CREATE INDEX runs_queued ON runs (claim_rules, id) WHERE queued;
-- The all-time board: each player's runs in the board's order, so DISTINCT ON takes the first.
CREATE INDEX runs_ranked ON runs (name_id, wave DESC, level DESC, submitted_ms, id)
  INCLUDE (frames) WHERE state = 'accepted' AND NOT hidden;
-- The week's board: the runs on one seed, each player's in the board's order.
CREATE INDEX runs_ranked_by_seed ON runs (seed, name_id, wave DESC, level DESC, submitted_ms, id)
  INCLUDE (frames) WHERE state = 'accepted' AND NOT hidden;
CREATE INDEX runs_by_name ON runs (name_id, id);
CREATE TABLE weeks (
  starts_ms BIGINT PRIMARY KEY,
  seed BIGINT NOT NULL,
  announced_ms BIGINT NOT NULL
);
)sql",
    // The verifiers say which rules' versions they know, and when they were last heard of, so
    // that a run of a version no verifier at work knows is rejected instead of waiting for ever.
    R"sql(
CREATE TABLE verifiers (
  owner TEXT PRIMARY KEY,
  rules INTEGER[] NOT NULL,
  seen TIMESTAMPTZ NOT NULL
);
)sql",
};
