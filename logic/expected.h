// A value or the message that says why there is none: what the parsers of the logic return, so
// that every caller reports the same words for the same mistake.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace segcode {

/// Either a value of T or an error message in plain English (no trailing full stop).
template <typename T>
class Expected {
public:
  /// A success holding `value`.
  Expected(T value) : state_(std::move(value)) {}  // NOLINT(google-explicit-constructor)

  /// A failure with `message`, such as "'h' is not a segment name".
  static Expected Failure(std::string message) { return Expected(Error{std::move(message)}); }

  /// True when a value is held.
  [[nodiscard]] bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  /// The value; only when ok().
  [[nodiscard]] const T& value() const { return std::get<T>(state_); }
  const T& operator*() const { return value(); }
  const T* operator->() const { return &value(); }
  /// The error message; only when !ok().
  [[nodiscard]] const std::string& error() const { return std::get<Error>(state_).message; }

private:
  struct Error {
    std::string message;
  };
  explicit Expected(Error error) : state_(std::move(error)) {}
  std::variant<T, Error> state_;
};

}  // namespace segcode
