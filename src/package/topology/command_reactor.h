// Keeps walls, columns and openings true to each other, whoever edits them.
//
// Joints and cuts need no call: a change makes the walls around it derive theirs anew. What needs a settled drawing
// (openings that follow a changed wall, go with an erased one, or were copied or moved to another) is done at the end
// of every command, and earlier when a command asks for it here.
#pragma once

class OrmakCmdReactor {
public:
    // Starts watching all drawings; further calls do nothing.
    static void Install();

    // Does all the work that is waiting. The name below is this one operation, as commands think of it.
    static void ResetAll();
    static void UpdateCorners() { ResetAll(); }
};
