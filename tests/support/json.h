// The values of a :dump, read so that a test can compare them directly.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

class Json {
public:
    static Json Parse(const std::string& text);  // throws when it is not JSON

    // A missing member or item, or a value of another kind, throws and so fails the test.
    const Json& operator[](const std::string& name) const;
    const Json& operator[](int index) const;
    bool Has(const std::string& name) const;
    double Number() const;  // true is 1 and false 0
    const std::string& Text() const;
    const std::vector<Json>& Items() const { return items_; }
    const std::vector<std::string>& Names() const { return names_; }  // of an object's items, beside Items()
    bool IsNumber() const { return kind_ == Kind::Number; }
    Json Without(const std::string& name) const;

    // Numbers are equal within kTolerance: EXPECT_EQ(wall["left"], 120), EXPECT_EQ(wall["material"], "砖").
    bool operator==(const Json& other) const;
    bool operator==(double number) const;
    bool operator==(int number) const { return *this == static_cast<double>(number); }
    bool operator==(const char* text) const { return kind_ == Kind::Text && text_ == text; }
    bool operator==(const std::string& text) const { return *this == text.c_str(); }
    static constexpr double kTolerance = 1e-3;

    friend std::ostream& operator<<(std::ostream& out, const Json& value);

private:
    friend class JsonParser;
    enum class Kind { Null, Number, Text, Array, Object } kind_ = Kind::Null;
    double number_ = 0;
    std::string text_;
    std::vector<Json> items_;
    std::vector<std::string> names_;  // of an object's items
};
