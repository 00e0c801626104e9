// The names an array cannot take, from the keyword lists of C23, C++23 and Python 3.12.
#include "array_name.h"

#include <algorithm>
#include <array>
#include <span>

namespace segcode::cli {
namespace {

// Decides whether a word can name the output array and, when it cannot, gives the reason as text.
// The word must first have the form of an identifier; then the table of the chosen language is
// searched by halves, and for C a last test turns away reserved prefixes. Each table pairs a name
// with its reason and has to stay in byte order, or the search would miss names.
struct Refused {
  std::string_view name;
  // Returned to the caller word for word, so it is a phrase that reads on after the name, not a
  // sentence.
  std::string_view why;
};

// For words that C++ does not reserve, such as restrict.
constexpr std::string_view kCKeyword = "a keyword of C";
constexpr std::string_view kBothKeyword = "a keyword of C and C++";
// C alone would accept these names; they are refused because the C output is also compiled as C++.
constexpr std::string_view kCppKeyword = "a keyword of C++";
constexpr std::string_view kTypeName = "a type of <stdint.h>, which the C array includes";

// A new row goes in at its place in byte order: capitals, then the underscore, then small letters,
// so PROGMEM stands before _Alignas and _Thread_local before alignas. Digits come before letters
// and a shorter word before its extensions: int, int16_t, int8_t, intmax_t. std::to_array counts
// the rows, so no size has to be kept in step.
constexpr std::array kRefusedInC = std::to_array<Refused>({
    {"PROGMEM", "the macro the C array is put in program memory with"},
    {"_Alignas", kCKeyword},
    {"_Alignof", kCKeyword},
    {"_Atomic", kCKeyword},
    {"_BitInt", kCKeyword},
    {"_Bool", kCKeyword},
    {"_Complex", kCKeyword},
    {"_Decimal128", kCKeyword},
    {"_Decimal32", kCKeyword},
    {"_Decimal64", kCKeyword},
    {"_Generic", kCKeyword},
    {"_Imaginary", kCKeyword},
    {"_Noreturn", kCKeyword},
    {"_Static_assert", kCKeyword},
    {"_Thread_local", kCKeyword},
    {"alignas", kBothKeyword},
    {"alignof", kBothKeyword},
    {"and", kCppKeyword},
    {"and_eq", kCppKeyword},
    {"asm", kCppKeyword},
    {"auto", kBothKeyword},
    {"bitand", kCppKeyword},
    {"bitor", kCppKeyword},
    {"bool", kBothKeyword},
    {"break", kBothKeyword},
    {"case", kBothKeyword},
    {"catch", kCppKeyword},
    {"char", kBothKeyword},
    {"char16_t", kCppKeyword},
    {"char32_t", kCppKeyword},
    {"char8_t", kCppKeyword},
    {"class", kCppKeyword},
    {"co_await", kCppKeyword},
    {"co_return", kCppKeyword},
    {"co_yield", kCppKeyword},
    {"compl", kCppKeyword},
    {"concept", kCppKeyword},
    {"const", kBothKeyword},
    {"const_cast", kCppKeyword},
    {"consteval", kCppKeyword},
    {"constexpr", kBothKeyword},
    {"constinit", kCppKeyword},
    {"continue", kBothKeyword},
    {"decltype", kCppKeyword},
    {"default", kBothKeyword},
    {"delete", kCppKeyword},
    {"do", kBothKeyword},
    {"double", kBothKeyword},
    {"dynamic_cast", kCppKeyword},
    {"else", kBothKeyword},
    {"enum", kBothKeyword},
    {"explicit", kCppKeyword},
    {"export", kCppKeyword},
    {"extern", kBothKeyword},
    {"false", kBothKeyword},
    {"float", kBothKeyword},
    {"for", kBothKeyword},
    {"friend", kCppKeyword},
    {"goto", kBothKeyword},
    {"if", kBothKeyword},
    {"inline", kBothKeyword},
    {"int", kBothKeyword},
    {"int16_t", kTypeName},
    {"int32_t", kTypeName},
    {"int64_t", kTypeName},
    {"int8_t", kTypeName},
    {"intmax_t", kTypeName},
    {"intptr_t", kTypeName},
    {"long", kBothKeyword},
    {"main", "the name of the program's entry point"},
    {"mutable", kCppKeyword},
    {"namespace", kCppKeyword},
    {"new", kCppKeyword},
    {"noexcept", kCppKeyword},
    {"not", kCppKeyword},
    {"not_eq", kCppKeyword},
    {"nullptr", kBothKeyword},
    {"operator", kCppKeyword},
    {"or", kCppKeyword},
    {"or_eq", kCppKeyword},
    {"private", kCppKeyword},
    {"protected", kCppKeyword},
    {"public", kCppKeyword},
    {"register", kBothKeyword},
    {"reinterpret_cast", kCppKeyword},
    {"requires", kCppKeyword},
    {"restrict", kCKeyword},
    {"return", kBothKeyword},
    {"short", kBothKeyword},
    {"signed", kBothKeyword},
    {"sizeof", kBothKeyword},
    {"static", kBothKeyword},
    {"static_assert", kBothKeyword},
    {"static_cast", kCppKeyword},
    {"struct", kBothKeyword},
    {"switch", kBothKeyword},
    {"template", kCppKeyword},
    {"this", kCppKeyword},
    {"thread_local", kBothKeyword},
    {"throw", kCppKeyword},
    {"true", kBothKeyword},
    {"try", kCppKeyword},
    {"typedef", kBothKeyword},
    {"typeid", kCppKeyword},
    {"typename", kCppKeyword},
    {"typeof", kCKeyword},
    {"typeof_unqual", kCKeyword},
    {"uint16_t", kTypeName},
    {"uint32_t", kTypeName},
    {"uint64_t", kTypeName},
    {"uint8_t", "the type of the C array's codes"},
    {"uintmax_t", kTypeName},
    {"uintptr_t", kTypeName},
    {"union", kBothKeyword},
    {"unsigned", kBothKeyword},
    {"using", kCppKeyword},
    {"virtual", kCppKeyword},
    {"void", kBothKeyword},
    {"volatile", kBothKeyword},
    {"wchar_t", kCppKeyword},
    {"while", kBothKeyword},
    {"xor", kCppKeyword},
    {"xor_eq", kCppKeyword},
});

constexpr std::string_view kPythonKeyword = "a keyword of Python";

// Same order rule as the C table, so False, None and True lead. Soft keywords such as match and
// type are absent because Python accepts them as variable names.
constexpr std::array kRefusedInPython = std::to_array<Refused>({
    {"False", kPythonKeyword},  {"None", kPythonKeyword},     {"True", kPythonKeyword},
    {"and", kPythonKeyword},    {"as", kPythonKeyword},       {"assert", kPythonKeyword},
    {"async", kPythonKeyword},  {"await", kPythonKeyword},    {"break", kPythonKeyword},
    {"class", kPythonKeyword},  {"continue", kPythonKeyword}, {"def", kPythonKeyword},
    {"del", kPythonKeyword},    {"elif", kPythonKeyword},     {"else", kPythonKeyword},
    {"except", kPythonKeyword}, {"finally", kPythonKeyword},  {"for", kPythonKeyword},
    {"from", kPythonKeyword},   {"global", kPythonKeyword},   {"if", kPythonKeyword},
    {"import", kPythonKeyword}, {"in", kPythonKeyword},       {"is", kPythonKeyword},
    {"lambda", kPythonKeyword}, {"nonlocal", kPythonKeyword}, {"not", kPythonKeyword},
    {"or", kPythonKeyword},     {"pass", kPythonKeyword},     {"raise", kPythonKeyword},
    {"return", kPythonKeyword}, {"try", kPythonKeyword},      {"while", kPythonKeyword},
    {"with", kPythonKeyword},   {"yield", kPythonKeyword},
});

// Compares by name alone, the same order the lookup relies on, and is constexpr so that the check
// costs nothing at run time. Equal neighbours count as sorted; the lookup would then answer with
// the first of them.
constexpr bool Sorted(std::span<const Refused> table) {
  return std::is_sorted(table.begin(), table.end(),
                        [](const Refused& a, const Refused& b) { return a.name < b.name; });
}
// A row put in the wrong place stops the build here, instead of letting a keyword through at run
// time.
static_assert(Sorted(kRefusedInC) && Sorted(kRefusedInPython), "looked up by binary search");

// Tests ASCII ranges directly, so the locale has no say, and letters outside ASCII are refused
// even though Python would take them.
bool IsIdentifier(std::string_view name) {
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  };
  // The test for an empty name comes first because front() needs a character. "seg7" passes,
  // "7seg" fails on its first character and "seg-7" on the hyphen.
  return !name.empty() && letter(name.front()) &&
         std::all_of(name.begin(), name.end(),
                     [&letter](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

}  // namespace

// The order of the tests settles which reason is given: for C, "_Bool" is both a keyword and a
// reserved form, and is reported as a keyword because the table comes first. Case counts, so
// "Class" is accepted where "class" is not.
std::optional<std::string> ArrayNameProblem(std::string_view name, Language language) {
  if (!IsIdentifier(name)) {
    return "not a C or Python name";
  }
  // The two arrays differ in length and so in type; the explicit span gives both branches of the
  // choice one type.
  const std::span<const Refused> table =
      language == Language::C ? std::span<const Refused>(kRefusedInC) : kRefusedInPython;
  // Finds the first row that is not less than the name, which need not be the name itself: for C,
  // "integer" lands on intmax_t.
  const auto found =
      std::lower_bound(table.begin(), table.end(), name,
                       [](const Refused& a, std::string_view b) { return a.name < b; });
  // A name after the last row, such as "zebra", gives end(), which must be ruled out before the
  // row is read.
  if (found != table.end() && found->name == name) {
    return std::string(found->why);
  }
  // C and C++ keep for themselves every name that starts with two underscores or with one and a
  // capital letter.
  if (language == Language::C && name.size() >= 2 && name[0] == '_' &&
      (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z'))) {
    // "_Frames" and "__frames" are turned away here, while "_frames" passes. The size test keeps
    // name[1] from being read for a lone "_".
    return "reserved in C and C++ (it starts with _ and a capital letter or a second _)";
  }
  return std::nullopt;
}

}  // namespace segcode::cli
