// test-postgres: a PostgreSQL of the tests' own for tests in other languages. It starts the
// cluster, makes the database "board", prints "ready URL", then takes one command a line on
// standard input, each answered "ok" or "error: ...": stop, start (an outage and its end),
// createdb NAME. At the end of its input (the test done, or its process gone however it
// went) the cluster is stopped and its folder removed.
//   test-postgres [--durable]
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "board/postgres_cluster.h"

int main(int argc, char** argv) {
  try {
    PostgresCluster cluster(argc > 1 && std::strcmp(argv[1], "--durable") == 0);
    cluster.CreateDatabase("board");
    std::cout << "ready " << cluster.Url("board") << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
      try {
        if (line == "stop") {
          cluster.Stop();
        } else if (line == "start") {
          cluster.Start();
        } else if (line.rfind("createdb ", 0) == 0) {
          cluster.CreateDatabase(line.substr(9));
        } else {
          throw std::runtime_error("unknown command " + line);
        }
        std::cout << "ok" << std::endl;
      } catch (const std::exception& e) {
        std::string what = e.what();
        for (char& c : what) c = c == '\n' ? ' ' : c;
        std::cout << "error: " << what << std::endl;
      }
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "test-postgres: %s\n", e.what());
    return 1;
  }
}
