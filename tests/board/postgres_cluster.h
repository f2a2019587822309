// A PostgreSQL 15 of the tests' own: initdb into a fresh temporary folder (as the postgres
// user through runuser when the tests run as root, since initdb refuses root), listening only
// on a Unix socket in that folder, started with pg_ctl -w. It is stopped and its folder removed
// when it goes, and also when the test's process dies any other way: a guard process waits
// for the end of a pipe only this process holds, and cleans up when it comes.
#pragma once

#include <sys/types.h>

#include <string>

class PostgresCluster {
 public:
  // durable: fsync as a real database has it (for figures); the tests do without.
  explicit PostgresCluster(bool durable = false);
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // A libpq connection string to one of its databases.
  std::string Url(const std::string& database = "postgres") const;
  void CreateDatabase(const std::string& name);
  // Stops the server (fast: connections are cut) and starts it again, as an outage does.
  void Stop();
  void Start();
  const std::string& Folder() const { return Folder_; }

 private:
  // Runs a command line of the cluster's (as its owner), its output into the folder's log;
  // throws std::runtime_error with the log's end when it fails.
  void Run(const std::string& command, const std::string& what);

  std::string Folder_;
  std::string Bin_;
  bool AsPostgres_ = false;
  bool Durable_ = false;
  int GuardPipe_ = -1;
  pid_t Guard_ = -1;
};
