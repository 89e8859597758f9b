#pragma once
// TOutcome<T>: the result of an operation that can fail for a reason the user
// should read (a formula that does not compile, limits that cannot end, a file
// that cannot be written): either a value, or the message that says why there
// is none. Faults are not outcomes: they leave as FloatFault.
#include <string>
#include <utility>

// The value of an outcome that has nothing to give but success.
struct TNothing {};

template <typename T = TNothing>
class TOutcome {
public:
    // Success with a value.
    TOutcome(T value = T()) : Result(std::move(value)) {}

    // Failure, whatever its message says: an empty message is a failure
    // that could not say why, never a success.
    static TOutcome Failure(std::string message)
    {
        TOutcome outcome;
        outcome.Failed = true;
        outcome.Text = std::move(message);
        return outcome;
    }

    bool Ok() const { return !Failed; }
    // Empty on success.
    const std::string& Message() const { return Text; }
    // Meaningful on success only.
    const T& Value() const { return Result; }
    T& Value() { return Result; }

private:
    T Result;
    bool Failed = false;
    std::string Text;
};
