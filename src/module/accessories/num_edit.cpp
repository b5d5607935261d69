/*
 * Judges each typed character by the text already in the field and the caret's place; digits pass
 * anywhere.
 */
#include "module/accessories/num_edit.h"

bool CNumEdit::Accepts(const CString& text, int caret, wchar_t typed) {
    const bool hasExponent = text.Find(L'E') >= 0 || text.Find(L'e') >= 0;
    const auto isExponent = [](wchar_t c) { return c == L'E' || c == L'e'; };
    if (typed >= L'0' && typed <= L'9') return true;
    if (typed == L'-') {
        if (caret == 0) return text.IsEmpty() || text[0] != L'-';
        // Past the first place a minus can only be an exponent's sign, as in 1e-3.
        return caret <= text.GetLength() && isExponent(text[caret - 1]);
    }
    if (isExponent(typed)) {
        // An exponent needs something other than a sign before it.
        if (caret == 0 || (caret == 1 && text[0] == L'-')) return false;
        return !hasExponent;
    }
    if (typed == L'.') {
        if (text.Find(L'.') >= 0) return false;
        for (int i = 0; i < caret && i < text.GetLength(); ++i)
            if (isExponent(text[i])) return false;
        return true;
    }
    return false;
}
