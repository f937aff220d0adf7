#pragma once
// The small error family the core reports through. Each carries the exact text the
// user sees in the box, so the windows and `refcalc calc` show it unchanged.
#include <stdexcept>
#include <string>

namespace refcalc {

// Any failure that ends a handler with a box: its what() is the box text.
class UserError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A field text that is not a number: "'TEXT' is not a valid floating point value".
class ConversionError : public UserError {
public:
  using UserError::UserError;
};

// A data file the system cannot write: "Unable to write to PATH".
class WriteError : public UserError {
public:
  using UserError::UserError;
};

} // namespace refcalc
