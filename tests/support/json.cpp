/*
 * Reads the text of a dump into a tree of Json values by recursive descent, and gives tests the
 * lookups and comparisons on that tree. The parser moves one pointer through the text and fills
 * the private fields of each value directly. An object is kept as two lists, names and items,
 * which belong together by index, so whatever changes one must change the other. Malformed text
 * and failed lookups throw, which ends the test with a message.
 */
#include "support/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>

class JsonParser {
public:
    // Keeps a pointer into the caller's string, which must outlive the parser and stay unchanged.
    explicit JsonParser(const std::string& text) : at_(text.c_str()) {}

    Json Value() {
        Json value;
        if (Take("[")) {
            value.kind_ = Json::Kind::Array;
            while (!Take("]")) {
                // A comma is due before each item but the first. "[1,]" fails: after the comma a
                // value must follow, and "]" is none.
                if (!value.items_.empty()) Expect(",");
                value.items_.push_back(Value());
            }
        } else if (Take("{")) {
            value.kind_ = Json::Kind::Object;
            while (!Take("}")) {
                if (!value.items_.empty()) Expect(",");
                // A name is read as any value is, and Text() throws if it is not a text. Duplicate
                // names are both kept.
                value.names_.push_back(Value().Text());
                Expect(":");
                value.items_.push_back(Value());
            }
        } else if (Take("\"")) {
            value.kind_ = Json::Kind::Text;
            value.text_ = RestOfText();
        } else if (!Take("null")) {
            value.kind_ = Json::Kind::Number;
            // null keeps the kind a new value has. true and false become the numbers 1 and 0, so a
            // test compares them as numbers.
            value.number_ = Take("true") ? 1 : Take("false") ? 0 : Number();
        }
        return value;
    }

private:
    bool Take(std::string_view token) {
        // Blanks are skipped even if the token then does not match. The comparison stops at the
        // terminating zero, so it does not run past the end of the text.
        while (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')
            ++at_;
        if (std::strncmp(at_, token.data(), token.size()) != 0) return false;
        at_ += token.size();
        return true;
    }

    void Expect(std::string_view token) {
        if (!Take(token)) Fail();
    }

    [[noreturn]] void Fail() const { throw std::runtime_error("bad JSON at: " + std::string(at_).substr(0, 40)); }

    double Number() {
        char* end = nullptr;
        const double number = std::strtod(at_, &end);
        // strtod also reads "inf" and "nan", and turns 1e999 into infinity: none of these is a
        // JSON number.
        if (end == at_ || !std::isfinite(number)) Fail();
        at_ = end;
        return number;
    }

    std::string RestOfText() {
        std::string text;
        // The opening quote is already taken. Characters are read without Take, which would lose
        // blanks at the start of the text.
        for (; *at_ != '"'; ++at_) {
            if (!*at_) Fail();
            text += *at_ == '\\' ? Escaped() : *at_;
        }
        ++at_;
        return text;
    }

    // A dump is UTF-8, so \u stands for control characters only.
    char Escaped() {
        const char letter = *++at_;
        if (letter != 'u') return letter == 'n' ? '\n' : letter == 'r' ? '\r' : letter == 't' ? '\t' : letter;
        const std::string digits(at_ + 1, 4);
        at_ += digits.size();
        return static_cast<char>(std::stoi(digits, nullptr, 16));
    }

    const char* at_;
};

Json Json::Parse(const std::string& text) {
    return JsonParser(text).Value();
}

const Json& Json::operator[](const std::string& name) const {
    // Only objects have names, so other kinds throw here too. Of duplicate names the first is
    // found.
    const auto found = std::ranges::find(names_, name);
    if (found == names_.end()) throw std::runtime_error("no " + name + " in " + testing::PrintToString(*this));
    return items_[found - names_.begin()];
}

const Json& Json::operator[](int index) const {
    // A negative index turns into a huge unsigned one, so at() throws for it as well.
    return items_.at(index);
}

bool Json::Has(const std::string& name) const {
    return std::ranges::count(names_, name) > 0;
}

double Json::Number() const {
    if (kind_ != Kind::Number) throw std::runtime_error("not a number: " + testing::PrintToString(*this));
    return number_;
}

const std::string& Json::Text() const {
    if (kind_ != Kind::Text) throw std::runtime_error("not a text: " + testing::PrintToString(*this));
    return text_;
}

Json Json::Without(const std::string& name) const {
    Json rest = *this;
    if (!Has(name)) return rest;
    const auto index = std::ranges::find(names_, name) - names_.begin();
    // Both lists lose the same index, or the later names would point at the wrong items.
    rest.names_.erase(rest.names_.begin() + index);
    rest.items_.erase(rest.items_.begin() + index);
    return rest;
}

bool Json::operator==(const Json& other) const {
    // Fields that a kind does not use keep their defaults and compare equal. Names are compared in
    // order: the same members in another order make a different object.
    return kind_ == other.kind_ && std::abs(number_ - other.number_) <= kTolerance && text_ == other.text_ &&
           names_ == other.names_ && items_ == other.items_;
}

bool Json::operator==(double number) const {
    // Unlike Number(), another kind is just unequal and does not throw.
    return kind_ == Kind::Number && std::abs(number_ - number) <= kTolerance;
}

std::ostream& operator<<(std::ostream& out, const Json& value) {
    if (value.kind_ == Json::Kind::Null) return out << "null";
    // The usual six digits would print 123456.789 as 123457 and hide a difference that the
    // comparison sees.
    if (value.kind_ == Json::Kind::Number) return out << std::setprecision(12) << value.number_;
    if (value.kind_ == Json::Kind::Text) return out << '"' << value.text_ << '"';
    const bool isObject = value.kind_ == Json::Kind::Object;
    out << (isObject ? '{' : '[');
    for (size_t i = 0; i < value.items_.size(); ++i)
        out << (i > 0 ? ", " : "") << (isObject ? value.names_[i] + ": " : "") << value.items_[i];
    return out << (isObject ? '}' : ']');
}
