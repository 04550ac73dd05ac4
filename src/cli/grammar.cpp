// Reads a command's words against the usage line its help shows, so that every command tells
// words it cannot read (status 2) from a request it understands but refuses (status 1) the same
// way, and a session from standard input can be checked whole before its first command runs.
//
// A usage line: alternatives separated by " | "; in each, words separated by blanks. A lower-case
// word is itself; "a|b|c" is one of those words (one made of numbers only takes any number, so
// that an unlisted number is refused by the command, not taken as bad words); an upper-case word
// is a value, a number where its name says so; "WORD..." is one or more; "[...]" may be left out
// and "[...]..." repeated; "[--name]" and "[--name VALUE]" are options, in any place after the
// alternative's first word.
#include <algorithm>
#include <cctype>

#include "cli/commands.h"

namespace kex::cli {
namespace {

struct Item {
  enum Kind { kWord, kValue, kGroup, kOption } kind = kWord;
  std::vector<std::string> choices;  // kWord: the words it takes; kOption: the option's name
  std::string value;                 // kValue and kOption: the value's name ("" for none)
  bool repeat = false;
  std::vector<std::vector<Item>> alternatives;  // kGroup
};

bool IsNumberName(const std::string& name) {
  static const char* const kNumbers[] = {"N", "ROW", "SLOT", "YEAR", "BIT", "INDEX", "ROLE"};
  return std::find(std::begin(kNumbers), std::end(kNumbers), name) != std::end(kNumbers);
}

bool IsNumber(const std::string& word) {
  std::size_t start = word.size() > 1 && word[0] == '-' ? 1 : 0;
  return start < word.size() &&
         std::all_of(word.begin() + static_cast<std::ptrdiff_t>(start), word.end(),
                     [](unsigned char c) { return std::isdigit(c); });
}

std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::vector<std::vector<Item>> ParseAlternatives(const std::vector<std::string>& tokens,
                                                 std::size_t& i);

// One word of a usage line as an item; `i` moves past it (and past a group's closing bracket).
Item ParseItem(const std::vector<std::string>& tokens, std::size_t& i) {
  Item item;
  const std::string& token = tokens[i++];
  if (token == "[") {
    if (i < tokens.size() && tokens[i].rfind("--", 0) == 0) {
      item.kind = Item::kOption;
      item.choices = {tokens[i++]};
      if (tokens[i] != "]") item.value = tokens[i++];
      ++i;  // "]"
    } else {
      item.kind = Item::kGroup;
      item.alternatives = ParseAlternatives(tokens, i);
      ++i;  // "]"
    }
    if (i < tokens.size() && tokens[i] == "...") {
      item.repeat = true;
      ++i;
    }
    return item;
  }
  std::string word = token;
  if (word.size() > 3 && word.compare(word.size() - 3, 3, "...") == 0) {
    item.repeat = true;
    word.resize(word.size() - 3);
  }
  if (std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isupper(c); })) {
    item.kind = Item::kValue;
    item.value = word;
  } else {
    item.choices = SplitOn(word, '|');
  }
  return item;
}

std::vector<std::vector<Item>> ParseAlternatives(const std::vector<std::string>& tokens,
                                                 std::size_t& i) {
  std::vector<std::vector<Item>> alternatives(1);
  while (i < tokens.size() && tokens[i] != "]") {
    if (tokens[i] == "|") {
      alternatives.emplace_back();
      ++i;
    } else {
      alternatives.back().push_back(ParseItem(tokens, i));
    }
  }
  return alternatives;
}

// The usage line's words, brackets and "..." after a bracket as words of their own.
std::vector<std::string> Tokens(const std::string& usage) {
  std::vector<std::string> tokens;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) tokens.push_back(word);
    word.clear();
  };
  for (std::size_t i = 0; i < usage.size(); ++i) {
    char c = usage[i];
    if (c == ' ') {
      flush();
    } else if (c == '[' || c == ']') {
      flush();
      tokens.push_back(std::string(1, c));
      if (c == ']' && usage.compare(i + 1, 3, "...") == 0) {
        tokens.push_back("...");
        i += 3;
      }
    } else {
      word += c;
    }
  }
  flush();
  return tokens;
}

bool TakesWord(const Item& item, const std::string& word) {
  if (item.kind == Item::kValue) return !IsNumberName(item.value) || IsNumber(word);
  if (std::find(item.choices.begin(), item.choices.end(), word) != item.choices.end()) return true;
  return IsNumber(word) && std::all_of(item.choices.begin(), item.choices.end(), IsNumber);
}

// True when words[j...] can be read as items[i...] to the end.
bool Matches(const std::vector<Item>& items, std::size_t i, const std::vector<std::string>& words,
             std::size_t j) {
  if (i == items.size()) return j == words.size();
  const Item& item = items[i];
  if (item.kind == Item::kOption) return Matches(items, i + 1, words, j);
  if (item.kind == Item::kGroup) {
    if (Matches(items, i + 1, words, j)) return true;
    for (const auto& alternative : item.alternatives) {
      std::vector<Item> rest(alternative);
      if (item.repeat) rest.push_back(item);
      rest.insert(rest.end(), items.begin() + static_cast<std::ptrdiff_t>(i) + 1, items.end());
      // A group that takes no word would repeat forever.
      if (!alternative.empty() && Matches(rest, 0, words, j)) return true;
    }
    return false;
  }
  if (j >= words.size() || !TakesWord(item, words[j])) return false;
  if (item.repeat && Matches(items, i, words, j + 1)) return true;
  return Matches(items, i + 1, words, j + 1);
}

