// Table cases of a stair dialog played in one start of the program, each as a start of its own would play it.
#pragma once

#include <string>
#include <vector>

#include "support/script.h"

// Each act in a dialog opened by `command`, then read and left with `close`, as a fresh start would play it; returns
// the transcript of each.
std::vector<std::string> PlayInTurn(const std::string& command, const std::string& reads, const std::string& close,
                                    const std::vector<std::string>& acts);

struct Shown {
    std::string act;
    std::vector<std::string> shown;  // each found in what the act's part of the transcript shows
};

// Each act in a dialog opened by `command`, then the fields read back and the dialog left with `close`. A dialog keeps
// what was typed into it even when it is left, so each act begins afresh.
void ExpectShown(const std::string& command, const std::string& reads, const std::string& close,
                 const std::vector<Shown>& cases);

// From one start: the drawing that `made` leaves, dumped on its way, and the one that `then` leaves after it.
std::pair<Drawing, Drawing> PlayMadeThen(const std::string& made, const std::string& then);

// The same, and then `made` played afresh for each of `others`, with the drawing that each leaves after it.
struct MadeThen {
    Drawing made;
    Drawing then;
    std::vector<Drawing> others;
};
MadeThen PlayMadeThen(const std::string& made, const std::string& then, const std::vector<std::string>& others);

// Plays `made` at `desk` and saves it as stair.dxf, then writes changed.dxf: the same file with `stored` replaced by
// `changed`. False when the file holds no `stored`.
bool SaveChanged(const Desk& desk, const std::string& made, const std::string& stored, const std::string& changed);
