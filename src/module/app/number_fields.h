// The numeric fields of dialogs and editors whose values must each make an object. A field that makes none is refused
// with a message; it shows its old value again, selected, and the object keeps its own.
#pragma once

#include <functional>
#include <vector>

#include "host/base/number_bound.h"
#include "host/ui/dialog.h"

// Fields take what a drawing can keep and read back: the one bound of every number.
inline constexpr double kLargestFieldNumber = kLargestLength;

// What a field takes besides a number within kLargestFieldNumber.
enum class NumberRange { Positive, NotNegative, Any };

// Why the text makes no value in the range, or nothing for a good one.
CString NumberFault(const CString& text, NumberRange range = NumberRange::Positive);
// As NumberFault for sizes, which must be above 0.
CString SizeFault(const CString& text);

// Shows the refusal titled `title`, puts the old text back into the field and selects it.
void RefuseField(CDialog& dialog, int id, const CString& old, const CString& fault, const CString& title);

struct SizeField {
    int id;
    CString* value;  // as the field gave it
    CString old;     // the object's own value
};

// False at the first size that makes no object, after a message titled `title`, with the old value back in its field
// and the field selected.
bool TakeSizes(CDialog& dialog, const std::vector<SizeField>& sizes, const CString& title);

// The guarded fields of one dialog, each with the last text that it took: checked one by one as they are left, or
// together on OK. Fields that are hidden or greyed out follow from others and are not checked.
class TNumberFields {
public:
    struct Rule {
        int id;
        NumberRange range = NumberRange::Positive;
        // A rule of the kind's own on a number in the range: why it makes no object, or nothing.
        std::function<CString(double)> own = {};
    };

    TNumberFields(CDialog& dialog, std::vector<Rule> rules, CString title = L"Varnel软件")
        : dialog_(dialog), rules_(std::move(rules)), title_(std::move(title)) {}

    // The texts that the fields show now are those to go back to: called once the dialog has filled them.
    void Remember();
    // False after refusing the field's text; true, and the text remembered, when it is good or the field unguarded.
    bool Take(int id);
    // Every guarded field that can be typed into; false at the first one refused.
    bool TakeAll();

private:
    CDialog& dialog_;
    std::vector<Rule> rules_;
    std::vector<CString> taken_;
    CString title_;
};
