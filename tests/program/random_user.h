// Someone who types, points and clicks at random. The same seed gives the same lines.
#pragma once

#include <random>

#include "program/bench.h"

class RandomUser {
public:
    RandomUser(const Bench& bench, unsigned seed);

    // A script line that suits what the program waits for, more often than not.
    CString NextLine();

private:
    using Choice = std::pair<int, std::function<CString()>>;  // with its weight

    int Below(std::size_t count) { return static_cast<int>(random_() % count); }
    CString OneOf(const CString& words);
    CString Choose(const std::vector<Choice>& choices);

    CString AtCommandPrompt();
    CString AtPrompt();
    CString Point();
    CString PointOnObject();
    CString Number();
    CString Keyword();
    CString PressShiftOrCtrl();
    CString ClickInDrawing();
    CString DialogAction();

    const Bench& bench_;
    std::mt19937 random_;
    std::vector<CString> commands_ = CommandNames();
    std::vector<CString> laterCommands_;
};
