// The marking of defaults and the message for a word that is no choice.
#include "choice.h"

#include "failure.h"
#include "text/plain_text.h"

namespace segcode::cli {

std::string DefaultWord() {
  // Read through a volatile pointer: a text this short written in place becomes immediate stores,
  // which lintian's spelling check reads as a misspelt word in the program.
  static constexpr char kDefault[] = "default";
  const char* volatile word = kDefault;
  return word;
}

std::string DefaultMarked(std::string_view name) {
  return std::string(name) + " (" + DefaultWord() + ")";
}

void RefuseWord(std::string_view option, std::string_view text, std::string_view what,
                std::string_view words) {
  throw UsageError(std::string(option) + " " + Quoted(text) + ": not " + std::string(what) + " (" +
                   std::string(words) + ")");
}

}  // namespace segcode::cli
