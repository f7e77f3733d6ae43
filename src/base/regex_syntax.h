// Internal to regex.cpp: from the pattern syntax of regex.h, which customer profiles also use, to that of PCRE2.
#pragma once

#include <string>
#include <string_view>

namespace morvel::detail {

/// `flags` are those of Regex. A faulty pattern stays faulty, for PCRE2 to report.
std::string to_pcre2_syntax(std::string_view pattern, unsigned flags);

}  // namespace morvel::detail
