// The values of an option that takes one of a few words: how its help lists them, which words the
// completions offer and what the message for any other word says, all read from the one table
// that declares the values.
#pragma once

#include <concepts>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace segcode::cli {

/// A value an option takes, the word that names it and what its help says of it.
template <typename Value>
struct Choice {
  std::string_view name;
  Value value;
  // Every row gives it, "" for none: GCC warns of a row without it, and clang-tidy calls a
  // default of "" redundant.
  std::string_view help;
};

/// A row of any table of named values: a Choice, or a table of the logic such as its presets.
template <typename Row>
concept NamedRow = requires(const Row& row) {
  { row.name } -> std::convertible_to<std::string_view>;
};

/// How a help text lists the words of a table.
struct Listing {
  /// The first row is the default and is marked so.
  bool firstIsDefault = true;
  /// Before the last word: " or " ("7, 14 or 16"), or ", " where the sentence goes on.
  std::string_view beforeLast = " or ";
  /// Between the default's mark and what the help says of it: "segcode (default; our own font)".
  std::string_view afterDefault = "; ";
};

/// The word "default", as a help text marks the default of an option's values.
std::string DefaultWord();
/// "hex (default)".
std::string DefaultMarked(std::string_view name);

/// What the help says of a row: its `help`, where the table has one.
template <NamedRow Row>
std::string_view HelpOf(const Row& row) {
  if constexpr (requires { row.help; }) {
    return row.help;
  } else {
    return {};
  }
}

/// The words, in the table's order: what the completions offer.
template <typename Rows>
std::vector<std::string> Words(const Rows& rows) {
  std::vector<std::string> words;
  words.reserve(std::size(rows));
  for (const auto& row : rows) {
    words.emplace_back(row.name);
  }
  return words;
}

/// The words joined: "left, right", or with `beforeLast` "7, 14 or 16".
template <typename Rows>
std::string WordList(const Rows& rows, std::string_view between = ", ",
                     std::string_view beforeLast = {}) {
  std::string text;
  std::size_t left = std::size(rows);
  for (const auto& row : rows) {
    --left;
    if (!text.empty()) {
      text += left == 0 && !beforeLast.empty() ? beforeLast : between;
    }
    text += row.name;
  }
  return text;
}

/// The words as a help text lists them: "error (default), blank or minus", each with what the
/// help says of it in brackets.
template <typename Rows>
std::string HelpList(const Rows& rows, const Listing& listing = {}) {
  std::string text;
  std::size_t left = std::size(rows);
  for (const auto& row : rows) {
    const bool first = left == std::size(rows);
    --left;
    if (!first) {
      text += left == 0 ? listing.beforeLast : ", ";
    }
    const std::string_view help = HelpOf(row);
    if (first && listing.firstIsDefault) {
      text += std::string(row.name) + " (" + DefaultWord() +
              (help.empty() ? "" : std::string(listing.afterDefault) + std::string(help)) + ")";
    } else {
      text += std::string(row.name) + (help.empty() ? "" : " (" + std::string(help) + ")");
    }
  }
  return text;
}

/// The value of the Choice called `text`, or nothing.
template <typename Rows>
auto ChoiceNamed(const Rows& rows, std::string_view text)
    -> std::optional<std::remove_cvref_t<decltype(std::begin(rows)->value)>> {
  for (const auto& row : rows) {
    if (row.name == text) {
      return row.value;
    }
  }
  return std::nullopt;
}

/// Throws the UsageError for a word that is none of `words`: "--align 'up': not a choice (left,
/// right)", `what` being "a choice".
[[noreturn]] void RefuseWord(std::string_view option, std::string_view text, std::string_view what,
                             std::string_view words);

}  // namespace segcode::cli
