// The cluster's commands go through /bin/sh with paths this file made itself (a mkdtemp folder:
// no spaces, no quotes), so the lines can be plain.
#include "board/postgres_cluster.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
std::string BinFolder() {
  const char* bin = std::getenv("STARVOLLEY_PG_BIN");
  return bin && *bin ? bin : "/usr/lib/postgresql/15/bin";
}

std::string LastLines(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}
}  // namespace

PostgresCluster::PostgresCluster(bool durable) : Bin_(BinFolder()), Durable_(durable) {
  std::string pattern = (std::filesystem::temp_directory_path() / "svpg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for PostgreSQL");
  Folder_ = pattern;
  AsPostgres_ = geteuid() == 0;

  // The guard: started before the server, holding the pipe's reading end; this process holds
  // the writing end, closed on exec so that no child of ours (pg_ctl, the server) keeps it.
  const std::string guardLine = (AsPostgres_ ? "runuser -u postgres -- " : "") + Bin_ +
                                "/pg_ctl -D " + Folder_ + "/data -m immediate stop " +
                                ">/dev/null 2>&1; rm -rf " + Folder_;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for PostgreSQL's guard");
  Guard_ = fork();
  if (Guard_ == 0) {
    // Only the reading end stays open here: the writing ends of other clusters' guards must
    // not be held by this one, or their guards would wait for ever.
    if (ends[0] != 3) {
      dup2(ends[0], 3);
    }
    close_range(4, ~0U, 0);
    ends[0] = 3;
    char byte;
    while (read(ends[0], &byte, 1) != 0) {
    }
    execl("/bin/sh", "sh", "-c", guardLine.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[0]);
  GuardPipe_ = ends[1];
  if (Guard_ < 0) throw std::runtime_error("no guard process for PostgreSQL");

  if (AsPostgres_) Run("chown postgres:postgres " + Folder_, "chown");
  Run(Bin_ + "/initdb -D " + Folder_ + "/data -U board --auth=trust -E UTF8 --locale=C.UTF-8" +
          (Durable_ ? "" : " --no-sync"),
      "initdb");
  Start();
}

PostgresCluster::~PostgresCluster() {
  try {
    Run(Bin_ + "/pg_ctl -D " + Folder_ + "/data -m immediate -w stop", "pg_ctl stop");
  } catch (const std::exception&) {
    // Stopped already; the folder goes anyway.
  }
  std::error_code ignored;
  std::filesystem::remove_all(Folder_, ignored);
  close(GuardPipe_);
  waitpid(Guard_, nullptr, 0);
}

void PostgresCluster::Run(const std::string& command, const std::string& what) {
  const std::string log = Folder_ + "/commands.log";
  const std::string line = (AsPostgres_ && what != "chown" ? "runuser -u postgres -- " : "") +
                           command + " >>" + log + " 2>&1";
  if (std::system(line.c_str()) != 0) {
    throw std::runtime_error("the tests' PostgreSQL: " + what + " failed:\n" + LastLines(log) +
                             LastLines(Folder_ + "/server.log"));
  }
}

void PostgresCluster::Start() {
  // No TCP port at all: the socket in the folder is the only way in.
  const std::string settings = std::string("-c listen_addresses='' -k ") + Folder_ +
                               " -c max_connections=300" + (Durable_ ? "" : " -c fsync=off");
  Run(Bin_ + "/pg_ctl -D " + Folder_ + "/data -l " + Folder_ + "/server.log -w -t 60 -o \"" +
          settings + "\" start",
      "pg_ctl start");
}

void PostgresCluster::Stop() {
  Run(Bin_ + "/pg_ctl -D " + Folder_ + "/data -m fast -w stop", "pg_ctl stop");
}

std::string PostgresCluster::Url(const std::string& database) const {
  return "host=" + Folder_ + " user=board dbname=" + database;
}

void PostgresCluster::CreateDatabase(const std::string& name) {
  Run(Bin_ + "/createdb -h " + Folder_ + " -U board " + name, "createdb " + name);
}
