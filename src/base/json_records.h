// Between typed records and the JSON documents that hold them: lists, keyed maps, and members that nobody knows.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "base/text.h"

namespace morvel::json {

/// What `read` makes of each element.
template <class Read>
auto read_each(std::span<const Json> list, Read read) {
  std::vector<std::invoke_result_t<Read&, const Json&>> records;
  records.reserve(list.size());
  for (const Json& element : list) records.push_back(read(element));
  return records;
}

/// What `read` makes of each member, under its key.
template <class Read>
auto read_members(const Json& object, Read read) {
  OrderedMap<std::string, std::invoke_result_t<Read&, const Json&>> records;
  for (const auto& [key, value] : as_object(object).items()) records.set(key, read(value));
  return records;
}

/// The map as an object, in linear time.
template <class Value>
Json to_object(const OrderedMap<std::string, Value>& map) {
  Json::object_t members;
  members.reserve(map.size());
  for (const auto& [key, value] : map) members.emplace_back(key, value);
  return members;
}

/// The members of `object` apart from the `known` ones; null when there are none.
inline Json other_members(const Json& object, std::initializer_list<std::string_view> known) {
  Json others;
  for (const auto& [key, value] : as_object(object).items()) {
    if (!text::is_one_of(key, known)) others[key] = value;
  }
  return others;
}

/// The member `key` as a text; empty when it is absent or not truthy.
inline std::string text_or_empty(const Json& record, std::string_view key) {
  return if_truthy(record, key).text_or("");
}

}  // namespace morvel::json
