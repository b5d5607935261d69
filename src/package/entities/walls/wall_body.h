// A wall in three dimensions.
#pragma once

class DrawSink;
class TDbWall;

// The closed body between the wall's joined faces, with its elevation shape and with its openings cut out.
void DrawWallBody(const TDbWall& wall, DrawSink& sink);
