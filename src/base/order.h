// Sorting, choosing and grouping with repeatable ties: every sort is stable, descending ones too, and a minimum or
// maximum is the first of equals. A `key` is a callable or a pointer to a member; return a tuple for several keys.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ordered_map.h"

namespace morvel::order {

/// Sorts in place, smallest key first.
template <class Range, class Key = std::identity>
void sort(Range&& range, Key key = {}) {
  std::stable_sort(std::begin(range), std::end(range),
                   [&](const auto& a, const auto& b) { return std::invoke(key, a) < std::invoke(key, b); });
}

/// Sorts in place, largest key first. Equal elements keep their order.
template <class Range, class Key = std::identity>
void sort_descending(Range&& range, Key key = {}) {
  std::stable_sort(std::begin(range), std::end(range),
                   [&](const auto& a, const auto& b) { return std::invoke(key, b) < std::invoke(key, a); });
}

/// A sorted copy. For a map, sort its `items()`.
template <class Range, class Key = std::identity>
auto sorted(const Range& range, Key key = {}) {
  std::vector<std::ranges::range_value_t<Range>> result(std::begin(range), std::end(range));
  order::sort(result, key);
  return result;
}

template <class Range, class Key = std::identity>
auto sorted_descending(const Range& range, Key key = {}) {
  std::vector<std::ranges::range_value_t<Range>> result(std::begin(range), std::end(range));
  order::sort_descending(result, key);
  return result;
}

/// The addresses of the elements in the order that `sorted` gives them. Large elements are compared where they lie and
/// neither copied nor moved: a stable sort passes over its elements more often the more of them there are.
template <class Range, class Key = std::identity>
auto sorted_addresses(const Range& range, Key key = {}) {
  std::vector<const std::ranges::range_value_t<Range>*> addresses;
  for (const auto& element : range) addresses.push_back(&element);
  order::sort(addresses, [&](const auto* element) { return std::invoke(key, *element); });
  return addresses;
}

/// Sorts in place as `sort` does, moving each element once, for elements too large to be moved about by the sort.
template <class T, class Key = std::identity>
void sort_large(std::vector<T>& elements, Key key = {}) {
  std::vector<T*> addresses;
  addresses.reserve(elements.size());
  for (T& element : elements) addresses.push_back(&element);
  order::sort(addresses, [&](const T* element) { return std::invoke(key, *element); });
  std::vector<T> sorted;
  sorted.reserve(elements.size());
  for (T* element : addresses) sorted.push_back(std::move(*element));
  elements = std::move(sorted);
}

namespace detail {

template <class Range, class Key, class Better>
auto* first_best(Range& range, Key& key, Better better) {
  auto element = std::begin(range);
  decltype(&*element) best = nullptr;
  if (element == std::end(range)) return best;
  best = &*element;
  auto best_key = std::invoke(key, *element);
  while (++element != std::end(range)) {
    auto candidate = std::invoke(key, *element);
    if (!better(candidate, best_key)) continue;
    best = &*element;
    best_key = std::move(candidate);
  }
  return best;
}

}  // namespace detail

/// The first element with the smallest key, or null for an empty range. Each key is computed once and must be a value
/// (`std::tuple`, not `std::tie`).
template <class Range, class Key = std::identity>
auto* first_min(Range& range, Key key = {}) {
  return detail::first_best(range, key, std::less<>{});
}

/// The first element with the largest key, or null for an empty range.
template <class Range, class Key = std::identity>
auto* first_max(Range& range, Key key = {}) {
  return detail::first_best(range, key, std::greater<>{});
}

/// The first element that passes the test, or null.
template <class Range, class Test>
auto* first_where(Range& range, Test test) {
  const auto found = std::find_if(std::begin(range), std::end(range), std::ref(test));
  return found == std::end(range) ? nullptr : &*found;
}

template <class Range, class Value>
bool contains(const Range& range, const Value& value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

/// The sum of the terms, added from first to last.
template <class Range, class Term = std::identity>
auto sum(const Range& range, Term term = {}) {
  decltype(+std::invoke(term, *std::begin(range))) total{};
  for (const auto& element : range) total += std::invoke(term, element);
  return total;
}

/// Copies of the elements under their keys; groups and their members are in the order of first appearance.
template <class Range, class Key>
auto group_by(const Range& range, Key key) {
  using Element = std::ranges::range_value_t<Range>;
  OrderedMap<std::remove_cvref_t<std::invoke_result_t<Key&, const Element&>>, std::vector<Element>> groups;
  for (const auto& element : range) groups[std::invoke(key, element)].push_back(element);
  return groups;
}

/// The distinct keys in the order of first appearance.
template <class Range, class Key = std::identity>
auto distinct(const Range& range, Key key = {}) {
  OrderedSet<std::remove_cvref_t<decltype(std::invoke(key, *std::begin(range)))>> keys;
  for (const auto& element : range) keys.insert(std::invoke(key, element));
  return std::vector(keys.values());
}

}  // namespace morvel::order
