// Diagnostics of the binary display mesh: what each stage of the last call cost.
#pragma once

#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/ordered_map.h"

namespace morvel::kovexcore {

struct AgOlcumu {
  OrderedMap<std::string, double> sure;    ///< Seconds by stage, in the order of the stages.
  OrderedMap<std::string, double> bellek;  ///< The process's peak memory in MiB after each.
  double toplam = 0;                       ///< Seconds.
  bool isabet = false;                     ///< Whether the result came from the cache.
};

/// The figures of the last call of `ag_ikili` that had a body and did not fail. Does not wait for a running call.
AgOlcumu son_ag_olcumu();

/// Times the stages of one call, from its own construction on.
class AsamaSaati {
 public:
  /// Marks the end of a stage.
  void an(std::string_view ad);

  /// Makes the figures those that `son_ag_olcumu` gives.
  void yayimla(bool isabet);

 private:
  AgOlcumu olcum_;
  clock::Stopwatch saat_;
};

}  // namespace morvel::kovexcore
