/*
 * Evaluates a typed formula in two steps: it is rewritten in postfix order, then worked off token
 * by token on a stack of values. ConvertToPostfix decides precedence and checks brackets;
 * EvaluatePostfix checks numbers, operands and results. The first failure ends the work with its
 * status, and the caller's result is written only on Ok.
 */
#include "module/rooms/statistics/formula.h"

#include <cmath>

#include "host/geometry/point.h"

namespace {

using Status = FormulaStatus;

constexpr int kLongestFormula = 4999;
constexpr int kLongestPostfix = 4996;
constexpr double kSmallestDivisor = 1e-7;

bool IsOneOf(wchar_t character, std::wstring_view set) {
    return set.find(character) != std::wstring_view::npos;
}

bool IsBinary(wchar_t character) {
    return IsOneOf(character, L"+-*/^");
}

bool IsFunction(wchar_t character) {
    return IsOneOf(character, L"Lcstv");
}

// The waiting operators that are applied before this one.
std::wstring_view AppliedBefore(wchar_t op) {
    // Operators of equal rank are in each other's sets, so 8-3-2 is (8-3)-2. An opening bracket is
    // in none of the sets and stops the search. L and v come before a following ^, but s, c and t
    // after it: v9^2 is 9, while s3^2 is the sine of 9 degrees.
    if (IsOneOf(op, L"+-)")) return L"+-*/^Lcstv";
    if (IsOneOf(op, L"*/")) return L"*/^Lcstv";
    if (IsOneOf(op, L"cst")) return L"^Lcstv";
    return op == L'L' ? L"L" : L"^vL";
}

std::optional<double> ReadNumber(const CString& token) {
    CString digits = IsOneOf(token[0], L"+-") ? token.Mid(1) : token;
    // With the sign and one point gone, trimming digits must leave nothing: "-2.5" passes, "1.2.3"
    // and "1a2" do not.
    if (digits.Remove(L'.') > 1 || !digits.Trimmed(L"0123456789").IsEmpty()) return std::nullopt;
    return token.ToDouble();
}

// The root of a negative number or the logarithm of zero is not caught here; it gives a value that
// is not finite, which TakeToken turns into Malformed.
double ApplyFunction(wchar_t function, double value) {
    if (function == L'L') return std::log10(value);
    if (function == L'v') return std::sqrt(value);
    const double angle = ToRadians(value);
    return function == L'c' ? std::cos(angle) : function == L's' ? std::sin(angle) : std::tan(angle);
}

double ApplyBinary(wchar_t op, double a, double b) {
    if (op == L'+') return a + b;
    if (op == L'-') return a - b;
    if (op == L'*') return a * b;
    return op == L'/' ? a / b : std::pow(a, b);
}

Status TakeToken(const CString& token, std::vector<double>& values) {
    // Only a token of one character can be an operator, so "-" subtracts and "-5" is a number. The
    // L'0' merely sends longer tokens to the number branch.
    const wchar_t op = token.GetLength() == 1 ? token[0] : L'0';
    if (IsFunction(op)) {
        if (values.empty()) return Status::Malformed;
        values.back() = ApplyFunction(op, values.back());
    } else if (IsBinary(op)) {
        if (values.size() < 2) return Status::MissingOperand;
        // The right operand lies on top: "8 3 -" takes 3 off first and gives 5.
        const double b = values.back();
        values.pop_back();
        if (op == L'/' && std::abs(b) < kSmallestDivisor) return Status::DivisionByZero;
        values.back() = ApplyBinary(op, values.back(), b);
    } else {
        const std::optional<double> number = ReadNumber(token);
        if (!number) return Status::BadNumber;
        values.push_back(*number);
    }
    return std::isfinite(values.back()) ? Status::Ok : Status::Malformed;
}

}  // namespace

// Numbers are written at once, while operators wait on a stack until one of lower or equal rank, a
// closing bracket or the end releases them. 2+3*4 becomes "2 3 4 * + ".
FormulaStatus ConvertToPostfix(const CString& infix, CString& postfix) {
    if (infix.GetLength() > kLongestFormula) return Status::TooLong;
    postfix.Empty();
    std::wstring waiting;
    const auto applyWaiting = [&](wchar_t op) {
        for (; !waiting.empty() && IsOneOf(waiting.back(), AppliedBefore(op)); waiting.pop_back())
            postfix << waiting.back() << L' ';
    };
    for (int i = 0; i < infix.GetLength(); ++i) {
        const wchar_t character = infix[i];
        // A sign at the start or after an opening bracket joins the number that follows, so -5+2
        // becomes "-5 2 + ".
        const bool isSign = IsOneOf(character, L"+-") && (i == 0 || infix[i - 1] == L'(');
        if (character == L'(') {
            waiting += character;
        } else if (character == L')') {
            applyWaiting(character);
            if (waiting.empty()) return Status::Unbalanced;
            waiting.pop_back();
        } else if (!isSign && (IsBinary(character) || IsFunction(character))) {
            applyWaiting(character);
            waiting += character;
        } else {
            postfix << character;
            // The blank ends a number once no digit or point follows. At the last character this
            // reads one place past the text, so CString must yield its terminator there.
            if (!IsOneOf(infix[i + 1], L"0123456789.")) postfix << L' ';
        }
    }
    // The end acts like a closing bracket and releases the waiting operators; what is left can
    // only be an unclosed bracket.
    applyWaiting(L')');
    if (!waiting.empty()) return Status::Unbalanced;
    return postfix.GetLength() > kLongestPostfix ? Status::TooLong : Status::Ok;
}

FormulaStatus EvaluatePostfix(const CString& postfix, double& result) {
    if (postfix.GetLength() >= kLongestFormula + 1) return Status::TooLong;
    std::vector<double> values;
    for (const CString& token : postfix.Tokens(L" "))
        if (const Status status = TakeToken(token, values); status != Status::Ok) return status;
    // An empty formula leaves no value and "(2)(3)" leaves two; both are Malformed.
    if (values.size() != 1) return Status::Malformed;
    result = values.front();
    return Status::Ok;
}

FormulaStatus EvaluateFormula(const CString& formula, double& result) {
    CString postfix;
    const Status status = ConvertToPostfix(formula, postfix);
    return status == Status::Ok ? EvaluatePostfix(postfix, result) : status;
}
