// Table cases of a stair dialog played in one start of the program instead of one start each.
#pragma once

#include <string>
#include <vector>

#include "support/script.h"

// Plays the acts one after the other in as few starts as it can: each opens the dialog with `command`, acts, reads
// and leaves with `close`. Before each act the dialog is opened once more, only read and left; an act whose read
// differs from a fresh start's would see what an earlier act left behind, so it is played again in a start of its
// own with those after it. Suits acts that leave the dialog as they found it, such as refused values; returns the
// transcript of each act, from its command to the next one's.
std::vector<std::string> PlayInTurn(const std::string& command, const std::string& reads, const std::string& close,
                                    const std::vector<std::string>& acts);

struct Shown {
    std::string act;
    std::vector<std::string> shown;  // each found in what the act's part of the transcript shows
};

// Each act in a dialog opened by `command`, then the fields read back and the dialog left with `close`. A dialog keeps
// what was typed into it even when it is left, so an act that is taken needs a start of its own; refused ones, which
// show the old value again, share their starts by PlayInTurn.
void ExpectShown(const std::string& command, const std::string& reads, const std::string& close,
                 const std::vector<Shown>& cases);

// From one start: the drawing that `made` leaves, dumped on its way, and the one that `then` leaves after it.
std::pair<Drawing, Drawing> PlayMadeThen(const std::string& made, const std::string& then);
