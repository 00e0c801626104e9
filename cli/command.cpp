// Command names as the messages list them.
#include "command.h"

namespace segcode::cli {

// Joins command names for messages: the set's members in quotes, or all names plain with an
// optional last joining word.
std::string Commands::Quoted() const {
  std::string text;
  std::size_t count = 0;
  // The members are counted first because " and " goes before the last one: with three, the second
  // gets ", " and the third " and ".
  for (std::size_t i = 0; i < kCommandNames.size(); ++i) {
    count += Has(static_cast<Command>(i)) ? 1 : 0;
  }
  std::size_t listed = 0;
  for (std::size_t i = 0; i < kCommandNames.size(); ++i) {
    if (!Has(static_cast<Command>(i))) {
      continue;
    }
    ++listed;
    text += listed == 1 ? "" : listed == count ? " and " : ", ";
    text += "'" + std::string(kCommandNames[i]) + "'";
  }
  return text;
}

std::string CommandList(std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < kCommandNames.size(); ++i) {
    if (i > 0) {
      text += !last.empty() && i + 1 == kCommandNames.size() ? " " + std::string(last) + " " : ", ";
    }
    text += kCommandNames[i];
  }
  return text;
}

}  // namespace segcode::cli
