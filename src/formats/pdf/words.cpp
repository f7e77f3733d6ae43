// Characters joined into words, and words into lines of text.
//
// Words are formed along exact baselines and only then gathered into the looser lines of the page. The other way
// round, the scattered texts of a drawing would chain into one band and mix the letters of stacked notes.
#include <algorithm>
#include <iterator>
#include <utility>

#include "base/order.h"
#include "base/text.h"
#include "formats/pdf/pdf.h"

namespace morvel::pdf {
namespace {

constexpr double kSameBaselinePt = 1;
constexpr double kSameLinePt = 3;

using Characters = std::vector<const Character*>;
using Line = std::vector<Word>;

/// Sorts `items` by `position` and cuts them where neighbours lie more than `tolerance` apart.
template <class Item, class Position>
std::vector<std::vector<Item>> bands(std::vector<Item> items, Position position, double tolerance) {
  order::sort(items, position);
  std::vector<std::vector<Item>> result;
  for (Item& item : items) {
    if (result.empty() || position(item) - position(result.back().back()) > tolerance) result.emplace_back();
    result.back().push_back(std::move(item));
  }
  return result;
}

struct Stretch {
  double start;
  double end;
};

/// Where a character starts and ends, measured in its direction of writing.
Stretch stretch_of(const Character& character) {
  switch (character.quarter_turns) {
    case 1:
      return {-character.bottom, -character.top};
    case 2:
      return {-character.x1, -character.x0};
    case 3:
      return {character.top, character.bottom};
    default:
      return {character.x0, character.x1};
  }
}

void extend(Word& word, const Character& character) {
  word.text += character.text;
  word.x0 = std::min(word.x0, character.x0);
  word.top = std::min(word.top, character.top);
  word.x1 = std::max(word.x1, character.x1);
  word.bottom = std::max(word.bottom, character.bottom);
}

void add_words_of_baseline(Characters& characters, double max_gap, std::vector<Word>& words) {
  order::sort(characters, [](const Character* character) { return stretch_of(*character).start; });
  const Character* previous = nullptr;
  for (const Character* character : characters) {
    if (text::is_blank(character->text)) {
      previous = nullptr;
      continue;
    }
    if (previous != nullptr && stretch_of(*character).start - stretch_of(*previous).end <= max_gap) {
      extend(words.back(), *character);
    } else {
      words.push_back({character->text, character->x0, character->top, character->x1, character->bottom});
    }
    previous = character;
  }
}

template <class Wanted>
std::vector<Line> lines_of(const Page& page, double max_gap, Wanted wanted) {
  std::vector<Word> words;
  for (int quarter_turns = 0; quarter_turns < 4; ++quarter_turns) {
    Characters characters;
    for (const Character& character : page.characters)
      if (character.quarter_turns == quarter_turns && wanted(character)) characters.push_back(&character);
    const auto baseline = [](const Character* character) { return character->baseline; };
    for (Characters& band : bands(std::move(characters), baseline, kSameBaselinePt))
      add_words_of_baseline(band, max_gap, words);
  }
  const auto top = [](const Word& word) { return word.top; };
  std::vector<Line> lines = bands(std::move(words), top, kSameLinePt);
  for (Line& line : lines) order::sort(line, &Word::x0);
  return lines;
}

bool anywhere(const Character&) { return true; }

std::string plain_text(const std::vector<Line>& lines) {
  return text::join(lines, "\n",
                    [](const Line& line) { return text::join(line, " ", [](const Word& word) { return word.text; }); });
}

}  // namespace

std::vector<Word> Page::words(double max_gap) const {
  std::vector<Word> all;
  for (Line& line : lines_of(*this, max_gap, anywhere)) std::ranges::move(line, std::back_inserter(all));
  return all;
}

std::string Page::text(double max_gap) const { return plain_text(lines_of(*this, max_gap, anywhere)); }

std::string Page::text_within(const Region& region, double max_gap) const {
  return plain_text(lines_of(*this, max_gap, [&](const Character& character) {
    return character.x0 >= region.x0 && character.x1 <= region.x1 && character.top >= region.top &&
           character.bottom <= region.bottom;
  }));
}

}  // namespace morvel::pdf