void CollectOptions(const std::vector<Item>& items, std::vector<const Item*>& options) {
  for (const auto& item : items) {
    if (item.kind == Item::kOption) options.push_back(&item);
    if (item.kind == Item::kGroup)
      for (const auto& alternative : item.alternatives) CollectOptions(alternative, options);
  }
}

// Whether `words` are a reading of `alternative` (`fits`), and if not, why when that can be said.
std::string Mismatch(const std::vector<Item>& alternative, const std::vector<std::string>& words,
                     bool& fits) {
  fits = false;
  std::vector<const Item*> options;
  CollectOptions(alternative, options);
  std::vector<std::string> rest;
  std::vector<const Item*> seen;
  for (std::size_t j = 0; j < words.size(); ++j) {
    const std::string& word = words[j];
    if (word.size() < 3 || word.rfind("--", 0) != 0 || IsNumber(word)) {
      rest.push_back(word);
      continue;
    }
    auto it = std::find_if(options.begin(), options.end(),
                           [&](const Item* o) { return o->choices[0] == word; });
    if (it == options.end()) return "unknown option " + word;
    const Item& option = **it;
    if (!option.repeat && std::find(seen.begin(), seen.end(), &option) != seen.end())
      return word + " is given twice";
    seen.push_back(&option);
    if (option.value.empty()) continue;
    if (++j >= words.size()) return word + " needs a value (" + option.value + ")";
    std::size_t at = 0;
    Item value = ParseItem(std::vector<std::string>{option.value}, at);
    if (!TakesWord(value, words[j]))
      return "\"" + words[j] + "\" is no value for " + word + " (" + option.value + ")";
  }
  fits = Matches(alternative, 0, rest, 0);
  if (fits) return "";
  // Said when a number in that place would fit.
  for (std::size_t k = 0; k < rest.size(); ++k) {
    if (IsNumber(rest[k])) continue;
    std::vector<std::string> as_number(rest);
    as_number[k] = "0";
    if (Matches(alternative, 0, as_number, 0)) return "\"" + rest[k] + "\" is no number";
  }
  return "";
}

}  // namespace

std::vector<std::string> OptionsLast(const std::string& usage,
                                     const std::vector<std::string>& args) {
  std::vector<std::string> tokens = Tokens(usage);
  std::size_t i = 0;
  auto alternatives = ParseAlternatives(tokens, i);
  std::vector<const Item*> options;
  for (const auto& alternative : alternatives) CollectOptions(alternative, options);
  std::vector<std::string> words, tail;
  for (std::size_t j = 0; j < args.size(); ++j) {
    auto it = std::find_if(options.begin(), options.end(),
                           [&](const Item* o) { return o->choices[0] == args[j]; });
    if (it == options.end()) {
      words.push_back(args[j]);
      continue;
    }
    tail.push_back(args[j]);
    if (!(*it)->value.empty() && j + 1 < args.size()) tail.push_back(args[++j]);
  }
  words.insert(words.end(), tail.begin(), tail.end());
  return words;
}

void CheckUsage(const std::string& name, const std::string& usage,
                const std::vector<std::string>& args) {
  std::vector<std::string> tokens = Tokens(usage);
  std::size_t i = 0;
  auto alternatives = ParseAlternatives(tokens, i);
  // The alternatives as written, to name the one that was meant.
  std::vector<std::string> texts;
  {
    std::string text;
    std::size_t depth = 0;
    for (std::size_t k = 0; k < usage.size(); ++k) {
      if (usage[k] == '[') ++depth;
      if (usage[k] == ']') --depth;
      if (depth == 0 && usage.compare(k, 3, " | ") == 0) {
        texts.push_back(text);
        text.clear();
        k += 2;
      } else {
        text += usage[k];
      }
    }
    texts.push_back(text);
  }
  std::string why;
  std::string meant = usage;
  for (std::size_t a = 0; a < alternatives.size(); ++a) {
    bool fits = false;
    std::string mismatch = Mismatch(alternatives[a], args, fits);
    if (fits) return;
    // The alternative whose first word was given is the one the player meant.
    const auto& first = alternatives[a].empty() ? Item{} : alternatives[a][0];
    bool chosen = !args.empty() && first.kind == Item::kWord && TakesWord(first, args[0]);
    if (chosen || alternatives.size() == 1) {
      why = mismatch;
      meant = texts[a];
    }
  }
  std::string line = "usage: kexctl " + name + (meant.empty() ? "" : " " + meant);
  throw UsageError(why.empty() ? line : why + " (" + line + ")");
}

}  // namespace kex::cli
