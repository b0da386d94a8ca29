#pragma once

#include <exception>
#include <string>
#include <utility>

namespace forms {

// Base of the errors raised in handlers; the message reaches the user in the
// application's error box.
class Exception : public std::exception {
 public:
  explicit Exception(std::wstring message) : message_(std::move(message)) {}
  [[nodiscard]] const std::wstring& message() const noexcept { return message_; }
  [[nodiscard]] const char* what() const noexcept override { return "forms::Exception"; }

 private:
  std::wstring message_;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// Another library's error, as the error box shows it: its message read as
// Latin-1, which keeps plain English messages readable.
[[nodiscard]] Exception fromStdException(const std::exception& error);

// The error box's text: a full stop is added unless the message already ends
// in one or in a character that sorts before it. Japanese text gets the
// ideographic full stop.
[[nodiscard]] std::wstring withFullStop(std::wstring message);

}  // namespace forms
