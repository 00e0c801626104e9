// The marking of defaults and the message for a word that is no choice.
#include "choice.h"

#include "failure.h"
#include "text/plain_text.h"

namespace segcode::cli {

std::string DefaultWord() { return "default"; }

std::string DefaultMarked(std::string_view name) {
  return std::string(name) + " (" + DefaultWord() + ")";
}

void RefuseWord(std::string_view option, std::string_view text, std::string_view what,
                std::string_view words) {
  throw UsageError(std::string(option) + " " + Quoted(text) + ": not " + std::string(what) + " (" +
                   std::string(words) + ")");
}

}  // namespace segcode::cli
