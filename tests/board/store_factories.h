// The stores the store tests run against: each a way to open a store in a fresh place, and to
// open the same store again (a restart of the server).
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/store/run_store.h"

struct StoreFactory {
  std::string Name;
  // Opens the store kept in folder (made fresh for each test), making it on first use.
  std::function<std::unique_ptr<RunStore>(const std::string& folder)> Open;
};

std::vector<StoreFactory> StoreFactories();

// How a test names its store in a failure's message.
inline void PrintTo(const StoreFactory& factory, std::ostream* out) {
  *out << factory.Name;
}
