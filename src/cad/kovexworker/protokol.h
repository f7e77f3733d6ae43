// What client and worker agree on. Private to kovexworker.
//
// The client writes one line {"is", "girdi", "cikti", "oz"} for each job; "girdi" and "cikti" are the files of the
// input shape and of the result. The worker writes {"hazir": true} once, then {"ok"} or {"ok", "hata"} for each job;
// a job that makes a shape with a record sends the record as "kayit" beside "ok".
#pragma once

#include <string_view>

namespace morvel::kovexworker {

/// Starts every line of the worker's that is meant for the client. The kernel prints to the same output.
inline constexpr std::string_view ISARET = "@@";

}  // namespace morvel::kovexworker
